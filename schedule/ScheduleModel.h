// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// TScheduleModel: the broadcasts of a schedule as a table, beside the panel
// core: those on the air now, those on the air now or within the next hour,
// or all of them. It reads the core's tuning (the "at the dial"
// filter follows every change the core tells: the knob, rigctld clients,
// scans) and its scan ranges (the band filter), tunes through the core's
// tuning request (SET mode and the connection rules hold) and adds memories
// and memory-scan groups through the core's list operations.
//
// A row is on the air at the clock's time (UTC, the days and dates applied;
// or begins within the hour, or any time, as chosen), within the band's scan
// range when a band is chosen, within half the panel's bandwidth plus 2.5
// kHz of the dial when "at the dial" is on, and holds the search text
// (ScheduleSearch.h). Refresh works the rows out again (the model is reset
// only when they changed), in the order of the column chosen to sort by;
// the minute timer calls it at the start of every minute.
//
// A row tunes in the mode its marks give (CW, FSK for RTTY, USB, LSB, FAX;
// DSB for a broadcast) at the width that mode wants; a DRM row is not
// receivable and is neither tuned nor stored.
#include "core/PanelLists.h"
#include "schedule/EiBiSchedule.h"
#include "schedule/ScheduleSearch.h"
#include "schedule/Season.h"

#include <QAbstractTableModel>
#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

class QThreadPool;
class QTimer;
class TPanelCore;

class TScheduleModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum TColumn { Khz, Time, Days, Station, Language, Target, Country, Remarks, ColumnCount };
    static constexpr int kDialMarginHz = 2500;
    static constexpr int kTuneMode = 3;      // DSB, for a broadcast
    static constexpr int kTuneBandwidth = 3; // 6 kHz
    static constexpr int kNextMinutes = 60;
    enum class TWhen { Now, NextHour, AnyTime };
    // The receiver's mode and bandwidth codes for a row's mark; nullopt for DRM.
    static std::optional<std::pair<int, int>> ModeOf(eibi::TMark mark);

    explicit TScheduleModel(TPanelCore &core, QObject *parent = nullptr);
    ~TScheduleModel() override;

    // ---- the schedule ----
    // False, schedule unchanged, when the file cannot be read (LoadError).
    bool Load(const QString &path);
    // Reads and indexes the file on a worker thread, then shows it (Loaded)
    // or says why not (LoadFailed); the window stays responsive meanwhile.
    void LoadInBackground(const QString &path);
    bool Loading() const { return m_loading > 0; }
    // Loads the sked-*.csv of the folders that suits the clock's moment
    // (ChooseSchedule); false when there is none. The folders are kept, for
    // the window to say where a file goes.
    bool LoadNewest(const QStringList &folders);
    // The same on a worker thread; true when a file was found to load.
    bool LoadNewestInBackground(const QStringList &folders);
    const QStringList &Folders() const { return m_folders; }
    void SetFolders(const QStringList &folders) { m_folders = folders; }
    const QString &FilePath() const { return m_path; }
    // The season the file's name gives, and whether it covers the clock's
    // moment (true for a file whose name gives none).
    std::optional<TSeason> FileSeason() const;
    bool InSeason() const;
    QDateTime Now() const { return m_clock(); }
    const QString &LoadError() const { return m_error; }
    const eibi::TSchedule &Schedule() const { return m_schedule; }

    // ---- time ----
    using Clock = std::function<QDateTime()>;
    void SetClock(Clock clock);
    QTimer *MinuteTimer() const { return m_minuteTimer; }
    // The minute timer ran out: refresh and wait for the next minute.
    void MinuteTimerTimer();
    void Refresh();

    // ---- filters ----
    void SetTextFilter(const QString &text);
    void SetWhen(TWhen when);
    TWhen When() const { return m_when; }
    const QString &TextFilter() const { return m_text; }
    // A scan range by name; empty for all bands.
    void SetBand(const QByteArray &rangeName);
    const QByteArray &Band() const { return m_band; }
    void SetAtDial(bool on);
    bool AtDial() const { return m_atDial; }
    // The scan ranges' names, the bands to choose from.
    QList<QByteArray> BandNames() const;
    // The filters in words: the band, the text and the dial, else the time.
    QString FilterName() const;

    // ---- rows ----
    const eibi::TBroadcast &Broadcast(int row) const;
    // The broadcast of a row as an index into the schedule, and back (-1: a
    // broadcast not shown now), so a view keeps its selection over a refresh.
    int BroadcastIndex(int row) const { return m_rows[size_t(row)]; }
    int RowOfBroadcast(int index) const;
    QString Text(int row, TColumn column) const;
    // The broadcasts of the whole schedule on the air at the last refresh.
    int OnAirCount() const { return m_onAirCount; }
    // The codes of the row in words: language, country, target, days, site.
    QString Legend(int row) const;

    enum class TTune { Sent, Taken, NotConnected, Unframable, Stalled, OutOfRange, NotReceivable };
    // Tunes the receiver to the row in its mode; a row outside the
    // receiver's range, or a DRM row, sends nothing.
    TTune Tune(int row);

    struct TAdded {
        int Added = 0;
        int Overwritten = 0;
        int Kept = 0;       // the user said No, or the label cannot be stored
        int OutOfRange = 0; // rows the receiver cannot tune
        int NotReceivable = 0; // DRM rows
    };
    // Each row as a memory: the station's label (with the kHz where two
    // rows of the schedule share the name), its frequency and mode.
    TAdded AddToMemories(const QList<int> &rows);
    // A new memory-scan group named after the filters with one checked entry
    // a row, numbered after the highest group (past 999, the lowest free
    // number); the group's number, or nullopt when no number is left or no
    // row can be tuned. outOfRange: the rows the receiver cannot tune.
    std::optional<int> MakeGroup(const QList<int> &rows, int *outOfRange = nullptr);
    // Whether a group number is left for MakeGroup.
    bool FreeGroupLeft() const { return FreeGroupNumber().has_value(); }
    // Every row shown, for a group made with none selected.
    QList<int> AllRows() const;

    // ---- QAbstractTableModel ----
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    int SortColumn() const { return m_sortColumn; }
    Qt::SortOrder SortOrder() const { return m_sortOrder; }

