// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CoreRigctlPanel.h"

#include "core/PanelCore.h"
#include "core/Protocol.h"

namespace {

// The tuning the receiver reports after it is sent this one; the tuning
// itself when it cannot be framed.
PanelTuning AsReported(const PanelTuning &tuning)
{
    PanelTuning reported = tuning;
    if (const std::optional<QByteArray> frame = MakeFrame(tuning))
        ApplyFrame(*frame, reported);
    return reported;
}

} // namespace

TCoreRigctlPanel::TCoreRigctlPanel(TPanelCore &core, std::chrono::milliseconds answerLimit)
    : m_core(core),
      m_answerLimit(answerLimit),
      m_modeSeen(core.Tuning().Mode),
      m_tuningChanged(QObject::connect(&core, &TPanelCore::TuningChanged, [this] {
          // Settle() goes first, so the mode is compared with what Tuning() answers once a
          // finished set is gone.
          Settle();
          ObserveMode();
      })),
      // a lost or new connection: nothing sent before is on its way
      m_statusChanged(QObject::connect(&core, &TPanelCore::StatusChanged, [this] { m_pending.reset(); }))
{
}

TCoreRigctlPanel::~TCoreRigctlPanel()
{
    // The lambdas use this object, but the connections have no receiver tied to it: left in place
    // they would be called on a destroyed panel.
    QObject::disconnect(m_tuningChanged);
    QObject::disconnect(m_statusChanged);
}

void TCoreRigctlPanel::Settle()
{
    // With the core at A and sets B then C sent, Older is A and B: seeing either keeps C pending,
    // while C or an unrelated tuning ends it.
    if (m_pending && !m_pending->Older.contains(m_core.Tuning()))
        m_pending.reset();
}

void TCoreRigctlPanel::ObserveMode() const
{
    const int mode = Tuning().Mode;
    if (mode != m_modeSeen) {
        m_modeSeen = mode;
        ++m_modeChanges;
    }
}

uint64_t TCoreRigctlPanel::ModeChanges() const
{
    ObserveMode(); // also a set no longer answered once its time is up
    return m_modeChanges;
}

PanelTuning TCoreRigctlPanel::Tuning() const
{
    // Expiry sends no signal, so the time limit is checked at each read.
    return m_pending && !m_pending->Until.hasExpired() ? m_pending->Reported : m_core.Tuning();
}

void TCoreRigctlPanel::NoteSent(const PanelTuning &reported)
{
    const PanelTuning &shown = m_core.Tuning();
    if (shown == reported) {
        m_pending.reset();
        return;
    }
    QList<PanelTuning> older;
    // A set still waiting joins the older ones that its successor must see past; an expired one is
    // dropped.
    if (m_pending && !m_pending->Until.hasExpired()) {
        older = m_pending->Older;
        older.append(m_pending->Reported);
    }
    // The new set may repeat an earlier one. Were it left in Older, its arrival would not end the
    // wait.
    older.removeAll(reported);
    if (!older.contains(shown))
        older.append(shown);
    while (older.size() > kMaxOlder)
        older.removeFirst();
    m_pending = TPendingSet{reported, older, QDeadlineTimer(m_answerLimit)};
}

TRigSetResult TCoreRigctlPanel::RequestTuning(const PanelTuning &wanted)
{
    // The core is asked for the tuning as it will be reported, so that what it later shows can
    // equal the noted one.
    const PanelTuning reported = AsReported(wanted);
    switch (m_core.RequestTuning(reported)) {
    case TPanelCore::TRequestResult::Sent:
    case TPanelCore::TRequestResult::Taken:
        NoteSent(reported);
        // Tuning() answers the new set from here on, so a mode change counts now, not when the
        // receiver reports it.
        ObserveMode();
        return TRigSetResult::Sent;
    case TPanelCore::TRequestResult::NotConnected:
        return TRigSetResult::NotConnected;
    case TPanelCore::TRequestResult::Stalled:
        return TRigSetResult::Stalled;
    case TPanelCore::TRequestResult::Unframable:
        break;
    }
    return TRigSetResult::Refused;
}
