// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Carries each new tuning on to a Hamlib rigctld as "F <Hz>" and
// "M <mode> <passband>", over one TCP connection.
//
// One tuning is on the wire at a time; tunings that come meanwhile replace
// each other and only the newest goes next. A rigctld that is not there, goes
// away or stops answering is dropped and connected again after a pause that
// doubles from RetryFirstMs up to RetryLastMs; the tuning it had not confirmed
// goes again unless a newer one waits. Notes tell of the connection, of its loss (once until it is
// back) and of commands rigctld refused.
#include "tools/TrcvRecord.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

#include <optional>

class QTcpSocket;

class TRigctldForwarder : public QObject {
    Q_OBJECT
public:
    static constexpr int RetryFirstMs = 250;
    static constexpr int RetryLastMs = 8000;
    static constexpr int AnswerWaitMs = 5000;

    TRigctldForwarder(const QString &host, quint16 port, QObject *parent = nullptr);

    // Connects; tunings given before the connection is up wait for it.
    void Start();
    void Forward(const TrcvTuning &tuning);

signals:
    void Note(const QString &text);

private:
    void Connected();
    void Drop(const QString &reason);
    void Reconnect();
    void SendNext();
    void ReadAnswers();
    QString Peer() const;

    QString m_host;
    quint16 m_port;
    QTcpSocket *m_socket;
    QTimer m_retry;
    QTimer m_answerWait;
    int m_retryMs = RetryFirstMs;
    bool m_lost = false; // a loss was noted and the connection is not back yet
    std::optional<TrcvTuning> m_waiting;
    std::optional<TrcvTuning> m_onWire;
    QList<QByteArray> m_unanswered; // commands of m_onWire without an answer yet
};
