#pragma once
// Writes a whole file through a temporary file beside it, renamed over the old
// one only when every write, the sync and the close succeeded. On a failure
// (a full disk, a size limit) the temporary file is removed, the old file
// stays as it was, and the message gives the system's reason.
#include "common/FileRead.h" // the reading side, for the files that save and read
#include "common/FileResult.h"
#include <QByteArrayView>

FileResult SaveFileAtomically(const QString &path, QByteArrayView data);
