// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The panel as the page sees it: the core's state and lists as JSON
// messages, and the page's commands carried out through the core with the
// rules of every other way in (a tuning is a request as a memory recall is:
// SET mode, scans, the connection and the limits hold). What the core
// refuses comes back as a "refused" message in the panel's words.
//
// Messages to the page: {"type":"hello"} with the mode and bandwidth names,
// "state" (digits as the panel's cells show them, frequency, mode, bandwidth,
// SET, scans, connection, chosen range and group), "lists" (memories, scan
// ranges, groups), "onair" (the schedule's rows), "refused" and "ask" (a
// question the page puts to its user, then sends the command again with
// "yes").
#include <QByteArray>
#include <QJsonObject>
#include <QString>

class TPanelCore;
class TRemoteOnAir;

class TRemotePanel {
public:
    explicit TRemotePanel(TPanelCore &core) : m_core(core) {}
    void SetOnAir(TRemoteOnAir *onAir) { m_onAir = onAir; }

    QByteArray Hello() const;
    QByteArray State() const;
    QByteArray Lists() const;
    QByteArray OnAir() const;

    // Carries out one message from the page; the answer to that page alone
    // (a refusal, a question), empty when none.
    QByteArray Execute(QByteArrayView message);

private:
    QByteArray Step(const QJsonObject &command);
    QByteArray Tune(int frequency, int mode, int bandwidth);
    QByteArray Recall(const QJsonObject &command);
    QByteArray MemoryWrite(const QJsonObject &command);
    QByteArray Scan(const QJsonObject &command, bool memoryScan);
    QByteArray TuneOnAir(const QJsonObject &command);

    TPanelCore &m_core;
    TRemoteOnAir *m_onAir = nullptr;
};

namespace remotemessage {
QByteArray Refused(const QString &text);
} // namespace remotemessage
