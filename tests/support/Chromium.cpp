// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/Chromium.h"

#include "tests/support/WaitUntil.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>
#include <algorithm>
#include <unistd.h>

namespace qtxtest {

namespace {
// Drives a headless Chromium over the DevTools protocol for browser tests. Start launches the
// process, learns the WebSocket address from its standard error and connects, so it must succeed
// before anything else is used. The other operations go through Call, which sends a numbered
// request and waits until the answer with that number is in m_answers. NewPage returns a session
// string that ties later calls to that page. Failures come back as false or an empty value, and
// Call leaves the cause in m_error.
constexpr int kStartMs = 30000;
constexpr int kCallMs = 20000;
} // namespace

QString TChromium::Quote(const QString &text)
{
    // A JSON document needs an array or object at the top, so the text is wrapped in an array and
    // the brackets are cut off again: ["a"] becomes "a". The result, escapes included, is a valid
    // JavaScript string literal.
    return QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
}

TChromium::TChromium()
{
    QObject::connect(&m_socket, &QWebSocket::textMessageReceived, [this](const QString &text) {
        // Messages without an id are events, not answers, and are dropped.
        const QJsonObject message = QJsonDocument::fromJson(text.toUtf8()).object();
        if (message.contains(QStringLiteral("id")))
            m_answers.insert(message.value(QStringLiteral("id")).toInt(), message);
    });
}

TChromium::~TChromium()
{
    if (m_socket.state() == QAbstractSocket::ConnectedState) {
        m_socket.sendTextMessage(QStringLiteral(R"({"id":0,"method":"Browser.close"})"));
        // Pushes the request out now, because the wait below is on the process and not on the
        // socket.
        m_socket.flush();
    }
    // The browser gets 10 seconds to close by itself before it is killed; the second wait collects
    // the killed process.
    if (m_process.state() != QProcess::NotRunning && !m_process.waitForFinished(10000)) {
        m_process.kill();
        m_process.waitForFinished();
    }
}

bool TChromium::Start()
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    if (program.isEmpty()) {
        m_error = QStringLiteral("chromium is not installed (scripts/setup-deps.sh installs it)");
        return false;
    }
    // Debugging port 0 lets the browser pick a free one, so the address is known only once it is
    // printed.
    QStringList arguments{QStringLiteral("--headless=new"), QStringLiteral("--disable-gpu"),
                          QStringLiteral("--no-first-run"), QStringLiteral("--no-default-browser-check"),
                          QStringLiteral("--disable-extensions"), QStringLiteral("--disable-background-networking"),
                          // pages in the background stay as live as the one in front
                          QStringLiteral("--disable-background-timer-throttling"),
                          QStringLiteral("--disable-renderer-backgrounding"),
                          QStringLiteral("--disable-backgrounding-occluded-windows"),
                          QStringLiteral("--remote-debugging-port=0"),
                          QStringLiteral("--user-data-dir=") + m_profile.path(), QStringLiteral("about:blank")};
    // Chromium refuses to start as root with its sandbox on.
    if (::geteuid() == 0)
        arguments.prepend(QStringLiteral("--no-sandbox"));
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start(program, arguments);
    if (!m_process.waitForStarted()) {
        m_error = m_process.errorString();
        return false;
    }
    static const QRegularExpression listening(QStringLiteral("DevTools listening on (ws://\\S+)"));
    QString endpoint;
    // Collects all output so far, since the address line may arrive in several pieces.
    QByteArray said;
    WaitUntil([&] {
        said += m_process.readAllStandardError();
        const QRegularExpressionMatch match = listening.match(QString::fromUtf8(said));
        if (match.hasMatch())
            endpoint = match.captured(1);
        // Also stops when the process has ended, so a failed launch is reported at once instead of
        // after 30 seconds.
        return !endpoint.isEmpty() || m_process.state() == QProcess::NotRunning;
    }, kStartMs);
    if (endpoint.isEmpty()) {
        m_error = QStringLiteral("chromium did not start: ") + QString::fromUtf8(said.right(2000));
        return false;
    }
    m_socket.open(QUrl(endpoint));
    if (!WaitUntil([&] { return m_socket.state() == QAbstractSocket::ConnectedState; }, kStartMs)) {
        m_error = QStringLiteral("no DevTools connection: ") + m_socket.errorString();
        return false;
    }
    return true;
}

std::optional<QJsonObject> TChromium::Call(const QString &method, const QJsonObject &params, const QString &session)
{
    const int id = m_nextId++;
    QJsonObject message{{QStringLiteral("id"), id}, {QStringLiteral("method"), method},
                        {QStringLiteral("params"), params}};
    // Without a session the command goes to the browser itself, as the Target calls in NewPage do.
    if (!session.isEmpty())
        message.insert(QStringLiteral("sessionId"), session);
    m_socket.sendTextMessage(QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact)));
    // Answers are matched by number and not by order, so events and other answers may come in
    // between.
    if (!WaitUntil([&] { return m_answers.contains(id); }, kCallMs)) {
        m_error = method + QStringLiteral(": no answer");
        return std::nullopt;
    }
    // Taken out of the map, so answers do not pile up over a long run.
    const QJsonObject answer = m_answers.take(id);
    if (answer.contains(QStringLiteral("error"))) {
        m_error = method + QStringLiteral(": ")
                  + QString::fromUtf8(QJsonDocument(answer.value(QStringLiteral("error")).toObject()).toJson());
        return std::nullopt;
    }
    return answer.value(QStringLiteral("result")).toObject();
}

