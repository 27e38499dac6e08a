// SPDX-License-Identifier: GPL-3.0-or-later
// The reception log seen from the main window: the log is opened at its
// first use; "受信ログに記録" (the menu, Ctrl+L) opens the entry window
// filled from the core's tuning and the time, with the station of the
// schedule's row on the dial when the schedule window has one; the
// schedule's own button does the same for its current row; the log window
// tunes through the core.
#include "app/QTX57Main.h"

#include "app/LogEntryFill.h"
#include "app/LogEntryForm.h"
#include "app/LogForm.h"
#include "app/ScheduleForm.h"
#include "log/ReceptionLog.h"
#include "schedule/ScheduleModel.h"

TReceptionLog &TQTX57MainForm::ReceptionLog()
{
    if (!m_receptionLog) {
        m_receptionLog = std::make_unique<TReceptionLog>();
        m_receptionLog->Open(TReceptionLog::LogFilePath());
    }
    return *m_receptionLog;
}

TLogEntryForm *TQTX57MainForm::LogEntryForm()
{
    if (!m_logEntryForm)
        m_logEntryForm = std::make_unique<TLogEntryForm>(ReceptionLog());
    return m_logEntryForm.get();
}

TLogForm *TQTX57MainForm::LogForm()
{
    if (!m_logForm) {
        m_logForm = std::make_unique<TLogForm>(ReceptionLog(), m_core);
        m_logForm->SetEntryForm(LogEntryForm());
    }
    return m_logForm.get();
}

void TQTX57MainForm::N13Click()
{
    TLogEntry entry = logfill::FromTuning(m_core.Tuning(), logentry::UtcNow());
    if (m_schedule && m_scheduleForm && m_scheduleForm->isVisible())
        logfill::FromScheduleRow(entry, *m_schedule, logfill::RowOnDial(*m_schedule, m_core.Tuning()), false);
    LogEntryForm()->ShowEntry(entry);
}

void TQTX57MainForm::N14Click()
{
    LogForm()->ShowLog();
}

void TQTX57MainForm::LogScheduleRow(int row)
{
    if (!m_schedule)
        return;
    PanelTuning tuning = m_core.Tuning();
    // The schedule tunes a broadcast in its own mode when the panel has none.
    if (tuning.Mode < 0)
        tuning.Mode = TScheduleModel::kTuneMode;
    if (tuning.Bandwidth < 0)
        tuning.Bandwidth = TScheduleModel::kTuneBandwidth;
    TLogEntry entry = logfill::FromTuning(tuning, logentry::UtcNow());
    logfill::FromScheduleRow(entry, *m_schedule, row, true);
    LogEntryForm()->ShowEntry(entry);
}

void TQTX57MainForm::CloseLogWindows()
{
    if (m_logEntryForm && m_logEntryForm->isVisible())
        m_logEntryForm->close();
    if (m_logForm && m_logForm->isVisible())
        m_logForm->close();
}
