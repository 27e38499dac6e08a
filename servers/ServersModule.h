// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The servers of the module: the rigctld- and flrig-compatible servers over
// the panel's tuning, the remote page's server over the core with its
// pairings (their token file in the panel's folder).
#include "flrig/FlrigServer.h"
#include "remote/RemoteAuth.h"
#include "remote/RemoteServer.h"
#include "rigctl/RigctlServer.h"
#include "servers/Servers.h"

class TServersModule final : public TServers {
    Q_OBJECT
public:
    TServersModule(TPanelCore &core, TRigctlPanel &tuning, const QString &folder, QObject *parent = nullptr);

    bool ApplyRigctl(const TRigctlSettings &settings, QString *error) override;
    bool ApplyFlrig(const TRigctlSettings &settings, QString *error) override;
    bool ApplyRemote(const TRemoteSettings &settings, QString *error) override;
    void CloseTuningServers() override;
    bool IsListening(TServer server) const override;
    quint16 Port(TServer server) const override;
    int ClientCount(TServer server) const override;

    QString Url() const override { return m_remote.Url(); }
    QString Fingerprint() const override { return m_remote.Fingerprint(); }
    int PageCount() const override { return m_remote.PageCount(); }
    void SetOnAir(TRemoteOnAir *onAir) override { m_remote.SetOnAir(onAir); }
    void OnAirChanged() override { m_remote.OnAirChanged(); }
    bool IsLoopback(const QString &address) const override;

    QString NewCode() override { return m_auth.NewCode(); }
    std::optional<QString> Code() const override { return m_auth.Code(); }
    qint64 CodeMsLeft() const override { return m_auth.CodeMsLeft(); }
    QByteArray Pair(const QString &address, const QByteArray &code, const QString &name) override;
    bool Valid(const QByteArray &token) const override { return m_auth.Valid(token); }
    QList<TPaired> Paired() const override;
    void Revoke(const QByteArray &hash) override { m_auth.Revoke(hash); }
    void RevokeAll() override { m_auth.RevokeAll(); }

private:
    TRigctlServer m_rigctl;
    TFlrigServer m_flrig;
    TRemoteAuth m_auth;
    TRemoteServer m_remote; // after the pairings it checks
};
