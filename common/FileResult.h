// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Outcome of a file operation: ok, or a message naming the path and the reason.
#include <QString>
#include <functional>

struct FileResult {
    bool ok = true;
    QString message; // "path: reason" when !ok

    static FileResult success() { return {}; }
    static FileResult failure(const QString &path, const QString &reason)
    {
        return {false, path + QStringLiteral(": ") + reason};
    }
    explicit operator bool() const { return ok; }
};

// A file's write to be run later, on any thread: it holds what it writes and
// the paths, and touches nothing else.
using TFileJob = std::function<FileResult()>;
