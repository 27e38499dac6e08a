// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The panel core as the rigctld-compatible server sees it: reads come from
// the core's tuning, a set is a tuning request with the rules of a recall.
// A set reads back at once as the receiver will report it: the frequency in
// the frame's 10 Hz steps, also before the receiver's status line is in.
#include "common/TuningPanel.h"

#include <QDeadlineTimer>
#include <QList>
#include <QMetaObject>
#include <chrono>
#include <optional>

class TPanelCore;

class TCoreRigctlPanel : public TRigctlPanel {
public:
    static constexpr qsizetype kMaxOlder = 8;
    // How long a set is answered while the receiver still reports what came
    // before it: five poll periods, time enough for the recall's answer.
    static constexpr std::chrono::milliseconds kAnswerLimit{1000};

    explicit TCoreRigctlPanel(TPanelCore &core, std::chrono::milliseconds answerLimit = kAnswerLimit);
    ~TCoreRigctlPanel() override;
    TCoreRigctlPanel(const TCoreRigctlPanel &) = delete;
    TCoreRigctlPanel &operator=(const TCoreRigctlPanel &) = delete;

    PanelTuning Tuning() const override;
    TRigSetResult RequestTuning(const PanelTuning &wanted) override;
    uint64_t ModeChanges() const override;

private:
    // A sent set the core does not show yet. While the core shows a tuning
    // from before it (the panel's then, earlier sets on their way) the set
    // is answered, up to the answer limit (a receiver that did not take the
    // set); the set itself or any other tuning there ends it.
    struct TPendingSet {
        PanelTuning Reported;
        QList<PanelTuning> Older; // at most kMaxOlder
        QDeadlineTimer Until;
    };
    // Ends the pending set once the core shows something new.
    void Settle();
    void NoteSent(const PanelTuning &reported);
    // Counts a change of the mode Tuning() answers since it was last seen.
    void ObserveMode() const;

    TPanelCore &m_core;
    std::chrono::milliseconds m_answerLimit;
    std::optional<TPendingSet> m_pending;
    mutable int m_modeSeen;
    mutable uint64_t m_modeChanges = 0;
    QMetaObject::Connection m_tuningChanged;
    QMetaObject::Connection m_statusChanged;
};
