// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Headless Chromium for tests of the remote page, steered over its DevTools
// protocol with a QWebSocket: a fresh profile each run, pages attached as
// sessions, script evaluated in them, real touch input, screenshots. A
// browser that does not end when asked is killed.
#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QPointF>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QWebSocket>
#include <optional>

namespace qtxtest {

class TChromium {
public:
    TChromium();
    ~TChromium();
    TChromium(const TChromium &) = delete;
    TChromium &operator=(const TChromium &) = delete;

    // Starts the browser; false with the reason in Error().
    bool Start();
    const QString &Error() const { return m_error; }

    // One command; its result, none on an error (then Error() says it).
    std::optional<QJsonObject> Call(const QString &method, const QJsonObject &params = {},
                                    const QString &session = {});
    // A new page of width x height CSS pixels (a touch screen when touch),
    // attached; its session id, empty on failure.
    QString NewPage(int width, int height, bool touch);
    bool Navigate(const QString &session, const QString &url);
    // The value of a script expression (promises awaited).
    QJsonValue Evaluate(const QString &session, const QString &expression);
    // Waits until the expression is true.
    bool WaitFor(const QString &session, const QString &expression, int boundMs = 10000);
    // A tap (touch start and end) at the centre of the element the selector finds.
    bool Tap(const QString &session, const QString &selector);
    // A finger put down at the element's centre and moved up by dy pixels
    // (down for a negative dy) in steps, then lifted.
    bool Swipe(const QString &session, const QString &selector, int dy);
    // A text as a script's string literal.
    static QString Quote(const QString &text);
    // A PNG of the page.
    QByteArray Screenshot(const QString &session);

private:
    std::optional<QPointF> Centre(const QString &session, const QString &selector);
    bool Touch(const QString &session, const char *type, std::optional<QPointF> at);

    QTemporaryDir m_profile;
    QProcess m_process;
    QWebSocket m_socket;
    QString m_error;
    int m_nextId = 1;
    QHash<int, QJsonObject> m_answers;
};

} // namespace qtxtest
