// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ScheduleSettings.h"

#include "common/IniFile.h"
#include <algorithm>

namespace {

constexpr char kSection[] = "SCHEDULE";

} // namespace

// Reading starts from the defaults and replaces them key by key, so a file that lacks some keys
// still gives a usable result. Numbers are brought into range here, so the caller need not check
// them again.
TScheduleSettings ReadScheduleSettings(const QString &path)
{
    IniFile file(path);
    TScheduleSettings settings;
    if (!file.load())
        return settings;
    const QRect geometry(file.readInteger(kSection, "Left", 0), file.readInteger(kSection, "Top", 0),
                         file.readInteger(kSection, "Width", 0), file.readInteger(kSection, "Height", 0));
    // A missing width or height reads as 0, which leaves Geometry empty. Only the size is checked:
    // the position may be negative.
    if (geometry.width() > 0 && geometry.height() > 0 && geometry.width() < 100'000 && geometry.height() < 100'000)
        settings.Geometry = geometry;
    settings.Search = QString::fromUtf8(file.readString(kSection, "Search", {}));
    // Out of range goes to the nearest end: 7 becomes 2, -3 becomes 0.
    settings.When = std::clamp(file.readInteger(kSection, "When", 0), 0, 2);
    // Band stays raw bytes both ways, while Search and File are converted from and to UTF-8.
    settings.Band = file.readString(kSection, "Band", {});
    settings.AtDial = file.readBool(kSection, "AtDial", false);
    settings.SortColumn = std::clamp(file.readInteger(kSection, "SortColumn", -1), -1, 64);
    settings.SortOrder = file.readInteger(kSection, "SortOrder", 0) == 1 ? 1 : 0;
    settings.File = QString::fromUtf8(file.readString(kSection, "File", {}));
    return settings;
}

// Only builds the text; putting it on disk is the caller's work. The keys must match those in
// ReadScheduleSettings.
QByteArray WriteScheduleSettings(const TScheduleSettings &settings)
{
    IniFile file;
    file.writeInteger(kSection, "Left", settings.Geometry.x());
    file.writeInteger(kSection, "Top", settings.Geometry.y());
    file.writeInteger(kSection, "Width", settings.Geometry.width());
    file.writeInteger(kSection, "Height", settings.Geometry.height());
    // A value that cannot be written as it is (a line break) is left out.
    file.writeString(kSection, "Search", settings.Search.toUtf8());
    file.writeInteger(kSection, "When", settings.When);
    file.writeString(kSection, "Band", settings.Band);
    file.writeBool(kSection, "AtDial", settings.AtDial);
    file.writeInteger(kSection, "SortColumn", settings.SortColumn);
    file.writeInteger(kSection, "SortOrder", settings.SortOrder);
    file.writeString(kSection, "File", settings.File.toUtf8());
    return file.toText();
}
