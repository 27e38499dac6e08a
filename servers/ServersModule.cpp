// SPDX-License-Identifier: GPL-3.0-or-later
#include "servers/ServersModule.h"

#include "servers/ServersLoad.h"
#include <QDir>
#include <QHostAddress>

// Gathers the two tuning servers and the remote page's server behind the TServers interface,
// passing each call to the member that answers it. The constructor hands m_auth to m_remote, so
// the pairings must be built first; signals from both are relayed as this object's own.
TServersModule::TServersModule(TPanelCore &core, TRigctlPanel &tuning, const QString &folder, QObject *parent)
    : TServers(parent), m_rigctl(tuning), m_flrig(tuning),
      m_auth(QDir(folder).filePath(QStringLiteral("RemoteTokens.txt"))), m_remote(core, m_auth, folder)
{
    connect(&m_remote, &TRemoteServer::PagesChanged, this, &TServers::PagesChanged);
    connect(&m_auth, &TRemoteAuth::CodeChanged, this, &TServers::CodeChanged);
    connect(&m_auth, &TRemoteAuth::PairedChanged, this, &TServers::PairedChanged);
}

bool TServersModule::ApplyRigctl(const TRigctlSettings &settings, QString *error)
{
    return m_rigctl.Apply(settings, error);
}

bool TServersModule::ApplyFlrig(const TRigctlSettings &settings, QString *error)
{
    return m_flrig.Apply(settings, error);
}

bool TServersModule::ApplyRemote(const TRemoteSettings &settings, QString *error)
{
    return m_remote.Apply(settings, error);
}

void TServersModule::CloseTuningServers()
{
    // The remote page's server is left as it is.
    m_rigctl.Close();
    m_flrig.Close();
}

bool TServersModule::IsListening(TServer server) const
{
    switch (server) {
    case TServer::Rigctl:
        return m_rigctl.IsListening();
    case TServer::Flrig:
        return m_flrig.IsListening();
    case TServer::Remote:
        return m_remote.IsListening();
    }
    // Reached only by a value outside the enum; without a default label, compilers can warn of an
    // unhandled enumerator.
    return false;
}

quint16 TServersModule::Port(TServer server) const
{
    switch (server) {
    case TServer::Rigctl:
        return m_rigctl.Port();
    case TServer::Flrig:
        return m_flrig.Port();
    case TServer::Remote:
        return m_remote.Port();
    }
    return 0;
}

int TServersModule::ClientCount(TServer server) const
{
    switch (server) {
    case TServer::Rigctl:
        return m_rigctl.SessionCount();
    case TServer::Flrig:
        return m_flrig.SessionCount();
    case TServer::Remote:
        return m_remote.PageCount();
    }
    return 0;
}

bool TServersModule::IsLoopback(const QString &address) const
{
    const QString trimmed = address.trimmed();
    // Blank counts as loopback. localhost is matched by name because QHostAddress parses only
    // numeric addresses and looks nothing up.
    if (trimmed.isEmpty() || trimmed.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress host(trimmed);
    return !host.isNull() && host.isLoopback();
}

QByteArray TServersModule::Pair(const QString &address, const QByteArray &code, const QString &name)
{
    return m_auth.Pair(address, code, name).Token;
}

QList<TServers::TPaired> TServersModule::Paired() const
{
    QList<TPaired> paired;
    // The two TPaired types are unrelated, so each entry is rebuilt field by field.
    for (const TRemoteAuth::TPaired &one : m_auth.Paired())
        paired.append({one.Hash, one.Since, one.Name});
    return paired;
}

// The module's entry point (servers/ServersLoad.h).
extern "C" Q_DECL_EXPORT TServers *qtx57_make_servers_1(TPanelCore &core, TRigctlPanel &tuning, const QString &folder,
                                                        QObject *parent)
{
    // A non-null parent deletes the object; with a null one that falls to the caller.
    return new TServersModule(core, tuning, folder, parent);
}
// The loader casts the resolved symbol to TServersFactory unchecked, so a signature that drifts
// from it must fail the build here.
static_assert(std::is_same_v<decltype(&qtx57_make_servers_1), TServersFactory>);
