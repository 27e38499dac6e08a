// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Display-free rules of the panel button, kept apart from the widget.
#include "widgets/QvTypes.h"
#include <QByteArray>
#include <optional>

namespace qvlogic {

// Caption switching: the text a caption line takes at paint time, or nullopt
// when the line is never switched (no "on" text).
std::optional<QByteArray> SwitchedCaption(const QByteArray &onText, const QByteArray &offText,
                                          bool onState);

// Dialog key rule: Enter taken by the focused button, Esc by a Cancel
// button; never with Shift, Ctrl or Alt held, never when HasFocus is false.
bool TakesDialogKey(int key, Qt::KeyboardModifiers modifiers, bool focused, bool cancel,
                    bool hasFocus);

bool IsEnterKey(int key);

// The shift-state set of keyboard modifiers and mouse buttons.
TShiftState ShiftStateFrom(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);

} // namespace qvlogic
