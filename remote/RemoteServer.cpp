// SPDX-License-Identifier: GPL-3.0-or-later
#include "remote/RemoteServer.h"

#include "common/DescriptorReserve.h"

#include "core/PanelCore.h"
#include "remote/RemoteAuth.h"
#include <QCoreApplication>
#include <QFile>
#include <QSslConfiguration>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QWebSocket>
#include <QWebSocketServer>

using remotehttp::TRequest;
using remotehttp::TResponse;

namespace {

// Serves the remote page over HTTP or HTTPS and keeps its open WebSockets up to date. A new
// connection waits in m_pending under a deadline until its request is complete; it then gets one
// response, or, with a valid token, is handed to the WebSocket server and becomes an entry in
// m_pages. Messages from a page go to m_panel, while changes in the core only set flags that Flush
// turns into broadcasts. Apply starts and stops all this, and a revoked token closes its pages
// through CutOff.
constexpr int kHandshakeMs = 5000;
constexpr qint64 kCookieSeconds = 365LL * 24 * 3600;

QString Tr(const char *text)
{
    return QCoreApplication::translate("TRemoteServer", text);
}

// Gives an empty array when the resource cannot be opened.
QByteArray Resource(const char *name)
{
    QFile file(QStringLiteral(":/remote/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const QByteArray &PairCsp()
{
    // The pairing page needs its style sheet and its form and nothing else, so no script may run
    // there.
    static const QByteArray csp = "default-src 'none'; style-src 'self'; form-action 'self'; frame-ancestors 'none'";
    return csp;
}

// The pairing form, with a line about the last try.
TResponse PairPage(int status, const QString &message)
{
    QByteArray page = Resource("pair.html");
    // The text is escaped before it goes into the page, so it shows as text and not as markup.
    page.replace("%MESSAGE%", message.toHtmlEscaped().toUtf8());
    return {status, "text/html; charset=utf-8", page, {{"Content-Security-Policy", PairCsp()}}};
}

TResponse Unauthorized()
{
    return {401, "text/plain; charset=utf-8", "401 Unauthorized\n", {}};
}

// Empty text and "localhost" mean 127.0.0.1. Anything else must be a literal IP address, since
// names are not looked up.
std::optional<QHostAddress> ListenAddress(const QByteArray &text, QString *error)
{
    const QByteArray trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.compare("localhost", Qt::CaseInsensitive) == 0)
        return QHostAddress(QHostAddress::LocalHost);
    QHostAddress address;
    if (!address.setAddress(QString::fromLatin1(trimmed))) {
        if (error)
            *error = Tr(QT_TRANSLATE_NOOP("TRemoteServer", "アドレス「%1」はIPアドレスではありません")).arg(QString::fromLatin1(trimmed));
        return std::nullopt;
    }
    return address;
}

} // namespace

TRemoteServer::TRemoteServer(TPanelCore &core, TRemoteAuth &auth, QString folder, QObject *parent)
    : QObject(parent), m_core(core), m_auth(auth), m_folder(std::move(folder)), m_panel(core),
      m_flush(new QTimer(this))
{
    // Non-secure, because any TLS is already handled by the listener's socket; this server gets
    // its connections from Upgrade.
    m_webSockets = new QWebSocketServer(QStringLiteral("qtx57"), QWebSocketServer::NonSecureMode, this);
    m_webSockets->setMaxPendingConnections(kMaxPages);
    m_webSockets->setHandshakeTimeout(kHandshakeMs);
    connect(m_webSockets, &QWebSocketServer::newConnection, this, &TRemoteServer::TakePage);

    m_flush->setSingleShot(true);
    // An interval of 0 fires once control is back in the event loop. Starting it again before then
    // does not add a second run, so many signals lead to one Flush.
    m_flush->setInterval(0);
    connect(m_flush, &QTimer::timeout, this, &TRemoteServer::Flush);
    connect(&m_core, &TPanelCore::TuningChanged, this, &TRemoteServer::MarkState);
    connect(&m_core, &TPanelCore::StatusChanged, this, &TRemoteServer::MarkState);
    connect(&m_core, &TPanelCore::ButtonsChanged, this, &TRemoteServer::MarkState);
    connect(&m_core, &TPanelCore::ScanRangeChosen, this, &TRemoteServer::MarkState);
    connect(&m_core, &TPanelCore::GroupChosen, this, &TRemoteServer::MarkState);
    for (const TListId list : {TListId::Memories, TListId::ScanRanges, TListId::Groups})
        connect(&m_core.Model(list), &TLineListModel::Changed, this, &TRemoteServer::MarkLists);
    connect(&m_auth, &TRemoteAuth::Revoked, this, &TRemoteServer::CutOff);
}

// Stops while the members still exist, since the sockets' signals lead to methods that use them.
TRemoteServer::~TRemoteServer()
{
    Stop();
}

bool TRemoteServer::IsListening() const
{
    return m_listener && m_listener->isListening();
}

quint16 TRemoteServer::Port() const
{
    return IsListening() ? m_listener->serverPort() : 0;
}

QString TRemoteServer::Url() const
{
    if (!IsListening())
        return {};
    const QHostAddress address = m_listener->serverAddress();
    QString host = address.toString();
    if (address.protocol() == QAbstractSocket::IPv6Protocol)
        host = QLatin1Char('[') + host + QLatin1Char(']');
    return (m_secure ? QStringLiteral("https://") : QStringLiteral("http://")) + host + QLatin1Char(':')
           + QString::number(Port()) + QLatin1Char('/');
}

QString TRemoteServer::Fingerprint() const
{
    return m_secure ? m_certificate.Fingerprint() : QString();
}

void TRemoteServer::SetOnAir(TRemoteOnAir *onAir)
{
    m_panel.SetOnAir(onAir);
    OnAirChanged();
}

void TRemoteServer::OnAirChanged()
{
    m_onAirDirty = true;
    m_flush->start();
}

void TRemoteServer::Stop()
{
    if (m_listener)
        m_listener->close();
    m_listener.reset();
    for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it) {
        // Disconnected first, because abort can emit disconnected, and Drop would then change
        // m_pending during this loop.
        it.key()->disconnect(this);
        it.key()->abort();
        it.key()->deleteLater();
    }
    m_pending.clear();
    // The list is emptied before the sockets are closed, so whoever hears PagesChanged sees no
    // pages left.
    const QList<TPage> pages = m_pages;
    m_pages.clear();
    for (const TPage &page : pages) {
        page.Socket->disconnect(this);
        page.Socket->abort();
        page.Socket->deleteLater();
    }
    if (!pages.isEmpty())
        emit PagesChanged();
}

bool TRemoteServer::Apply(const TRemoteSettings &settings, QString *error)
{
    // Unchanged settings leave the open pages alone. The second test makes the same settings try
    // again after a failed start, when Enabled is true but nothing listens.
    if (settings == m_settings && IsListening() == settings.Enabled)
        return true;
    // From here the old listener and its pages are gone, so each failure below leaves the server
    // stopped, with the new settings remembered.
    Stop();
    m_settings = settings;
    if (!settings.Enabled)
        return true;
    const std::optional<QHostAddress> address = ListenAddress(settings.Address, error);
    if (!address)
        return false;
    // Checked before the cast to quint16 below, where 65536 would wrap to 0 and choose a free
    // port.
    if (settings.Port < 0 || settings.Port > 65535) { // 0: a free port the system chooses
        if (error)
            *error = Tr(QT_TRANSLATE_NOOP("TRemoteServer", "ポート番号 %1 は使えません")).arg(settings.Port);
        return false;
    }
    m_secure = m_secureLoopback || !address->isLoopback();
    if (m_secure) {
        m_certificate = LoadOrMakeCertificate(m_folder);
        if (m_certificate.IsNull()) {
            if (error)
                *error = m_certificate.Error;
            return false;
        }
        auto server = std::make_unique<QSslServer>();
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        config.setLocalCertificate(m_certificate.Certificate);
        config.setPrivateKey(m_certificate.Key);
        config.setProtocol(QSsl::TlsV1_2OrLater);
        // Browsers are not asked for a certificate of their own; the token in the cookie tells who
        // they are.
        config.setPeerVerifyMode(QSslSocket::VerifyNone);
        server->setSslConfiguration(config);
        server->setHandshakeTimeout(kHandshakeMs);
        m_listener = std::move(server);
    } else {
        m_listener = std::make_unique<QTcpServer>();
    }
    m_listener->setMaxPendingConnections(kMaxPending);
    connect(m_listener.get(), &QTcpServer::pendingConnectionAvailable, this, &TRemoteServer::TakeConnection);
    if (!m_listener->listen(*address, quint16(settings.Port))) {
        // The text is read before the reset destroys the listener that holds it.
        if (error)
            *error = m_listener->errorString();
        m_listener.reset();
        return false;
    }
    return true;
}

void TRemoteServer::TakeConnection()
{
    // One signal may stand for several connections, so the queue is emptied.
    while (m_listener && m_listener->hasPendingConnections()) {
        QTcpSocket *socket = m_listener->nextPendingConnection();
        // No browser takes the descriptors the program keeps for itself.
        if (m_pending.size() >= kMaxPending || !descriptors::LeavesReserve(socket->socketDescriptor())) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        Watch(socket);
    }
}

// A request must be in before its deadline; the same deadline bounds the
// response's way out to a client that does not read.
void TRemoteServer::Watch(QTcpSocket *socket)
{
    // A pending socket belongs to the listener until now; without a new parent it would be deleted
    // together with it.
    socket->setParent(this);
    // 8192 + 1024 + 1 = 9217 bytes: the largest request and one more, so that Qt stops reading
    // from a client that sends on.
    socket->setReadBufferSize(remotehttp::kMaxHeadBytes + remotehttp::kMaxBodyBytes + 1);
    auto *deadline = new QTimer(socket);
    deadline->setSingleShot(true);
    // The socket is the context here, not this object, so the disconnect calls on this object
    // leave the deadline running after Respond.
    connect(deadline, &QTimer::timeout, socket, [this, socket] { Drop(socket); });
    deadline->start(m_requestDeadlineMs);
    m_pending.insert(socket, deadline);
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { ReadRequest(socket); });
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] { Drop(socket); });
    // Bytes that came before the connection to readyRead bring no new signal, so they are read
    // now.
    if (socket->bytesAvailable() > 0)
        ReadRequest(socket);
}

