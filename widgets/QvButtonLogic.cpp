// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/QvButtonLogic.h"

namespace qvlogic {

std::optional<QByteArray> SwitchedCaption(const QByteArray &onText, const QByteArray &offText,
                                          bool onState)
{
    if (onText.isEmpty())
        return std::nullopt;
    return onState ? onText : offText;
}

bool IsEnterKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool TakesDialogKey(int key, Qt::KeyboardModifiers modifiers, bool focused, bool cancel,
                    bool hasFocus)
{
    const bool wanted = (IsEnterKey(key) && focused) || (key == Qt::Key_Escape && cancel);
    const bool plain = !(modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    return wanted && plain && hasFocus;
}

TShiftState ShiftStateFrom(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons)
{
    TShiftState s;
    s.setFlag(ssShift, modifiers & Qt::ShiftModifier);
    s.setFlag(ssAlt, modifiers & Qt::AltModifier);
    s.setFlag(ssCtrl, modifiers & Qt::ControlModifier);
    s.setFlag(ssLeft, buttons & Qt::LeftButton);
    s.setFlag(ssRight, buttons & Qt::RightButton);
    s.setFlag(ssMiddle, buttons & Qt::MiddleButton);
    return s;
}

} // namespace qvlogic
