// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window "受信ログに記録": one entry of the reception log, new or being
// edited. It opens filled in (the panel's tuning and the time, the schedule's
// station); the listener adds the SINPO or SIO and remarks and saves with
// Enter or the save button. A report that is not one, a frequency or time
// that does not read, or a save the log refuses is said in the window, which
// stays open with everything typed, so nothing is lost.
#include "log/LogEntry.h"

#include <QDialog>

class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class TReceptionLog;

class TLogEntryForm : public QDialog {
    Q_OBJECT
public:
    explicit TLogEntryForm(TReceptionLog &log, QWidget *parent = nullptr);

    // Shows the entry in the window (a new one has Id 0) with the focus on
    // the report, and raises the window.
    void ShowEntry(const TLogEntry &entry);
    // The entry the fields hold; nullopt with *reason when one does not read.
    std::optional<TLogEntry> FieldsEntry(QString *reason) const;
    qint64 EntryId() const { return m_id; }

    // ---- handlers ----
    // True when the entry was saved (the window then closes).
    bool SaveButtonClick();

    // ---- controls ----
    QDateTimeEdit *HeardEdit = nullptr;
    QLineEdit *KhzEdit = nullptr;
    QComboBox *ModeBox = nullptr;
    QComboBox *BandwidthBox = nullptr;
    QLineEdit *StationEdit = nullptr;
    QLineEdit *LanguageEdit = nullptr;
    QLineEdit *TargetEdit = nullptr;
    QLineEdit *CountryEdit = nullptr;
    QLineEdit *ReportEdit = nullptr;
    QLineEdit *RemarksEdit = nullptr;
    QPushButton *SaveButton = nullptr;
    QPushButton *CancelButton = nullptr;
    QLabel *MessageLabel = nullptr;

signals:
    void Saved(qint64 id);

private:
    void BuildControls();
    void Say(const QString &text);

    TReceptionLog &m_log;
    qint64 m_id = 0;
};
