// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/paint/PaintCounter.h"

#include <QEvent>
#include <QWidget>

void PaintCounter::Watch(QWidget *widget)
{
    widget->installEventFilter(this);
    m_watched.append(widget);
}

void PaintCounter::WatchTree(QWidget *root)
{
    Watch(root);
    for (QWidget *child : root->findChildren<QWidget *>())
        Watch(child);
}

void PaintCounter::Unwatch()
{
    // The list holds plain pointers, so the watched widgets must still exist when this runs.
    for (QWidget *widget : std::as_const(m_watched))
        widget->removeEventFilter(this);
    m_watched.clear();
}

bool PaintCounter::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::Paint)
        ++m_count;
    // False lets the event go on to its widget, so counting does not stop the painting.
    return false;
}
