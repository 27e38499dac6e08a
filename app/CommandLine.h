// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the panel's command line asks before any window or application object
// exists: its help, its version, a run, or an option it does not know (said
// with the reason, exit status 2). Qt's own window-system options (-platform,
// -display, -style, ...) are known, so they reach QApplication unchanged;
// they stay out of the help as Qt documents them.
#include <QString>
#include <QStringList>

struct TCommandLine {
    enum class TAsk { Run, Help, Version, Wrong };
    TAsk ask = TAsk::Run;
    QString text; // the help, the version line or the error, each ending in a line break
};

// arguments[0] is the program's path, as in argv.
TCommandLine ParseCommandLine(const QStringList &arguments, const QString &version);
