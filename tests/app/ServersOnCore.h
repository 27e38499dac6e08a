// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The servers' module over a bare core, as the panel loads it: for tests of
// a server on a core without the main window.
#include "servers/Servers.h"
#include "servers/ServersLoad.h"
#include "tests/rigctl/RigctlTestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class TPanelCore;
class TRigctlPanel;

struct ServersOnCore {
    // Loads the module; servers stays null (and the test fails) when it cannot.
    ServersOnCore(TPanelCore &core, TRigctlPanel &tuning)
    {
        QString error;
        servers.reset(MakeServers(core, tuning, folder.path(), nullptr, &error));
        EXPECT_TRUE(servers) << error.toStdString();
    }
    // The rigctld-compatible server on a free loopback port: the port, 0 when none was had.
    quint16 ListenRigctl()
    {
        if (!servers)
            return 0;
        return StartOnFreePort([&](quint16 port) {
            return servers->ApplyRigctl({true, "127.0.0.1", port}, nullptr);
        });
    }

    QTemporaryDir folder; // the remote page's tokens and certificate
    std::unique_ptr<TServers> servers;
};
