// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Tells the user that the panel refused what they asked for: a short
// message in a tip beside the control they used. The tip never stands over a
// control of its window: it goes below the control, above it, to its right or
// its left where that covers none; else beside the window itself. Nothing
// waits for it and it takes no input: it goes after a few seconds, at the next
// mouse press anywhere (which reaches its control as if the tip were not
// there), when its window hides, or when the next refusal takes its place.
//
// Each window has one tip, a child QLabel named "RefusalTip".
#include <QList>
#include <QRect>

class QString;
class QWidget;

void ShowRefusal(QWidget *at, const QString &text);

// The controls of window a tip must not cover, on the screen: every shown
// widget inside it that takes focus or holds no shown widget of its own.
QList<QRect> RefusalTipControls(const QWidget *window, const QWidget *tip);

// Where a tip of size goes, on the screen: the first place beside control,
// then beside window (its frame), that lies on screen and covers none of
// controls; below control when no place does.
QRect RefusalTipPlace(const QRect &control, const QRect &window, QSize size, const QRect &screen,
                      const QList<QRect> &controls);
