// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What assistive technology sees of a panel button, through QAccessible:
// - name: the widget's accessible name when one is set, else caption A
//   decoded from cp932, else the object name;
// - role: Button; an inert display cell (Activate false) is StaticText;
// - state: a toggle button (Alternative) is checkable, checked while pushed;
// - actions: a button that takes clicks offers the press action (and a toggle
//   button the toggle action too), which does what a left click does.
// The interface is installed once as a factory, when the first button is made.
#include <QAccessibleWidget>

class TqvButton;

class TqvButtonAccessible : public QAccessibleWidget {
public:
    explicit TqvButtonAccessible(TqvButton *button);

    QString text(QAccessible::Text t) const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

    static void InstallFactory();
    // Tell listeners, if any, what changed.
    static void NotifyNameChanged(TqvButton *button);
    static void NotifyCheckedChanged(TqvButton *button);

private:
    TqvButton *button() const;
};