void TRemoteServer::Drop(QTcpSocket *socket)
{
    // Being in m_pending is what makes a socket this method's to close. A second call, or one for
    // an upgraded socket, finds no entry and does nothing.
    if (m_pending.remove(socket) == 0)
        return;
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
}

void TRemoteServer::Respond(QTcpSocket *socket, const TResponse &response)
{
    // Ends readyRead too, so bytes that still arrive cannot bring a second response. Only the
    // closing is connected again, to free the socket.
    socket->disconnect(this, nullptr);
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] { Drop(socket); });
    socket->write(remotehttp::Format(response));
    // Closes once the written bytes have gone out, unlike abort, which would drop them.
    socket->disconnectFromHost();
}

// The request is peeked at, not read: a WebSocket upgrade is handed on whole.
void TRemoteServer::ReadRequest(QTcpSocket *socket)
{
    const qsizetype limit = remotehttp::kMaxHeadBytes + remotehttp::kMaxBodyBytes;
    const QByteArray bytes = socket->peek(limit + 1);
    const remotehttp::TParsed parsed = remotehttp::ParseHead(bytes);
    switch (parsed.Status) {
    case remotehttp::TParse::Incomplete:
        if (bytes.size() > limit)
            Respond(socket, {431, "text/plain; charset=utf-8", "431\n", {}});
        return;
    case remotehttp::TParse::TooLarge:
        Respond(socket, {431, "text/plain; charset=utf-8", "431\n", {}});
        return;
    case remotehttp::TParse::Malformed:
        Respond(socket, {400, "text/plain; charset=utf-8", "400\n", {}});
        return;
    case remotehttp::TParse::Done:
        break;
    }
    const TRequest &request = parsed.Request;
    const bool authorized = m_auth.Valid(request.Cookie(kCookie));
    // Without a valid token an upgrade falls through to Route, which answers 401.
    if (request.WantsWebSocket() && request.Path == "/ws" && authorized && request.Method == "GET") {
        if (!Upgrade(socket, request))
            Respond(socket, {403, "text/plain; charset=utf-8", "403 Forbidden\n", {}});
        return;
    }
    // Waits for the whole body; the next readyRead parses the head anew. A head of 200 bytes with
    // the 11 bytes of "code=123456" needs 211.
    if (bytes.size() < request.HeadBytes + request.BodyBytes)
        return;
    // Takes the head out of the buffer, so that the next read starts at the body.
    socket->read(request.HeadBytes);
    const QByteArray body = socket->read(request.BodyBytes);
    const QString peer = socket->peerAddress().toString();
    Respond(socket, Route(request, body, peer, authorized));
}

