// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads a whole file within a bound, without blocking: what stands at the path
// is looked at before it is opened, and only a regular file no larger than the
// bound is read. A device, a FIFO, a socket or a larger file is refused with
// the path and the reason, unread, so no file can hang or end the program.
#include "common/FileResult.h"
#include <QByteArray>

// Far above any real list or settings file.
inline constexpr qint64 kListFileLimit = qint64(256) << 20;
// Far above any real broadcast schedule or memory-import file.
inline constexpr qint64 kImportFileLimit = qint64(64) << 20;

// A missing file gives ok with empty data and *exists false. A refused or
// unreadable file gives the path and the reason, and empty data.
FileResult ReadWholeFile(const QString &path, QByteArray &data, bool *exists = nullptr,
                         qint64 limit = kListFileLimit);
