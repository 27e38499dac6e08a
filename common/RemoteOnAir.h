// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the page shows of the schedule: the broadcasts on the air now, and a
// tap that tunes to one. The program gives it over its schedule model; the
// server asks for the rows again when told they changed.
#include <QList>
#include <QString>

class TRemoteOnAir {
public:
    virtual ~TRemoteOnAir() = default;
    struct TRow {
        QString Khz;
        QString Time;
        QString Station;
        QString Language;
        QString Target;
    };
    virtual QList<TRow> Rows() const = 0;
    // Tunes to the row; the refusal's words, empty when it went.
    virtual QString Tune(int row) = 0;
};