// The order of the tests is the access rule. What stands before the plain authorized test is open
// to anyone: sending a code, the pairing form and its style sheet. What follows it needs a token,
// so a new path belongs below unless it is meant to be public.
TResponse TRemoteServer::Route(const TRequest &request, const QByteArray &body, const QString &peer,
                               bool authorized)
{
    if (request.Path == "/pair" && request.Method == "POST")
        return Pair(body, peer, request.Header("user-agent"));
    if (request.Path == "/" && request.Method == "GET" && !authorized)
        return PairPage(401, Tr(QT_TRANSLATE_NOOP("TRemoteServer", "パネルの「リモート操作」で表示されるペアリングコードを入力してください")));
    if (request.Path == "/pair.css" && request.Method == "GET")
        return {200, "text/css; charset=utf-8", Resource("pair.css"), {}};
    if (!authorized)
        return Unauthorized();
    if (request.Method != "GET")
        return {405, "text/plain; charset=utf-8", "405\n", {{"Allow", "GET"}}};
    if (request.Path == "/")
        return {200, "text/html; charset=utf-8", Resource("index.html"), {}};
    if (request.Path == "/app.js")
        return {200, "text/javascript; charset=utf-8", Resource("app.js"), {}};
    if (request.Path == "/style.css")
        return {200, "text/css; charset=utf-8", Resource("style.css"), {}};
    return {404, "text/plain; charset=utf-8", "404\n", {}};
}

