// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// TScheduleModel: the broadcasts of a schedule that are on the air now, as a
// table, beside the panel core. It reads the core's tuning (the "at the dial"
// filter follows every change the core tells: the knob, rigctld clients,
// scans) and its scan ranges (the band filter), tunes through the core's
// tuning request (SET mode and the connection rules hold) and adds memories
// and memory-scan groups through the core's list operations.
//
// A row is on the air at the clock's time (UTC, the days and dates applied),
// within the band's scan range when a band is chosen, within half the
// panel's bandwidth plus 2.5 kHz of the dial when "at the dial" is on, and
// holds the filter text (station, language, target or country, ignoring
// case). Refresh works the rows out again (the model is reset only when they
// changed); the minute timer calls it at the start of every minute.
#include "core/PanelLists.h"
#include "schedule/EiBiSchedule.h"
#include "schedule/Season.h"

#include <QAbstractTableModel>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class QTimer;
class TPanelCore;

class TScheduleModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum TColumn { Khz, Time, Days, Station, Language, Target, Country, ColumnCount };
    static constexpr int kDialMarginHz = 2500;
    static constexpr int kTuneMode = 3;      // DSB
    static constexpr int kTuneBandwidth = 3; // 6 kHz

    explicit TScheduleModel(TPanelCore &core, QObject *parent = nullptr);
    ~TScheduleModel() override;

    // ---- the schedule ----
    // False, schedule unchanged, when the file cannot be read (LoadError).
    bool Load(const QString &path);
    // Loads the sked-*.csv of the folders that suits the clock's moment
    // (ChooseSchedule); false when there is none. The folders are kept, for
    // the window to say where a file goes.
    bool LoadNewest(const QStringList &folders);
    const QStringList &Folders() const { return m_folders; }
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

    enum class TTune { Sent, Taken, NotConnected, Unframable, Stalled, OutOfRange };
    // Tunes the receiver to the row (DSB, 6 kHz); a row outside the
    // receiver's range sends nothing.
    TTune Tune(int row);

    struct TAdded {
        int Added = 0;
        int Overwritten = 0;
        int Kept = 0;       // the user said No, or the label cannot be stored
        int OutOfRange = 0; // rows the receiver cannot tune
    };
    // Each row as a memory: the station's label, its frequency, DSB, 6 kHz.
    TAdded AddToMemories(const QList<int> &rows);
    // A new memory-scan group named after the filters with one checked entry
    // a row, numbered after the highest group (past 999, the lowest free
    // number); the group's number, or nullopt when no number is left or no
    // row can be tuned. outOfRange: the rows the receiver cannot tune.
    std::optional<int> MakeGroup(const QList<int> &rows, int *outOfRange = nullptr);

    // ---- QAbstractTableModel ----
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    // A schedule was loaded (the file's name and counts changed).
    void Loaded();
    // The rows were worked out again.
    void Refreshed();
    // The scan ranges changed: the bands to choose from.
    void BandsChanged();

private:
    bool Wanted(const eibi::TBroadcast &b, const eibi::TMoment &moment, std::optional<std::pair<int32_t, int32_t>> band,
                std::optional<std::pair<int32_t, int32_t>> dial) const;
    bool HoldsText(const eibi::TBroadcast &b) const;
    std::optional<std::pair<int32_t, int32_t>> BandLimits() const;
    std::optional<std::pair<int32_t, int32_t>> DialLimits() const;
    QByteArray Label(int row) const;
    std::optional<int> FreeGroupNumber() const;
    void FollowTuning();
    void FollowBands();
    void StartMinuteTimer();

    TPanelCore &m_core;
    eibi::TSchedule m_schedule;
    QString m_path;
    QStringList m_folders;
    QString m_error;
    std::vector<int> m_rows; // broadcasts on the air, by index
    Clock m_clock;
    QTimer *m_minuteTimer = nullptr;
    QString m_text;
    QByteArray m_band;
    bool m_atDial = false;
};
