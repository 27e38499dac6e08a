// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small helpers for the editor tests: byte lists and a message recorder.
#include "channels/EditorTypes.h"
#include "common/LineList.h"

#include <QStringList>

using Lines = QList<QByteArray>;

// Collects the messages an editor reports.
struct TMessages {
    QStringList Seen;
    TMessageSink Sink()
    {
        return [this](const QString &message) { Seen.append(message); };
    }
};

inline Lines NamesOf(const LineList &list)
{
    Lines names;
    for (const QByteArray &line : list.lines())
        names.append(LineList::nameOf(line));
    return names;
}
