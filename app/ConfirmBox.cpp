// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ConfirmBox.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

// Y and N answer without Alt, as the buttons' underlined letters say.
class TYesNoBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        // Shift is let through for a capital Y or N; other combinations such as Ctrl+Y go on to
        // QMessageBox.
        if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::ShiftModifier) {
            if (event->key() == Qt::Key_Y) {
                // A click takes the same path as the mouse, so exec() returns with this button as
                // its result.
                button(Yes)->click();
                return;
            }
            if (event->key() == Qt::Key_N) {
                button(No)->click();
                return;
            }
        }
        QMessageBox::keyPressEvent(event);
    }
};

} // namespace

bool AskYesNo(QWidget *parent, const QString &text, const QString &title)
{
    TYesNoBox box(QMessageBox::Question, title.isEmpty() ? QGuiApplication::applicationDisplayName() : title, text,
                  QMessageBox::Yes | QMessageBox::No, parent);
    // Only the labels change: the buttons stay the standard Yes and No that keyPressEvent and the
    // result test look up.
    box.button(QMessageBox::Yes)->setText(QCoreApplication::translate("ConfirmBox", "はい(&Y)"));
    box.button(QMessageBox::No)->setText(QCoreApplication::translate("ConfirmBox", "いいえ(&N)"));
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    // Escape or closing the box counts as No and so gives false.
    return box.exec() == QMessageBox::Yes;
}