// Passes the code to TRemoteAuth and turns the result into a page. The peer address is what wrong
// codes are counted by.
TResponse TRemoteServer::Pair(const QByteArray &body, const QString &peer, const QByteArray &userAgent)
{
    const TRemoteAuth::TPairing pairing
        = m_auth.Pair(peer, remotehttp::FormValue(body, "code"), QString::fromUtf8(userAgent));
    switch (pairing.Result) {
    case TRemoteAuth::TPairResult::Paired: {
        QByteArray cookie = QByteArray(kCookie) + '=' + pairing.Token
                            + "; Path=/; HttpOnly; SameSite=Strict; Max-Age=" + QByteArray::number(kCookieSeconds);
        if (m_secure)
            cookie += "; Secure";
        // 303 makes the browser load "/" with GET, now with the cookie, so reloading does not send
        // the code again.
        return {303, "text/plain; charset=utf-8", {}, {{"Location", "/"}, {"Set-Cookie", cookie}}};
    }
    case TRemoteAuth::TPairResult::Wrong:
        return PairPage(401, Tr(QT_TRANSLATE_NOOP("TRemoteServer", "コードが違います（あと%1回）")).arg(pairing.TriesLeft));
    case TRemoteAuth::TPairResult::NoCode:
        return PairPage(401, Tr(QT_TRANSLATE_NOOP("TRemoteServer", "有効なコードがありません。パネルで新しいコードを表示してください")));
    case TRemoteAuth::TPairResult::Waiting: {
        // Rounded up to whole seconds, so nobody is told to come back too early: 59001 ms gives 60
        // and 1 ms gives 1, not 0.
        TResponse response = PairPage(429, Tr(QT_TRANSLATE_NOOP("TRemoteServer", "間違いが続いたため、%1秒待ってください"))
                                               .arg((pairing.WaitMs + 999) / 1000));
        response.Headers.append({"Retry-After", QByteArray::number((pairing.WaitMs + 999) / 1000)});
        return response;
    }
    }
    return Unauthorized();
}

QByteArray TRemoteServer::OwnOrigin(const TRequest &request) const
{
    const QByteArray host = request.Header("host");
    if (host.isEmpty())
        return {};
    return (m_secure ? QByteArray("https://") : QByteArray("http://")) + host;
}

bool TRemoteServer::Upgrade(QTcpSocket *socket, const TRequest &request)
{
    const QByteArray own = OwnOrigin(request);
    // Browsers let a page of any site open a WebSocket here, but name that site in Origin, so it
    // must match exactly. Nothing has been changed yet, so the caller can still send its 403.
    if (own.isEmpty() || request.Header("origin") != own || m_pages.size() >= kMaxPages)
        return false;
    // The timer has to be stopped by hand, since the disconnect below does not reach it and it
    // would later close the page's socket.
    m_pending.value(socket)->stop();
    m_pending.remove(socket);
    socket->disconnect(this);
    // The request was only peeked at, so the WebSocket server finds it complete in the buffer.
    // From here its own handshake timeout applies.
    m_webSockets->handleConnection(socket);
    return true;
}

