// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the program's files are read and written.
//
// The program folder is the folder of the executable. While it is writable,
// every file is read and written there. Where it is not (a copy made
// read-only), and for an installed program (one with a defaults folder, even
// run by root, who may write /usr/bin), every file is written to the per-user folder
// (~/.config/qtx57_controller/, the program's AppConfigLocation) and read from
// the first of these that holds it: the per-user folder, the program folder,
// and the install's defaults folder (DefaultsFolder). Nothing in the program
// folder or the defaults folder is ever written.
//
// The writability is looked at once and kept, so reads and writes of one run
// agree; RefreshProgramFolder looks again (tests).
// Every folder returned ends with "/".
#include <QString>

QString ProgramFolder();
// The folder where an install keeps its default files: the executable's
// ../share/qtx57-controller (as installed by cmake --install and the package).
QString DefaultsFolder();
// The per-user folder; it is made when a write path into it is asked for.
QString UserFolder();
// Whether files are written to the program folder itself.
bool ProgramFolderWritable();

// The path a file of the given name is read from and written to.
QString ReadPath(const QString &name);
QString WritePath(const QString &name);
// The folder WritePath writes into.
QString WriteFolder();

// Tests point the program at folders of their own; an empty path restores the
// default. Both forget the cached writability.
void SetProgramFolder(const QString &folder);
void SetUserFolder(const QString &folder);
void RefreshProgramFolder();
