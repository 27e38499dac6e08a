// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window "受信ログ": the reception log's entries, newest first, over
// TLogModel (rows fetched from SQLite as they are shown). A click on a
// column head sorts by it; the filter field, the band box and the two dates
// narrow the rows, and the count of those the filter takes is shown. A
// double click or Enter on a row tunes the receiver to the entry through the
// core's tuning request (the rules of a memory recall). Edit opens the entry
// window; delete asks first; the report of the selected entry goes to the
// clipboard; the rows the filter takes go out as ADIF or CSV, and ADIF and
// CSV files come in (entries already in the log are passed over).
//
// A log that is refused, read-only or fails to save says so in the window
// with its path and the reason; the window never opens a box by itself, only
// for the user's click (delete, the file dialogs).
#include <QString>
#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QTableView;
class QTimer;
class TLogEntryForm;
class TLogModel;
class TPanelCore;
class TReceptionLog;
struct TLogFilter;

class TLogForm : public QWidget {
    Q_OBJECT
public:
    // The filter field is read this long after the last key.
    static constexpr int kFilterPauseMs = 250;

    TLogForm(TReceptionLog &log, TPanelCore &core, QWidget *parent = nullptr);
    ~TLogForm() override;

    TLogModel &Model() { return *m_model; }
    // The window that edits entries (the main window's).
    void SetEntryForm(TLogEntryForm *form) { m_entryForm = form; }
    // Asks for a file: to save (an export) or to open (an import), with the
    // dialog's filter. By default a file dialog; tests put their own.
    using FileChooser = std::function<QString(QWidget *parent, bool save, const QString &filter)>;
    void SetFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }
    // The delete question; by default a Yes/No box.
    using Question = std::function<bool(const QString &text)>;
    void SetQuestion(Question ask) { m_ask = std::move(ask); }

    // Shows the window, the log read again.
    void ShowLog();

    // ---- handlers ----
    // The filters changed (the text field's after its pause).
    void FilterChange();
    QTimer *FilterTimer() const { return m_filterTimer; }
    void LogGridActivate(const QModelIndex &index);
    void EditButtonClick();
    void DeleteButtonClick();
    void CopyButtonClick();
    void ExportAdifButtonClick();
    void ExportCsvButtonClick();
    void ImportButtonClick();
    // The entries to export, to a path (the click handlers ask for it).
    void ExportTo(const QString &path, bool adif);
    void ImportFrom(const QString &path);

    // ---- controls ----
    QLineEdit *FilterEdit = nullptr;
    QComboBox *BandBox = nullptr;
    QCheckBox *FromCheck = nullptr;
    QDateEdit *FromEdit = nullptr;
    QCheckBox *ToCheck = nullptr;
    QDateEdit *ToEdit = nullptr;
    QTableView *LogGrid = nullptr;
    QLabel *CountLabel = nullptr;
    QPushButton *EditButton = nullptr;
    QPushButton *DeleteButton = nullptr;
    QPushButton *CopyButton = nullptr;
    QPushButton *ExportAdifButton = nullptr;
    QPushButton *ExportCsvButton = nullptr;
    QPushButton *ImportButton = nullptr;
    QLabel *ProblemLabel = nullptr; // the log's own trouble: path and reason
    QLabel *MessageLabel = nullptr; // the outcome of the last action

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildControls();
    TLogFilter Filter() const;
    int CurrentRow() const;
    void ShowCount();
    void ShowProblem(const QString &problem);
    void Say(const QString &text);

    TReceptionLog &m_log;
    TPanelCore &m_core;
    TLogModel *m_model = nullptr;
    TLogEntryForm *m_entryForm = nullptr;
    FileChooser m_chooseFile;
    Question m_ask;
    QTimer *m_filterTimer = nullptr;
};