signals:
    // A schedule was loaded (the file's name and counts changed).
    void Loaded();
    // The rows were worked out again.
    void Refreshed();
    // The scan ranges changed: the bands to choose from.
    void BandsChanged();
    // A background load began, or failed (LoadError says why).
    void LoadStarted();
    void LoadFailed();

private:
    struct TRead {
        QString Path;
        QString Error;
        eibi::TSchedule Schedule;
        eibi::TSearchIndex Index;
    };
    static TRead ReadFile(const QString &path);
    void TakeRead();
    void Take(TRead read);
    void SortRows(std::vector<int> &rows) const;
    void CountNames();
    bool Wanted(size_t index, bool onAir, const eibi::TMoment &moment,
                std::optional<std::pair<int32_t, int32_t>> band,
                std::optional<std::pair<int32_t, int32_t>> dial) const;
    std::optional<std::pair<int32_t, int32_t>> BandLimits() const;
    std::optional<std::pair<int32_t, int32_t>> DialLimits() const;
    QByteArray Label(int row) const;
    std::optional<QByteArray> Setting(int row) const;
    std::optional<int> FreeGroupNumber() const;
    void FollowTuning();
    void FollowBands();
    void StartMinuteTimer();

    TPanelCore &m_core;
    eibi::TSchedule m_schedule;
    eibi::TSearchIndex m_index;
    QSet<QByteArray> m_sharedNames; // station names more than one broadcast has
    int m_loading = 0;
    QThreadPool *m_pool = nullptr;
    std::mutex m_readsMutex;
    std::deque<TRead> m_reads; // read on the worker, not yet taken
    QString m_path;
    QStringList m_folders;
    QString m_error;
    std::vector<int> m_rows;  // broadcasts shown, by index
    std::vector<int> m_rowOf; // and back, -1 for one not shown
    int m_onAirCount = 0;
    Clock m_clock;
    QTimer *m_minuteTimer = nullptr;
    QString m_text;
    eibi::TQuery m_query;
    TWhen m_when = TWhen::Now;
    int m_sortColumn = -1; // the file's order
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    QByteArray m_band;
    bool m_atDial = false;
};
