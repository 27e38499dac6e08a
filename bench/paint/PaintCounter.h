// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Counts the paint events that reach a set of widgets, through an event filter
// on each. Installed only for the counting runs, never while timing.
#include <QObject>

class QWidget;

class PaintCounter : public QObject {
public:
    void Watch(QWidget *widget);
    // The widget and every widget below it.
    void WatchTree(QWidget *root);
    void Unwatch();

    int Count() const { return m_count; }
    void Reset() { m_count = 0; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<QWidget *> m_watched;
    int m_count = 0;
};
