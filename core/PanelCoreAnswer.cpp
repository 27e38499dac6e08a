// SPDX-License-Identifier: GPL-3.0-or-later
// The panel core's watch for a receiver that does not answer: one single-shot
// wait for the oldest request still unanswered. Only a request starts it, so
// a poll that stops (a scan between its steps, SET mode) raises no alarm.
#include "core/PanelCore.h"

#include <QTimer>

void TPanelCore::AwaitAnswer(const QByteArray &sent)
{
    if (!TPollCycle::AwaitsAnswer(sent) || m_answerTimer->isActive() || m_status == panelstatus::NoAnswer)
        return;
    m_answerTimer->start();
}

void TPanelCore::StopAnswerWait()
{
    m_answerTimer->stop();
}

// A status line: the receiver is there, whatever it was asked.
void TPanelCore::Answered()
{
    StopAnswerWait();
    if (m_status == panelstatus::NoAnswer)
        SetStatus(m_poll.HandshakePending ? panelstatus::Ready : panelstatus::Connected);
}

void TPanelCore::AnswerTimeout()
{
    SetStatus(panelstatus::NoAnswer);
}
