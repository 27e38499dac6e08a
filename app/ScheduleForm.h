// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window "放送スケジュール": a thin shell over TScheduleModel. A filter
// field, a band box (the scan ranges by name), "at the dial", a button that
// opens another file and the file's name with the broadcasts read and
// skipped; the table of the broadcasts on the air now; a double click or
// Enter on a row tunes there, and the selected rows go to the memories or
// become a memory-scan group. The selection stays on its broadcasts while
// the rows change under it (a new minute, the dial moving).
#include "app/ScheduleSettings.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QTableView;
class QUrl;
class TBackgroundSaver;
class QTimer;
class TScheduleModel;

class TScheduleForm : public QWidget {
    Q_OBJECT
public:
    static const QString kTitle;
    static const QString kOutOfRange;
    static const QString kNotConnected;
    static QString NotReceivableText();
    static const QString kNoSchedule;
    static const QString kPublishedAt;

    explicit TScheduleForm(TScheduleModel &model, QWidget *parent = nullptr);
    ~TScheduleForm() override;

    TScheduleModel &Model() { return m_model; }
    // Asks for the file to open; by default a file dialog. Tests put their own.
    using FileChooser = std::function<QString(QWidget *parent)>;
    void SetFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }
    // Opens a link of the window (a folder, the lists' site); by default the
    // desktop's handler. Tests put their own.
    using LinkOpener = std::function<void(const QUrl &url)>;
    void SetLinkOpener(LinkOpener opener) { m_openLink = std::move(opener); }
    // Shows the window with the rows of the moment, out of the task bar too
    // when it was minimized. A window that opens goes beside the given one
    // (widgets/WindowPlacement.h).
    void ShowSchedule(const QWidget *beside = nullptr);

    // Reads the window's kept state from the file and applies it (place and
    // size, search, time choice, band, "at the dial", sort); from then on
    // every change is saved there within a second, and at once on closing.
    void UseSettingsFile(const QString &path);
    const TScheduleSettings &Settings() const { return m_settings; }
    QTimer *SettingsTimer() const { return m_settingsTimer; }
    // Saves a change still waiting, and waits until it is on disk.
    void FlushSettings();

    // ---- handlers ----
    void OpenButtonClick();
    // Reads the file on a worker thread; the rows follow when it is read.
    void OpenFile(const QString &path);
    void ScheduleGridActivate(const QModelIndex &index);
    void AddButtonClick();
    void GroupButtonClick();
    // The current row to the reception log (LogRequested).
    void LogButtonClick();
    void BandBoxSelect(int index);
    void FillBandBox();
    void FileLabelLinkActivated(const QString &link);
    void WhenBoxSelect(int index);
    void ClockTimerTimer();
    void ShowLegend();
    void ModelLoaded();
    void ModelLoadFailed();

    // ---- controls ----
    QLineEdit *FilterEdit = nullptr;
    QComboBox *BandBox = nullptr;
    QComboBox *WhenBox = nullptr; // on the air now, within the hour, any time
    QCheckBox *DialCheck = nullptr;
    QPushButton *OpenButton = nullptr;
    QLabel *FileLabel = nullptr;
    QLabel *ClockLabel = nullptr; // UTC with weekday and date, the count on the air, local time
    QLabel *LegendLabel = nullptr; // the codes of the current row in words
    QTableView *ScheduleGrid = nullptr;
    QPushButton *AddButton = nullptr;
    QPushButton *GroupButton = nullptr;
    QPushButton *LogButton = nullptr;
    QLabel *MessageLabel = nullptr;
    QTimer *ClockTimer = nullptr;

signals:
    // A row is to be written in the reception log.
    void LogRequested(int row);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void BuildControls();
    void KeepSelection();
    void RestoreSelection();
    void ShowFile();
    QString NoScheduleText() const;
    QList<int> SelectedRows() const;
    void Say(const QString &text);
    void ApplySettings();
    void NoteSettings();
    void SaveSettings();

    TScheduleModel &m_model;
    FileChooser m_chooseFile;
    LinkOpener m_openLink;
    QString m_settingsPath;
    TScheduleSettings m_settings;
    bool m_applying = false;
    QTimer *m_settingsTimer = nullptr;
    std::unique_ptr<TBackgroundSaver> m_saver;
    // The broadcasts selected and current while the rows are worked out again.
    QList<int> m_keptSelection;
    int m_keptCurrent = -1;
};
