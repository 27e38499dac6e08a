// SPDX-License-Identifier: GPL-3.0-or-later
// The servers' module as the program looks for it: next to the executable
// first, then in the install's folder; a module that is not there, or not
// one that loads, gives no servers and says why.
#include "AppTestSupport.h"
#include "app/CoreRigctlPanel.h"
#include "core/PanelCore.h"
#include "servers/Servers.h"
#include "servers/ServersLoad.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

TEST(ServersLoad, TheModuleIsLookedForBesideTheProgramThenInTheInstall)
{
    // The order of this list is the order of the search, so the checks below go by index; the size
    // check comes first because they read both entries.
    const QStringList paths = ServersModulePaths();
    ASSERT_EQ(paths.size(), 2);
    EXPECT_EQ(paths[0], QCoreApplication::applicationDirPath() + QStringLiteral("/libqtx57-servers.so"));
    EXPECT_TRUE(paths[1].endsWith(QStringLiteral("/qtx57-controller/libqtx57-servers.so"))) << paths[1].toStdString();
    // The added slash limits the match to paths inside the program's folder: for /opt/a it rules
    // out /opt/a/x but not /opt/ab/x.
    EXPECT_FALSE(paths[1].startsWith(QCoreApplication::applicationDirPath() + u'/'));
}

TEST(ServersLoad, AModuleMissingOrBrokenGivesNoServersAndSaysWhy)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("libqtx57-servers.so"));
    const QString broken = dir.filePath(QStringLiteral("broken/libqtx57-servers.so"));
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("broken")));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file exists but is no shared library, so the search finds it and the loading fails.
    file.write("not a library\n");
    // Closing flushes the buffered bytes to disk before the loader opens the file by its path.
    file.close();

    TPanelCore core;
    TCoreRigctlPanel tuning(core);
    const struct {
        QStringList paths;
        // Only the start of the error is compared, as the loader's own reason may follow it. With
        // {missing, broken} the error must be about the broken file, not the missing one before
        // it.
        QString said;
    } cases[] = {
        {{missing}, QStringLiteral("サーバーのモジュールが見つかりません: ") + missing},
        {{missing, broken}, QStringLiteral("サーバーのモジュールを読み込めません: ")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.paths.join(u' ').toStdString());
        QString error;
        const std::unique_ptr<TServers> servers(MakeServers(core, tuning, dir.path(), nullptr, &error, c.paths));
        EXPECT_FALSE(servers);
        EXPECT_TRUE(error.startsWith(c.said)) << error.toStdString();
    }
}

TEST(ServersLoad, TheModuleBesideTheProgramGivesTheServersAllOff)
{
    TPanelCore core;
    TCoreRigctlPanel tuning(core);
    // Declared before the servers, so the folder is removed only after they are destroyed.
    QTemporaryDir dir;
    QString error;
    const std::unique_ptr<TServers> servers(MakeServers(core, tuning, dir.path(), nullptr, &error));
    ASSERT_TRUE(servers) << error.toStdString();
    for (TServers::TServer server : {TServers::TServer::Rigctl, TServers::TServer::Flrig, TServers::TServer::Remote})
        EXPECT_FALSE(servers->IsListening(server));
}

} // namespace
