#pragma once
// Writes a whole file through a temporary file renamed over the old one, so a
// crash or a full disk never leaves a half-written file.
#include "common/FileResult.h"
#include <QByteArrayView>

FileResult SaveFileAtomically(const QString &path, QByteArrayView data);

// Reads a whole file. A missing file gives ok with empty data and *exists false.
FileResult ReadWholeFile(const QString &path, QByteArray &data, bool *exists = nullptr);
