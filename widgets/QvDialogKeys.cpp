// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/QvDialogKeys.h"
#include "widgets/QvButtonLogic.h"
#include "widgets/TqvButton.h"
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

namespace {

class DialogKeyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        auto *key = static_cast<QKeyEvent *>(e);
        if (!qvlogic::IsEnterKey(key->key()) && key->key() != Qt::Key_Escape)
            return false;
        auto *receiver = static_cast<QWidget *>(watched);
        // A key event travels up the parents of its receiver; offer it once,
        // when it reaches the widget it was sent to.
        QWidget *target = QApplication::focusWidget();
        if (!target)
            target = receiver->window();
        if (receiver != target)
            return false;
        QList<TqvButton *> buttons;
        if (auto *top = qobject_cast<TqvButton *>(receiver->window()))
            buttons.append(top);
        buttons += receiver->window()->findChildren<TqvButton *>();
        for (const QPointer<TqvButton> button : buttons) {
            if (button && button->DialogKey(key->key(), key->modifiers()))
                return true;
        }
        return false;
    }
};

} // namespace

void InstallDialogKeyFilter()
{
    static QPointer<DialogKeyFilter> filter;
    if (filter || !QCoreApplication::instance())
        return;
    filter = new DialogKeyFilter(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
}
