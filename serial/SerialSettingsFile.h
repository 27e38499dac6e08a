// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The serial settings file in the program folder: Serial0.INI when it
// exists, else Serial1.INI (written at the first apply or at exit). A write
// reloads the file first, so its other lines survive and a file that cannot
// be read is never replaced.
#include "common/FileResult.h"
#include "serial/SerialSettings.h"

#include <QString>

class TSerialSettingsFile {
public:
    // Chooses the file; whether it exists is looked at now, once.
    TSerialSettingsFile();

    // "Serial0.INI" or "Serial1.INI".
    const QString &Name() const { return name_; }
    bool Existed() const { return existed_; }
    // Where the file is written (common/ProgramFolder.h WritePath).
    QString WritePath() const;

    // The six settings, with the defaults for missing or non-integer values
    // (all defaults when the file cannot be read: see the result).
    FileResult Read(TSerialSettings &settings) const;
    FileResult Write(const TSerialSettings &settings) const;
    // The same write, to be run later on any thread: the paths are taken now.
    TFileJob WriteJob(const TSerialSettings &settings) const;

private:
    QString name_;
    bool existed_ = false;
};
