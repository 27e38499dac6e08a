// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A tip that offers to undo what was just done: a line of text and an undo
// button, beside the control used, standing over none of its window's
// controls (as a refusal tip does). It goes after a few seconds, when its
// window hides, at a mouse press outside it, or when undone.
//
// Each window has one, a child named "UndoTip" whose button is "UndoButton".
#include <functional>

class QString;
class QWidget;

void ShowUndoTip(QWidget *at, const QString &text, std::function<void()> undo);
// Puts the window's undo tip away, if one is shown.
void HideUndoTip(QWidget *window);
