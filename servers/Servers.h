// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The panel's network servers as the program sees them: the rigctld- and
// flrig-compatible servers and the remote page's server with its pairings.
// They live in a module of their own (servers/ServersLoad.h loads it), so a
// panel with every server off loads no networking. QtCore only.
#include "common/RemoteSettings.h"
#include "common/RigctlSettings.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <optional>

class TRemoteOnAir;

class TServers : public QObject {
    Q_OBJECT
public:
    enum class TServer { Rigctl, Flrig, Remote };

    using QObject::QObject;

    // Each listens as its settings say (stops when not enabled); false, with
    // the reason, when the address or the port cannot be had.
    virtual bool ApplyRigctl(const TRigctlSettings &settings, QString *error) = 0;
    virtual bool ApplyFlrig(const TRigctlSettings &settings, QString *error) = 0;
    virtual bool ApplyRemote(const TRemoteSettings &settings, QString *error) = 0;
    // The rigctld- and flrig-compatible servers stop and end their clients:
    // no request may reach a closing panel.
    virtual void CloseTuningServers() = 0;
    virtual bool IsListening(TServer server) const = 0;
    virtual quint16 Port(TServer server) const = 0;
    // The clients connected now (the remote page's: its live pages).
    virtual int ClientCount(TServer server) const = 0;

    // The remote page: its address as a browser opens it, the certificate's
    // fingerprint while HTTPS is served (else empty), the live pages.
    virtual QString Url() const = 0;
    virtual QString Fingerprint() const = 0;
    virtual int PageCount() const = 0;
    // What the page shows of the schedule; the rows changed.
    virtual void SetOnAir(TRemoteOnAir *onAir) = 0;
    virtual void OnAirChanged() = 0;
    // Whether an address the page would listen on is loopback only.
    virtual bool IsLoopback(const QString &address) const = 0;

    // The pairings: the code a browser pairs with (valid a while, used once),
    // the paired browsers, each of which can be revoked.
    struct TPaired {
        QByteArray Hash; // of the browser's token
        QDateTime Since;
        QString Name;
    };
    virtual QString NewCode() = 0;
    virtual std::optional<QString> Code() const = 0;
    virtual qint64 CodeMsLeft() const = 0;
    // A browser at address sends a code: its token, empty when refused.
    virtual QByteArray Pair(const QString &address, const QByteArray &code, const QString &name) = 0;
    virtual bool Valid(const QByteArray &token) const = 0;
    virtual QList<TPaired> Paired() const = 0;
    virtual void Revoke(const QByteArray &hash) = 0;
    virtual void RevokeAll() = 0;

signals:
    void PagesChanged();
    void CodeChanged();
    void PairedChanged();
};
