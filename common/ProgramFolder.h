#pragma once
// The folder where the program keeps its files: the executable's folder, or the
// per-user configuration folder when the executable's folder is not writable.
// The result ends with "/".
#include <QString>

QString ProgramFolder();

// Tests point the program at a folder of their own; an empty path restores the default.
void SetProgramFolder(const QString &folder);
