// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writes a whole file through a temporary file beside it, renamed over the old
// one only when every write, the sync and the close succeeded. On a failure
// (a full disk, a size limit) the temporary file is removed, the old file
// stays as it was, and the message gives the system's reason. The new file
// keeps the old one's owner, group and mode; a file made read-only (no write
// bit, or not writable by this user) is not replaced, nor is one whose owner
// the new file could not take.
#include "common/FileRead.h" // the reading side, for the files that save and read
#include "common/FileResult.h"
#include <QByteArrayView>

FileResult SaveFileAtomically(const QString &path, QByteArrayView data);

// Removes the temporary files that saves of path left behind when the
// program was killed during them (path's name, ".tmp" and a hex number,
// beside the saved file); returns how many went.
int RemoveLeftTemporaries(const QString &path);