QString TChromium::NewPage(int width, int height, bool touch)
{
    const auto target = Call(QStringLiteral("Target.createTarget"), {{QStringLiteral("url"), QStringLiteral("about:blank")}});
    if (!target)
        return {};
    // With flatten, page commands share this one socket and are told apart by the sessionId that
    // Call adds at the top level of the message.
    const auto attached = Call(QStringLiteral("Target.attachToTarget"),
                               {{QStringLiteral("targetId"), target->value(QStringLiteral("targetId"))},
                                {QStringLiteral("flatten"), true}});
    if (!attached)
        return {};
    const QString session = attached->value(QStringLiteral("sessionId")).toString();
    // Width and height are CSS pixels; a touch page draws with two device pixels to each.
    Call(QStringLiteral("Emulation.setDeviceMetricsOverride"),
         {{QStringLiteral("width"), width}, {QStringLiteral("height"), height},
          {QStringLiteral("deviceScaleFactor"), touch ? 2 : 1}, {QStringLiteral("mobile"), touch}},
         session);
    if (touch)
        Call(QStringLiteral("Emulation.setTouchEmulationEnabled"),
             {{QStringLiteral("enabled"), true}, {QStringLiteral("maxTouchPoints"), 1}}, session);
    Call(QStringLiteral("Page.enable"), {}, session);
    return session;
}

bool TChromium::Navigate(const QString &session, const QString &url)
{
    if (!Call(QStringLiteral("Page.navigate"), {{QStringLiteral("url"), url}}, session))
        return false;
    // The address is compared as well, because the page being left may already be complete. The
    // url must be spelled as the browser reports it: one without the slash after the host gains it
    // in location.href and would never match.
    return WaitFor(session, QStringLiteral("document.readyState === 'complete' && location.href === %1")
                                .arg(Quote(url)));
}

QJsonValue TChromium::Evaluate(const QString &session, const QString &expression)
{
    // The value is returned as JSON rather than as a handle, and a promise is waited for, so
    // asynchronous expressions work too. A failed call yields a value that is not an object and
    // reads as false, which the callers rely on.
    const auto result = Call(QStringLiteral("Runtime.evaluate"),
                             {{QStringLiteral("expression"), expression},
                              {QStringLiteral("returnByValue"), true},
                              {QStringLiteral("awaitPromise"), true}},
                             session);
    if (!result)
        return {};
    return result->value(QStringLiteral("result")).toObject().value(QStringLiteral("value"));
}

bool TChromium::WaitFor(const QString &session, const QString &expression, int boundMs)
{
    // The parentheses make the double negation cover the whole expression, as in !!(a && b). A
    // failed evaluation counts as not yet true. One evaluation may itself wait up to kCallMs, so
    // the total can exceed boundMs.
    return WaitUntil([&] { return Evaluate(session, QStringLiteral("!!(") + expression + QLatin1Char(')')).toBool(); },
                     boundMs);
}

std::optional<QPointF> TChromium::Centre(const QString &session, const QString &selector)
{
    // Scrolls before measuring, because the rectangle is relative to the viewport, as touch
    // coordinates are. A selector that matches nothing gives null and so no point.
    const QJsonValue box = Evaluate(
        session, QStringLiteral("(() => { const e = document.querySelector(%1); if (!e) return null;"
                                " e.scrollIntoView({block: 'center'}); const r = e.getBoundingClientRect();"
                                " return {x: r.left + r.width / 2, y: r.top + r.height / 2}; })()")
                     .arg(Quote(selector)));
    if (!box.isObject())
        return std::nullopt;
    return QPointF(box[QStringLiteral("x")].toDouble(), box[QStringLiteral("y")].toDouble());
}

bool TChromium::Touch(const QString &session, const char *type, std::optional<QPointF> at)
{
    // The list holds the fingers still down, so it stays empty for touchEnd, when the only one has
    // lifted.
    QJsonArray points;
    if (at)
        points.append(QJsonObject{{QStringLiteral("x"), at->x()}, {QStringLiteral("y"), at->y()}});
    return Call(QStringLiteral("Input.dispatchTouchEvent"),
                {{QStringLiteral("type"), QLatin1String(type)}, {QStringLiteral("touchPoints"), points}}, session)
        .has_value();
}

bool TChromium::Tap(const QString &session, const QString &selector)
{
    const std::optional<QPointF> centre = Centre(session, selector);
    // Stops at the first failure, so no touch is sent when the element is missing.
    return centre && Touch(session, "touchStart", centre) && Touch(session, "touchEnd", std::nullopt);
}

bool TChromium::Swipe(const QString &session, const QString &selector, int dy)
{
    const std::optional<QPointF> centre = Centre(session, selector);
    if (!centre || !Touch(session, "touchStart", centre))
        return false;
    // The finger rests at the end before it lifts, so no fling follows
    // (a tap during a fling would only stop it).
    constexpr int kSteps = 10, kRest = 5;
    for (int step = 1; step <= kSteps + kRest; ++step) {
        // A positive dy moves the finger up, which scrolls the content down. With dy 200 the
        // offsets are 20, 40 and so on to 200 at step 10, then 200 for the five resting steps. The
        // cast keeps fractions: dy 15 starts with 1.5, not 1.
        if (!Touch(session, "touchMove", *centre - QPointF(0, double(dy) * std::min(step, kSteps) / kSteps)))
            return false;
    }
    return Touch(session, "touchEnd", std::nullopt);
}

QByteArray TChromium::Screenshot(const QString &session)
{
    const auto shot = Call(QStringLiteral("Page.captureScreenshot"), {{QStringLiteral("format"), QStringLiteral("png")}},
                           session);
    // The image arrives as base64 text; a failed call gives an empty array.
    return shot ? QByteArray::fromBase64(shot->value(QStringLiteral("data")).toString().toLatin1()) : QByteArray();
}

} // namespace qtxtest
