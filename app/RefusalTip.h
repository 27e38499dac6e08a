// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Tells the user that the panel refused what they asked for: a short
// message in a tip just below the control they used (above it where the
// screen ends). Nothing waits for it: it goes after a few seconds, at the
// next mouse press anywhere, when its window hides, or when the next refusal
// takes its place. Clicks pass through it to the controls beneath.
//
// Each window has one tip, a child QLabel named "RefusalTip".
class QString;
class QWidget;

void ShowRefusal(QWidget *at, const QString &text);
