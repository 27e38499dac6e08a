// SPDX-License-Identifier: GPL-3.0-or-later
#include "servers/ServersLoad.h"

#include "servers/Servers.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <algorithm>

#ifndef QTX_SERVERS_MODULE
#define QTX_SERVERS_MODULE "libqtx57-servers.so"
#endif
#ifndef QTX_SERVERS_FROM_BIN
#define QTX_SERVERS_FROM_BIN "../lib/qtx57-controller"
#endif

QStringList ServersModulePaths()
{
    const QDir bin(QCoreApplication::applicationDirPath());
    const QString name = QStringLiteral(QTX_SERVERS_MODULE);
    return {bin.filePath(name), QDir::cleanPath(bin.filePath(QStringLiteral(QTX_SERVERS_FROM_BIN) + u'/' + name))};
}

namespace {

// The factory of the first module of paths that is there. The library stays
// loaded for the run (a QLibrary does not unload it when it goes).
TServersFactory LoadFactory(const QStringList &paths, QString *error)
{
    const auto found = std::find_if(paths.begin(), paths.end(), [](const QString &path) { return QFileInfo::exists(path); });
    if (found == paths.end()) {
        *error = QCoreApplication::translate("TServers", "サーバーのモジュールが見つかりません: %1")
                     .arg(paths.join(QStringLiteral(", ")));
        return nullptr;
    }
    // Every symbol bound now: one the program lacks fails here, not at a call.
    QLibrary library(*found);
    library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    auto factory = reinterpret_cast<TServersFactory>(library.resolve(kServersFactory));
    if (!factory)
        *error = QCoreApplication::translate("TServers", "サーバーのモジュールを読み込めません: %1").arg(library.errorString());
    return factory;
}

} // namespace

TServers *MakeServers(TPanelCore &core, TRigctlPanel &tuning, const QString &folder, QObject *parent,
                      QString *error, const QStringList &paths)
{
    QString reason;
    const TServersFactory factory = LoadFactory(paths, &reason);
    if (!factory) {
        if (error)
            *error = reason;
        return nullptr;
    }
    return factory(core, tuning, folder, parent);
}
