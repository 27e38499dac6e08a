// SPDX-License-Identifier: GPL-3.0-or-later
// The network servers on the main window: their module is loaded at the
// first server switched on (at start from the settings, from the menu, from
// the remote page's window) or when that window opens, never otherwise; the
// rigctld- and flrig-compatible servers answer from the core through
// TCoreRigctlPanel, the remote page's tokens and certificate are kept beside
// the settings file.
#include "app/QTX57Main.h"

#include "app/CoreRigctlPanel.h"
#include "servers/Servers.h"
#include "servers/ServersLoad.h"
#include <QAction>
#include <QFileInfo>

TServers *TQTX57MainForm::LoadServers(QString *error)
{
    if (m_servers)
        return m_servers;
    if (!m_rigctlPanel)
        m_rigctlPanel = std::make_unique<TCoreRigctlPanel>(m_core);
    const QString folder = QFileInfo(m_core.Files().IniFileName()).absolutePath();
    m_servers = MakeServers(m_core, *m_rigctlPanel, folder, this, error);
    if (m_servers)
        connect(m_servers, &TServers::PagesChanged, this, &TQTX57MainForm::OfferOnAir);
    return m_servers;
}

// A server off while the module is not loaded needs no module; the item
// shows whether the server listens.
bool TQTX57MainForm::ApplyTuningServer(TServers::TServer server, const TRigctlSettings &settings, QAction *item,
                                       QString *error)
{
    bool ok = true;
    if (settings.Enabled || m_servers) {
        TServers *servers = LoadServers(error);
        ok = servers
             && (server == TServers::TServer::Rigctl ? servers->ApplyRigctl(settings, error)
                                                     : servers->ApplyFlrig(settings, error));
    }
    item->setChecked(m_servers && m_servers->IsListening(server));
    return ok;
}