void TRemoteServer::TakePage()
{
    while (m_webSockets->hasPendingConnections()) {
        QWebSocket *socket = m_webSockets->nextPendingConnection();
        // The token is checked again: it may have been revoked meanwhile.
        TRequest request;
        // Puts the cookie into a TRequest under its lower-case name, so that the same lookup
        // serves here and in ReadRequest.
        request.Headers.append({"cookie", socket->request().rawHeader("Cookie")});
        const QByteArray token = request.Cookie(kCookie);
        // The page count is tested again as well, because several upgrades can be under way before
        // the first one arrives here.
        if (!m_auth.Valid(token) || m_pages.size() >= kMaxPages || !IsListening()) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        socket->setParent(this);
        socket->setMaxAllowedIncomingFrameSize(kMaxMessageBytes);
        socket->setMaxAllowedIncomingMessageSize(kMaxMessageBytes);
        // Only the hash is kept with the page; CutOff compares it with the revoked ones.
        m_pages.append({socket, TRemoteAuth::HashOf(token)});
        connect(socket, &QWebSocket::textMessageReceived, this, [this, socket](const QString &message) {
            const QByteArray answer = m_panel.Execute(message.toUtf8());
            if (!answer.isEmpty())
                SendTo(socket, answer);
        });
        // The page speaks text only, so a binary message ends it.
        connect(socket, &QWebSocket::binaryMessageReceived, this, [this, socket] { RemovePage(socket); });
        connect(socket, &QWebSocket::disconnected, this, [this, socket] { RemovePage(socket); });
        // A new page gets the full picture at once, names first, because Flush sends only what
        // changes later. Should one of these sends remove the page, the socket is still there for
        // the rest, as deleteLater waits for the event loop.
        SendTo(socket, m_panel.Hello());
        SendTo(socket, m_panel.State());
        SendTo(socket, m_panel.Lists());
        SendTo(socket, m_panel.OnAir());
        emit PagesChanged();
    }
}

// A page whose queue has grown past the bound stopped reading: it goes.
void TRemoteServer::SendTo(QWebSocket *socket, const QByteArray &message)
{
    socket->sendTextMessage(QString::fromUtf8(message));
    if (socket->bytesToWrite() > kMaxQueuedBytes)
        RemovePage(socket);
}

void TRemoteServer::Broadcast(const QByteArray &message)
{
    // A copy, because SendTo may remove a page from m_pages during the loop.
    const QList<TPage> pages = m_pages;
    for (const TPage &page : pages)
        SendTo(page.Socket, message);
}

void TRemoteServer::RemovePage(QWebSocket *socket)
{
    const qsizetype removed = m_pages.removeIf([socket](const TPage &page) { return page.Socket == socket; });
    // The entry goes first, so a page is closed and reported once even when several causes meet,
    // such as a full queue and a disconnect.
    if (removed == 0)
        return;
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
    emit PagesChanged();
}

void TRemoteServer::CutOff(const QList<QByteArray> &hashes)
{
    const QList<TPage> pages = m_pages;
    for (const TPage &page : pages) {
        // Several tabs of one browser share a token, so the loop goes on after the first match.
        if (hashes.contains(page.TokenHash))
            RemovePage(page.Socket);
    }
}

void TRemoteServer::MarkState()
{
    m_stateDirty = true;
    m_flush->start();
}

void TRemoteServer::MarkLists()
{
    m_listsDirty = true;
    m_flush->start();
}

// Changes of one turn of the event loop go out as one message of each kind.
void TRemoteServer::Flush()
{
    if (m_pages.isEmpty()) {
        // With nobody connected the flags can be dropped, as TakePage sends a new page everything.
        m_stateDirty = m_listsDirty = m_onAirDirty = false;
        return;
    }
    // Each flag is cleared before its broadcast, so a change marked during the sending is kept for
    // the next run. Lists go before the state, whose range and group are rows in them.
    if (std::exchange(m_listsDirty, false))
        Broadcast(m_panel.Lists());
    if (std::exchange(m_stateDirty, false))
        Broadcast(m_panel.State());
    if (std::exchange(m_onAirDirty, false))
        Broadcast(m_panel.OnAir());
}
