// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the schedule window keeps across starts, in "QTX57_schedule.ini"
// beside the panel's settings: its place and size, the search, the time
// choice, the band, "at the dial", the sort column and the file opened with
// "ファイルを開く..." (empty: the one the season gives).
#include <QByteArray>
#include <QRect>
#include <QString>

inline constexpr char kScheduleSettingsFileName[] = "QTX57_schedule.ini";

struct TScheduleSettings {
    QRect Geometry;   // empty: none kept yet
    QString Search;
    int When = 0;     // TScheduleModel::TWhen
    QByteArray Band;  // a scan range's name, cp932
    bool AtDial = false;
    int SortColumn = -1;
    int SortOrder = 0; // Qt::SortOrder
    QString File;

    bool operator==(const TScheduleSettings &) const = default;
};

// A missing or unreadable file gives the defaults.
TScheduleSettings ReadScheduleSettings(const QString &path);
QByteArray WriteScheduleSettings(const TScheduleSettings &settings);
