// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The built program copied into a folder of its own, as a user may place
// it: the executable and, beside it, the servers' module it loads when a
// server is switched on (without it a server cannot start).
#include <QFile>
#include <QString>

namespace qtxtest {

inline constexpr char kServersModule[] = "libqtx57-servers.so";

// Copies bin's qtx57_controller (and its servers' module) into folder; false
// when a copy fails.
inline bool CopyProgram(const QString &bin, const QString &folder, bool withServers = true)
{
    const QString module = QString::fromLatin1(kServersModule);
    return QFile::copy(bin + QStringLiteral("/qtx57_controller"), folder + QStringLiteral("/qtx57_controller"))
        && (!withServers || QFile::copy(bin + u'/' + module, folder + u'/' + module));
}

} // namespace qtxtest
