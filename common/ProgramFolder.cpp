// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QStandardPaths>
#include <optional>

#ifndef QTX_DEFAULTS_FROM_BIN
// Picks the folder for each file from the program, per-user and defaults folders. The overrides
// and the cached writability are shared state under one mutex. The helpers ending in Locked expect
// the caller to hold it, while the public functions take it themselves; it is not recursive, so
// code that holds it must call the helpers. ReadPath and WritePath branch on the same cached
// answer.
#define QTX_DEFAULTS_FROM_BIN "../share/qtx57-controller"
#endif

namespace {

struct Folders {
    QString programOverride;
    QString userOverride;
    std::optional<bool> writable; // cached answer for the program folder
};

QMutex foldersMutex;
Folders folders; // guarded by foldersMutex

QString withSlash(QString folder)
{
    // An empty folder stays empty: a slash would make it the root folder, and an empty override
    // could no longer restore the default.
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

QString programFolderLocked()
{
    if (!folders.programOverride.isEmpty())
        return folders.programOverride;
    return withSlash(QCoreApplication::applicationDirPath());
}

QString defaultsFolderLocked()
{
    // The program folder's closing slash joins the two parts: "/usr/bin/" gives
    // "/usr/share/qtx57-controller", and withSlash puts back the slash that cleanPath leaves off.
    return withSlash(QDir::cleanPath(programFolderLocked() + QLatin1String(QTX_DEFAULTS_FROM_BIN)));
}

// An installed program (its defaults folder is there) never writes beside
// itself, not even when root may write /usr/bin.
bool writableLocked()
{
    if (!folders.writable) {
        const QString folder = programFolderLocked();
        folders.writable = !folder.isEmpty() && QFileInfo(folder).isWritable()
                           && !QFileInfo(defaultsFolderLocked()).isDir();
    }
    return *folders.writable;
}

} // namespace

QString ProgramFolder()
{
    QMutexLocker lock(&foldersMutex);
    return programFolderLocked();
}

QString DefaultsFolder()
{
    QMutexLocker lock(&foldersMutex);
    return defaultsFolderLocked();
}

// Named after the program rather than the executable, so a renamed copy and
// the tests find the same folder.
QString UserFolder()
{
    {
        QMutexLocker lock(&foldersMutex);
        if (!folders.userOverride.isEmpty())
            return folders.userOverride;
    }
    return withSlash(QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                                     + QStringLiteral("/qtx57_controller")));
}

bool ProgramFolderWritable()
{
    QMutexLocker lock(&foldersMutex);
    return writableLocked();
}

QString WriteFolder()
{
    if (ProgramFolderWritable())
        return ProgramFolder();
    const QString folder = UserFolder();
    QDir().mkpath(folder);
    return folder;
}

QString ReadPath(const QString &name)
{
    if (ProgramFolderWritable())
        return ProgramFolder() + name;
    // The per-user copy comes first, so a file saved there hides the one installed with the
    // program.
    const QString candidates[] = {UserFolder() + name, ProgramFolder() + name, DefaultsFolder() + name};
    for (const QString &path : candidates)
        if (QFileInfo::exists(path))
            return path;
    // No copy exists yet: the answer is the path WritePath would give, so a later save lands where
    // the next read looks.
    return candidates[0];
}

QString WritePath(const QString &name)
{
    return WriteFolder() + name;
}

void SetProgramFolder(const QString &folder)
{
    QMutexLocker lock(&foldersMutex);
    folders.programOverride = withSlash(folder);
    // The cached answer belongs to the folder before the change, so the next caller has to look
    // again.
    folders.writable.reset();
}

void SetUserFolder(const QString &folder)
{
    QMutexLocker lock(&foldersMutex);
    folders.userOverride = withSlash(folder);
    folders.writable.reset();
}

void RefreshProgramFolder()
{
    QMutexLocker lock(&foldersMutex);
    folders.writable.reset();
}
