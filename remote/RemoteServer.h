// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The remote page's server: plain HTTP on a loopback address, HTTPS only on
// any other (with the panel's own certificate), one request a connection,
// and the page's WebSocket, which gets the panel's state as it changes.
//
// Nobody gets anything without a valid token: the page "/" answers 401 with
// the pairing form, every other path 401 with no body; a pairing code posted
// to "/pair" gives the token as an HttpOnly, SameSite=Strict cookie. The
// WebSocket "/ws" wants the token and the page's own Origin (else 401 or 403,
// before any upgrade). Requests are bounded (head, body, time to send them);
// pending connections and live pages are limited; a page that stops reading
// is cut off once its send queue passes a bound, so it slows nobody else.
#include "common/RemoteSettings.h"
#include "remote/RemoteCertificate.h"
#include "remote/RemoteHttp.h"
#include "remote/RemotePanel.h"

#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

class QTcpServer;
class QTcpSocket;
class QTimer;
class QWebSocket;
class QWebSocketServer;
class TPanelCore;
class TRemoteAuth;
class TRemoteOnAir;

class TRemoteServer : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxPending = 64;       // connections before their request is in
    static constexpr int kMaxPages = 32;         // live WebSockets
    static constexpr qint64 kMaxQueuedBytes = 256 * 1024;
    static constexpr int kRequestDeadlineMs = 10'000;
    static constexpr int kMaxMessageBytes = 4096;
    static constexpr char kCookie[] = "qtx_token";

    // folder: where the certificate is kept.
    TRemoteServer(TPanelCore &core, TRemoteAuth &auth, QString folder, QObject *parent = nullptr);
    ~TRemoteServer() override;

    // Listens as the settings say (stops when not enabled); false, with the
    // reason, when the address, the port or the certificate cannot be had.
    bool Apply(const TRemoteSettings &settings, QString *error = nullptr);
    bool IsListening() const;
    bool Secure() const { return m_secure; }
    quint16 Port() const;
    // The page's address, as a browser opens it.
    QString Url() const;
    // The certificate's fingerprint while HTTPS is served, else empty.
    QString Fingerprint() const;
    int PageCount() const { return int(m_pages.size()); }
    int PendingCount() const { return int(m_pending.size()); }

    void SetOnAir(TRemoteOnAir *onAir);
    // The rows on the air changed: the pages are told.
    void OnAirChanged();
    // How long a connection may take to send its request (tests shorten it).
    void SetRequestDeadline(int ms) { m_requestDeadlineMs = ms; }
    // HTTPS on loopback too, as on a LAN address (tests, which listen on
    // loopback only).
    void SetSecureLoopback(bool secure) { m_secureLoopback = secure; }

signals:
    void PagesChanged();

private:
    struct TPage {
        QWebSocket *Socket = nullptr;
        QByteArray TokenHash;
    };
    void Stop();
    void TakeConnection();
    void Watch(QTcpSocket *socket);
    void ReadRequest(QTcpSocket *socket);
    void Respond(QTcpSocket *socket, const remotehttp::TResponse &response);
    void Drop(QTcpSocket *socket);
    remotehttp::TResponse Route(const remotehttp::TRequest &request, const QByteArray &body, const QString &peer,
                                bool authorized);
    remotehttp::TResponse Pair(const QByteArray &body, const QString &peer, const QByteArray &userAgent);
    bool Upgrade(QTcpSocket *socket, const remotehttp::TRequest &request);
    QByteArray OwnOrigin(const remotehttp::TRequest &request) const;
    void TakePage();
    void SendTo(QWebSocket *socket, const QByteArray &message);
    void Broadcast(const QByteArray &message);
    void RemovePage(QWebSocket *socket);
    void CutOff(const QList<QByteArray> &hashes);
    void MarkState();
    void MarkLists();
    void Flush();

    TPanelCore &m_core;
    TRemoteAuth &m_auth;
    QString m_folder;
    TRemotePanel m_panel;
    std::unique_ptr<QTcpServer> m_listener;
    QWebSocketServer *m_webSockets = nullptr;
    TRemoteSettings m_settings;
    TRemoteCertificate m_certificate;
    bool m_secure = false;
    QHash<QTcpSocket *, QTimer *> m_pending;
    QList<TPage> m_pages;
    int m_requestDeadlineMs = kRequestDeadlineMs;
    bool m_secureLoopback = false;
    QTimer *m_flush = nullptr;
    bool m_stateDirty = false;
    bool m_listsDirty = false;
    bool m_onAirDirty = false;
};
