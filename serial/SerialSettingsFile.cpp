// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/SerialSettingsFile.h"

#include "common/IniFile.h"
#include "common/ProgramFolder.h"

#include <QFileInfo>

namespace {

// Serial1 after the component's tag, Serial0 after the frame's place in its window.
const QString kByComponent = QStringLiteral("Serial1.INI");
const QString kByPlace = QStringLiteral("Serial0.INI");

} // namespace

TSerialSettingsFile::TSerialSettingsFile()
{
    // Serial0.INI wins even when both files exist. The choice holds for the life of the object, so
    // a Serial0.INI that appears later is not noticed.
    if (QFileInfo::exists(ReadPath(kByPlace))) {
        name_ = kByPlace;
        existed_ = true;
    } else {
        name_ = kByComponent;
        existed_ = QFileInfo::exists(ReadPath(kByComponent));
    }
}

QString TSerialSettingsFile::WritePath() const
{
    return ::WritePath(name_);
}

FileResult TSerialSettingsFile::Read(TSerialSettings &settings) const
{
    IniFile file(ReadPath(name_));
    const FileResult loaded = file.load();
    settings = ReadSerialSettings(file);
    return loaded;
}

FileResult TSerialSettingsFile::Write(const TSerialSettings &settings) const
{
    // Runs the job at once on the calling thread, so direct and deferred writes share the same
    // steps.
    return WriteJob(settings)();
}

TFileJob TSerialSettingsFile::WriteJob(const TSerialSettings &settings) const
{
    // Captures copies of the paths and settings and not this, so the job may outlive the object,
    // and later changes to the caller's settings do not reach it.
    return [from = ReadPath(name_), to = WritePath(), settings] {
        IniFile file(to);
        if (FileResult result = file.loadFrom(from); !result)
            return result;
        WriteSerialSettings(file, settings);
        return file.save();
    };
}
