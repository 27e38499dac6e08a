// SPDX-License-Identifier: GPL-3.0-or-later
#include "schedule/ScheduleModel.h"

#include "common/Cp932.h"
#include "common/FileRead.h"
#include "common/Receiver.h"
#include "core/PanelCore.h"
#include "core/Records.h"
#include "schedule/ScheduleFolder.h"
#include "schedule/StationLabel.h"

#include "schedule/EiBiCodes.h"
#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QThreadPool>
#include <QTimer>
#include <memory>
#include <mutex>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

using eibi::TField;

namespace {

// Indexed by column number in Text and SortRows; the headings in headerData stand in the same
// order and must move with it.
constexpr std::array<TField, TScheduleModel::ColumnCount> kColumnFields{
    TField::Khz,      TField::Time,   TField::Days,    TField::Station,
    TField::Language, TField::Target, TField::Country, TField::Remarks,
};

// Both limits are themselves tunable. Tune and Setting ask this before they use a row's frequency.
bool Tunable(int32_t hertz) { return hertz >= receiver::MinFrequency && hertz <= receiver::MaxFrequency; }

QString Named(QByteArrayView code, const QString &name)
{
    // Both texts go in with one arg call, so a "%2" in the code would not be filled with the name.
    return name.isEmpty() ? QString::fromLatin1(code) : QStringLiteral("%1 = %2").arg(QString::fromLatin1(code), name);
}

// The days of a row in words.
QString DaysInWords(const eibi::TBroadcast &b, const QString &field)
{
    // The table is static and holds the untranslated texts; the macro only marks them for the
    // translation tools, and the lookup happens in the lambda below. Entry n belongs to bit n of
    // DayMask, Monday being bit 0.
    static const std::array<const char *, 7> kDays{
        QT_TRANSLATE_NOOP("TScheduleModel", "月"), QT_TRANSLATE_NOOP("TScheduleModel", "火"),
        QT_TRANSLATE_NOOP("TScheduleModel", "水"), QT_TRANSLATE_NOOP("TScheduleModel", "木"),
        QT_TRANSLATE_NOOP("TScheduleModel", "金"), QT_TRANSLATE_NOOP("TScheduleModel", "土"),
        QT_TRANSLATE_NOOP("TScheduleModel", "日")};
    const auto days = [&b] {
        QStringList names;
        // A DayMask of 0x15 has bits 0, 2 and 4 set and gives "月・水・金".
        for (int day = 0; day < 7; ++day)
            if (b.DayMask & (1u << day))
                names.append(QCoreApplication::translate("TScheduleModel", kDays[size_t(day)]));
        return names.join(QCoreApplication::translate("TScheduleModel", "・"));
    };
    switch (b.Days) {
    case eibi::TDays::Weekly:
        // 0x7F is all seven day bits, so the days need not be listed.
        return b.DayMask == 0x7F ? QCoreApplication::translate("TScheduleModel", "毎日")
                                 : QCoreApplication::translate("TScheduleModel", "毎週 %1").arg(days());
    case eibi::TDays::OnDate:
        // Date packs month and day as month * 32 + day: 409 is 12 * 32 + 25, the 25th of December.
        return QCoreApplication::translate("TScheduleModel", "%1月%2日のみ").arg(b.Date / 32).arg(b.Date % 32);
    case eibi::TDays::InMonth:
        // Week 0 stands for the last such weekday of the month, other values for the nth.
        return b.Week ? QCoreApplication::translate("TScheduleModel", "毎月第%1%2曜").arg(b.Week).arg(days())
                      : QCoreApplication::translate("TScheduleModel", "毎月最終%1曜").arg(days());
    case eibi::TDays::Irregular:
        return QCoreApplication::translate("TScheduleModel", "%1: 不定期など (時刻だけで判断)").arg(field);
    case eibi::TDays::Unknown:
        break;
    }
    return QCoreApplication::translate("TScheduleModel", "%1: 読めない曜日の書き方 (時刻だけで判断)").arg(field);
}

} // namespace

TScheduleModel::TScheduleModel(TPanelCore &core, QObject *parent)
    : QAbstractTableModel(parent), m_core(core), m_clock([] { return QDateTime::currentDateTimeUtc(); })
{
    m_pool = new QThreadPool(this);
    m_pool->setMaxThreadCount(1); // loads one after another, the last shown last
    m_minuteTimer = new QTimer(this);
    // Single shot, because each wait is worked out anew from the clock in StartMinuteTimer; a
    // fixed interval would drift away from the start of the minute.
    m_minuteTimer->setSingleShot(true);
    m_minuteTimer->setTimerType(Qt::CoarseTimer);
    connect(m_minuteTimer, &QTimer::timeout, this, &TScheduleModel::MinuteTimerTimer);
    connect(&m_core, &TPanelCore::TuningChanged, this, &TScheduleModel::FollowTuning);
    connect(&m_core.Model(TListId::ScanRanges), &TLineListModel::Changed, this, &TScheduleModel::FollowBands);
    // Needs both m_clock, set in the initialiser list, and the timer created above.
    StartMinuteTimer();
}

TScheduleModel::~TScheduleModel()
{
    // The worker uses m_reads and its mutex through this, so it has to be done before the members
    // go. Loads still queued in the pool are waited for too.
    m_pool->waitForDone();
}

// Reading, parsing and indexing: no part of it touches the model.
TScheduleModel::TRead TScheduleModel::ReadFile(const QString &path)
{
    TRead read;
    read.Path = path;
    QByteArray text;
    bool exists = false;
    FileResult result = ReadWholeFile(path, text, &exists, kImportFileLimit);
    // ReadWholeFile reports a missing file as success with exists false; for a schedule that is an
    // error, told in the system's own words.
    if (result && !exists)
        result = FileResult::failure(path, QString::fromLocal8Bit(std::strerror(ENOENT)));
    if (!result) {
        read.Error = result.message;
        return read;
    }
    try {
        // The file name supplies the season's origin, which OnAir and StartsWithin later need to
        // judge a row's days.
        read.Schedule = eibi::ReadSchedule(std::move(text), eibi::SeasonOrigin(QFileInfo(path).fileName()));
        // The index is built from the finished schedule, and the two stay a pair: they are handed
        // over together and searched together.
        read.Index = eibi::TSearchIndex(read.Schedule);
    } catch (const std::bad_alloc &) {
        read.Error = FileResult::failure(path, tr("メモリーが足りません。読み込みませんでした")).message;
        // A schedule without its index is of no use, so both are dropped whichever of them ran out
        // of memory.
        read.Schedule = {};
        read.Index = {};
    }
    return read;
}

bool TScheduleModel::Load(const QString &path)
{
    TRead read = ReadFile(path);
    // After a failure the schedule shown before stays, and only the error text changes.
    if (!read.Error.isEmpty()) {
        m_error = read.Error;
        return false;
    }
    Take(std::move(read));
    return true;
}

void TScheduleModel::LoadInBackground(const QString &path)
{
    // Counts the loads not yet handed over. It goes up here and down in TakeRead, not in the
    // worker, so it needs no lock.
    ++m_loading;
    emit LoadStarted();
    // The destructor waits for the worker, so the model outlives it. What it
    // read is handed over under the lock and used (and dropped) here.
    m_pool->start([this, path] {
        TRead read = ReadFile(path);
        {
            const std::lock_guard lock(m_readsMutex);
            m_reads.push_back(std::move(read));
        }
        // The queued call runs TakeRead on the model's own thread. One call is posted for each
        // read stored, so the queue is emptied one by one in the order loaded.
        QMetaObject::invokeMethod(this, &TScheduleModel::TakeRead, Qt::QueuedConnection);
    });
}

void TScheduleModel::TakeRead()
{
    std::optional<TRead> read;
    {
        // The lock covers just the move out of the queue; resetting the model under it would hold
        // up the worker.
        const std::lock_guard lock(m_readsMutex);
        if (m_reads.empty())
            return;
        read = std::move(m_reads.front());
        m_reads.pop_front();
    }
    // Lowered before any signal goes out, so a slot that asks sees the count without this load.
    --m_loading;
    if (!read->Error.isEmpty()) {
        m_error = read->Error;
        emit LoadFailed();
        return;
    }
    Take(std::move(*read));
}

void TScheduleModel::Take(TRead read)
{
    m_error.clear();
    m_path = read.Path;
    // A new schedule's rows are other broadcasts, even where they look alike.
    beginResetModel();
    // The old rows are indexes into the old broadcasts and would point at the wrong ones, or past
    // the end, in the new schedule.
    m_rows.clear();
    m_rowOf.clear();
    m_schedule = std::move(read.Schedule);
    m_index = std::move(read.Index);
    // Within the reset, so that Label finds the shared names of the new schedule as soon as views
    // ask again.
    CountNames();
    endResetModel();
    // At this signal the model has no rows yet; they come with the Refresh that follows.
    emit Loaded();
    Refresh();
}

// The station names of more than one broadcast on other frequencies.
void TScheduleModel::CountNames()
{
    // A name's first frequency, 0 once another was seen (no broadcast is at 0 Hz).
    QHash<QByteArrayView, int32_t> first;
    // Just a guess at the number of different names; the table grows if there are more.
    first.reserve(qsizetype(m_schedule.Broadcasts.size() / 8));
    m_sharedNames.clear();
    for (const eibi::TBroadcast &b : m_schedule.Broadcasts) {
        // The keys are views, which spares a copy for each broadcast; names found to be shared are
        // copied, as m_sharedNames outlives this function.
        const QByteArrayView name = m_schedule.Field(b, TField::Station).trimmed();
        const auto found = first.find(name);
        if (found == first.end()) {
            first.insert(name, b.Hertz);
        } else if (*found && *found != b.Hertz) {
            m_sharedNames.insert(name.toByteArray());
            *found = 0;
        }
    }
}

bool TScheduleModel::LoadNewest(const QStringList &folders)
{
    // Remembered even when no file is found or the load fails.
    m_folders = folders;
    const TScheduleChoice choice = ChooseSchedule(folders, m_clock());
    // False both when the folders hold no schedule and when the load failed; only the second sets
    // the error text.
    return !choice.Path.isEmpty() && Load(choice.Path);
}

bool TScheduleModel::LoadNewestInBackground(const QStringList &folders)
{
    m_folders = folders;
    const TScheduleChoice choice = ChooseSchedule(folders, m_clock());
    if (choice.Path.isEmpty())
        return false;
    LoadInBackground(choice.Path);
    // True means that a load was started. Whether it worked is told later by Loaded or LoadFailed.
    return true;
}

std::optional<TSeason> TScheduleModel::FileSeason() const
{
    return m_path.isEmpty() ? std::nullopt : SeasonOfName(QFileInfo(m_path).fileName());
}

bool TScheduleModel::InSeason() const
{
    const std::optional<TSeason> season = FileSeason();
    // With no file loaded, or a name that tells no season, there is nothing to be out of, so the
    // answer is true.
    return !season || SeasonCovers(*season, m_clock());
}

void TScheduleModel::SetClock(Clock clock)
{
    m_clock = std::move(clock);
    Refresh();
    // The wait already running was worked out from the old clock.
    StartMinuteTimer();
}

void TScheduleModel::MinuteTimerTimer()
{
    Refresh();
    StartMinuteTimer();
}

// The next refresh comes at the start of the next minute.
void TScheduleModel::StartMinuteTimer()
{
    const QTime now = m_clock().toUTC().time();
    // At 12:34:56.250 the wait is 60000 - 56250 + 50 = 3800 ms. The extra 50 ms put the refresh
    // just past the change of minute; should the timer still fire early, the next wait is the
    // short rest of that minute.
    m_minuteTimer->start(60'000 - (now.second() * 1000 + now.msec()) + 50);
}

void TScheduleModel::Refresh()
{
    // The moment and both limits are worked out once, so all rows are judged by the same time and
    // tuning and the loop does not repeat the lookups.
    const eibi::TMoment moment = eibi::Moment(m_clock());
    const auto band = BandLimits();
    const auto dial = DialLimits();
    std::vector<int> rows;
    int onAir = 0;
    const auto &all = m_schedule.Broadcasts;
    for (size_t i = 0; i < all.size(); ++i) {
        const bool now = eibi::OnAir(all[i], moment, m_schedule.SeasonOrigin);
        // Counted before the filters, so it is the number on air in the whole schedule, not among
        // the rows shown.
        onAir += now;
        if (Wanted(i, now, moment, band, dial))
            rows.push_back(int(i));
    }
    // Rows were collected in the file's order, which the stable sort relies on for ties.
    SortRows(rows);
    m_onAirCount = onAir;
    // The model is reset only when the rows differ. A reset makes views lose their selection,
    // which would otherwise happen each minute.
    if (rows != m_rows) {
        beginResetModel();
        m_rows = std::move(rows);
        // The way back from broadcast to row, with -1 for a broadcast that is not shown. It must
        // be rebuilt whenever m_rows changes.
        m_rowOf.assign(all.size(), -1);
        for (size_t row = 0; row < m_rows.size(); ++row)
            m_rowOf[size_t(m_rows[row])] = int(row);
        endResetModel();
    }
    // Sent even when the rows are the same, as the on-air count may have changed.
    emit Refreshed();
}

bool TScheduleModel::Wanted(size_t index, bool onAir, const eibi::TMoment &moment,
                            std::optional<std::pair<int32_t, int32_t>> band,
                            std::optional<std::pair<int32_t, int32_t>> dial) const
{
    const eibi::TBroadcast &b = m_schedule.Broadcasts[index];
    const auto within = [&b](const std::optional<std::pair<int32_t, int32_t>> &limits) {
        // No limits means no restriction. Both ends belong to the range, and a pair whose second
        // is below its first, as BandLimits gives for a lost range, matches nothing.
        return !limits || (b.Hertz >= limits->first && b.Hertz <= limits->second);
    };
    if (!within(band) || !within(dial))
        return false;
    switch (m_when) {
    case TWhen::Now:
        if (!onAir)
            return false;
        break;
    case TWhen::NextHour:
        // Broadcasts already on air are kept too, so this choice shows the rows of Now and those
        // about to start.
        if (!onAir && !eibi::StartsWithin(b, moment, kNextMinutes, m_schedule.SeasonOrigin))
            return false;
        break;
    case TWhen::AnyTime:
        break;
    }
    // The text search comes last, for rows that passed the cheaper tests.
    return m_query.IsEmpty() || m_index.Holds(m_schedule, index, m_query);
}

// The file's order, or the chosen column's; rows alike keep the file's order.
void TScheduleModel::SortRows(std::vector<int> &rows) const
{
    // A column outside the table, such as the -1 Qt uses for none, leaves the file's order.
    if (m_sortColumn < 0 || m_sortColumn >= ColumnCount)
        return;
    const auto &all = m_schedule.Broadcasts;
    const TField field = kColumnFields[size_t(m_sortColumn)];
    const auto less = [&](int a, int b) {
        const eibi::TBroadcast &x = all[size_t(a)];
        const eibi::TBroadcast &y = all[size_t(b)];
        // Frequency and time compare as numbers: as text "10000" would come before "9500". Rows
        // that start together go by their end.
        switch (m_sortColumn) {
        case Khz:
            return x.Hertz < y.Hertz;
        case Time:
            return std::pair(x.StartMinute, x.EndMinute) < std::pair(y.StartMinute, y.EndMinute);
        default:
            return m_schedule.Field(x, field).trimmed().compare(m_schedule.Field(y, field).trimmed(),
                                                                Qt::CaseInsensitive) < 0;
        }
    };
    // Descending order swaps the arguments instead of reversing the result or negating less: equal
    // rows then keep the file's order, and the comparison stays a valid strict ordering.
    if (m_sortOrder == Qt::AscendingOrder)
        std::stable_sort(rows.begin(), rows.end(), less);
    else
        std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) { return less(b, a); });
}

void TScheduleModel::sort(int column, Qt::SortOrder order)
{
    if (column == m_sortColumn && order == m_sortOrder)
        return;
    // Stored before sorting because SortRows reads them; later refreshes sort by them too.
    m_sortColumn = column;
    m_sortOrder = order;
    emit layoutAboutToBeChanged();
    std::vector<int> rows = m_rows;
    std::sort(rows.begin(), rows.end()); // the file's order first, so ties keep it
    SortRows(rows);
    // Selections and the current row are persistent indexes and must follow their broadcasts.
    // Their rows are turned into broadcasts while m_rows still has the old order, and below back
    // into rows through the new m_rowOf.
    const QModelIndexList before = persistentIndexList();
    QList<int> broadcasts;
    for (const QModelIndex &index : before)
        broadcasts.append(m_rows[size_t(index.row())]);
    m_rows = std::move(rows);
    // Sorting keeps the same set of broadcasts, so writing their entries anew is enough; those not
    // shown keep their -1.
    for (size_t row = 0; row < m_rows.size(); ++row)
        m_rowOf[size_t(m_rows[row])] = int(row);
    QModelIndexList after;
    for (qsizetype i = 0; i < before.size(); ++i)
        after.append(index(m_rowOf[size_t(broadcasts[i])], before[i].column()));
    changePersistentIndexList(before, after);
    emit layoutChanged();
}

std::optional<std::pair<int32_t, int32_t>> TScheduleModel::BandLimits() const
{
    if (m_band.isEmpty())
        return std::nullopt;
    // Looked up by name each time, so the filter survives ranges being moved or edited.
    const int row = m_core.ScanRanges().findName(m_band);
    if (row < 0)
        return std::pair(0, -1); // a range that has gone holds nothing
    const TBandScanRange range = ReadBandScanRange(m_core.ScanRanges().value(row));
    // A range may be stored with its start above its stop; the limits must rise for the test in
    // Wanted.
    return std::pair(std::min(range.Start, range.Stop), std::max(range.Start, range.Stop));
}

std::optional<std::pair<int32_t, int32_t>> TScheduleModel::DialLimits() const
{
    if (!m_atDial)
        return std::nullopt;
    const PanelTuning &tuning = m_core.Tuning();
    // A bandwidth code outside the table counts as 0 Hz, which leaves kDialMarginHz alone as the
    // margin.
    const int bandwidth = tuning.Bandwidth >= 0 && tuning.Bandwidth < receiver::BandwidthCount
                              ? receiver::BandwidthHz[size_t(tuning.Bandwidth)]
                              : 0;
    // Half the bandwidth on either side of the dial: 6000 Hz gives 3000 Hz plus kDialMarginHz each
    // way.
    const int32_t margin = bandwidth / 2 + kDialMarginHz;
    return std::pair(tuning.Frequency - margin, tuning.Frequency + margin);
}

void TScheduleModel::FollowTuning()
{
    // Tuning matters to the rows only while the dial filter is on; otherwise going through the
    // whole schedule at each step would be wasted.
    if (m_atDial)
        Refresh();
}

void TScheduleModel::FollowBands()
{
    // Sent whether or not a band is chosen, since the list of names may have changed.
    emit BandsChanged();
    if (!m_band.isEmpty())
        Refresh();
}

void TScheduleModel::SetTextFilter(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    // The text is parsed once here, and Wanted uses the result for every row.
    m_query = eibi::ReadQuery(text);
    Refresh();
}

void TScheduleModel::SetWhen(TWhen when)
{
    if (when == m_when)
        return;
    m_when = when;
    Refresh();
}

void TScheduleModel::SetBand(const QByteArray &rangeName)
{
    if (rangeName == m_band)
        return;
    m_band = rangeName;
    Refresh();
}

void TScheduleModel::SetAtDial(bool on)
{
    if (on == m_atDial)
        return;
    m_atDial = on;
    Refresh();
}

QList<QByteArray> TScheduleModel::BandNames() const
{
    QList<QByteArray> names;
    for (const QByteArray &line : m_core.ScanRanges().lines())
        names.append(LineList::nameOf(line));
    return names;
}

QString TScheduleModel::FilterName() const
{
    // The band, the search text and the dial frequency are joined by blanks. MakeGroup uses the
    // result as the new group's name.
    QStringList parts;
    if (!m_band.isEmpty())
        parts.append(cp932::toUnicode(m_band));
    if (!m_text.trimmed().isEmpty())
        parts.append(m_text.trimmed());
    // 9595000 Hz becomes "9595.0kHz".
    if (m_atDial)
        parts.append(QStringLiteral("%1kHz").arg(m_core.Frequency() / 1000.0, 0, 'f', 1));
    if (parts.isEmpty() && m_when != TWhen::AnyTime)
        parts.append(m_clock().toUTC().toString(QStringLiteral("HHmm 'UTC'")));
    if (parts.isEmpty())
        parts.append(QFileInfo(m_path).completeBaseName());
    return parts.join(u' ');
}

const eibi::TBroadcast &TScheduleModel::Broadcast(int row) const
{
    // Goes from row to broadcast index to broadcast. The row is not checked here, so callers, and
    // those of Text, Label and Setting, must pass one below rowCount().
    return m_schedule.Broadcasts[size_t(m_rows[size_t(row)])];
}

int TScheduleModel::RowOfBroadcast(int index) const
{
    // m_rowOf is empty after a load until rows are first shown, so the bound is checked against
    // its own size and not the schedule's.
    return index >= 0 && size_t(index) < m_rowOf.size() ? m_rowOf[size_t(index)] : -1;
}

QList<int> TScheduleModel::AllRows() const
{
    QList<int> rows;
    for (int row = 0; row < rowCount(); ++row)
        rows.append(row);
    return rows;
}

QString TScheduleModel::Legend(int row) const
{
    if (row < 0 || row >= rowCount())
        return {};
    const eibi::TBroadcast &b = Broadcast(row);
    QStringList parts;
    QStringList languages;
    // The language field can hold several codes; the empty pieces of the split are passed over.
    for (const QByteArrayView code : eibi::SplitCodes(m_schedule.Field(b, TField::Language)))
        if (!code.trimmed().isEmpty())
            languages.append(Named(code.trimmed(), eibi::LanguageName(code)));
    if (!languages.isEmpty())
        parts.append(tr("言語 %1").arg(languages.join(QStringLiteral(", "))));
    if (const QByteArrayView country = m_schedule.Field(b, TField::Country).trimmed(); !country.isEmpty())
        parts.append(tr("国 %1").arg(Named(country, eibi::CountryName(country))));
    if (const QByteArrayView target = m_schedule.Field(b, TField::Target).trimmed(); !target.isEmpty())
        parts.append(tr("対象地域 %1").arg(Named(target, eibi::TargetName(target))));
    parts.append(tr("曜日 %1").arg(DaysInWords(b, Text(row, Days))));
    const QString remarks = Text(row, Remarks);
    if (remarks.startsWith(u'/')) {
        // The code between the slash and the first hyphen names the country relayed from: "/ABC-x"
        // gives "ABC", and without a hyphen all the rest is taken. A code without a known name is
        // shown as it is.
        const QByteArray relay = remarks.mid(1).section(u'-', 0, 0).toLatin1();
        parts.append(tr("送信所 %1 (%2 からの中継)").arg(remarks, eibi::CountryName(relay).isEmpty()
                                                                     ? QString::fromLatin1(relay)
                                                                     : eibi::CountryName(relay)));
    } else if (!remarks.isEmpty()) {
        parts.append(tr("送信所 %1").arg(remarks));
    }
    switch (b.Mark) {
    case eibi::TMark::Drm:
        parts.append(tr("DRM: この受信機では受信できません"));
        break;
    case eibi::TMark::Broadcast:
        break;
    default:
        // ModeOf gives no value for Drm alone, which has its own case above, so it can be
        // dereferenced here.
        parts.append(tr("モード %1").arg(QString::fromLatin1(receiver::ModeNames[size_t(ModeOf(b.Mark)->first)])));
        break;
    }
    return parts.join(QStringLiteral(" · "));
}

QString TScheduleModel::Text(int row, TColumn column) const
{
    return m_schedule.FieldText(Broadcast(row), kColumnFields[size_t(column)]);
}

TScheduleModel::TTune TScheduleModel::Tune(int row)
{
    if (row < 0 || row >= rowCount())
        return TTune::Unframable;
    const int32_t hertz = Broadcast(row).Hertz;
    // The mode is asked before the range, so a DRM row is told as not receivable whatever its
    // frequency.
    const std::optional<std::pair<int, int>> mode = ModeOf(Broadcast(row).Mark);
    if (!mode)
        return TTune::NotReceivable;
    if (!Tunable(hertz))
        return TTune::OutOfRange;
    switch (m_core.RequestTuning({hertz, mode->first, mode->second})) {
    case TPanelCore::TRequestResult::Sent:
        return TTune::Sent;
    case TPanelCore::TRequestResult::Taken:
        return TTune::Taken;
    case TPanelCore::TRequestResult::NotConnected:
        return TTune::NotConnected;
    case TPanelCore::TRequestResult::Stalled:
        return TTune::Stalled;
    case TPanelCore::TRequestResult::Unframable:
        break;
    }
    return TTune::Unframable;
}

std::optional<std::pair<int, int>> TScheduleModel::ModeOf(eibi::TMark mark)
{
    switch (mark) {
    case eibi::TMark::Broadcast:
        // An ordinary broadcast leaves the switch for the default mode and bandwidth below it.
        break;
    case eibi::TMark::Cw:
        return std::pair(2, 1); // CW, 1 kHz
    case eibi::TMark::Rtty:
        return std::pair(4, 1); // FSK, 1 kHz
    case eibi::TMark::Usb:
        return std::pair(receiver::ModeUsb, 2); // 3 kHz
    case eibi::TMark::Lsb:
        return std::pair(receiver::ModeLsb, 2);
    case eibi::TMark::Fax:
        return std::pair(5, 2); // FAX, 3 kHz
    case eibi::TMark::Drm:
        // No value means that the receiver cannot take this kind of signal; Tune, Setting,
        // AddToMemories and MakeGroup all rely on that.
        return std::nullopt;
    }
    return std::pair(kTuneMode, kTuneBandwidth);
}

// The station's name, with the kHz where other broadcasts of the schedule on
// other frequencies have the name too; the kHz for a row without a name.
QByteArray TScheduleModel::Label(int row) const
{
    const QString station = Text(row, Station);
    if (station.isEmpty())
        return ShiftJisLabel(Text(row, Khz));
    // Trimmed as in CountNames, which filled the set; untrimmed, a padded name would not be found
    // and two memories could get one label.
    if (m_sharedNames.contains(m_schedule.Field(Broadcast(row), TField::Station).trimmed().toByteArray()))
        return ShiftJisLabel(station + u' ' + Text(row, Khz));
    return ShiftJisLabel(station);
}

// The row's memory setting: frequency, width and mode; nullopt for a row the
// receiver cannot take.
std::optional<QByteArray> TScheduleModel::Setting(int row) const
{
    const eibi::TBroadcast &b = Broadcast(row);
    const std::optional<std::pair<int, int>> mode = ModeOf(b.Mark);
    if (!mode || !Tunable(b.Hertz))
        return std::nullopt;
    // The bandwidth goes before the mode here, while the pair holds the mode first; swapped codes
    // would still compile.
    return WriteChannelSetting(b.Hertz, mode->second, mode->first);
}

TScheduleModel::TAdded TScheduleModel::AddToMemories(const QList<int> &rows)
{
    TAdded added;
    // The question's box runs the event loop: the rows are read first.
    QList<std::pair<QByteArray, std::optional<QByteArray>>> wanted;
    for (const int row : rows) {
        // Row numbers outside the table are passed over and not counted.
        if (row < 0 || row >= rowCount())
            continue;
        if (!ModeOf(Broadcast(row).Mark))
            ++added.NotReceivable;
        else
            wanted.append({Label(row), Setting(row)});
    }
    QList<std::pair<QByteArray, QByteArray>> storable;
    for (const auto &[label, setting] : wanted) {
        // DRM rows were sorted out above, so a missing setting now means a frequency the receiver
        // cannot tune.
        if (setting)
            storable.append({label, *setting});
        else
            ++added.OutOfRange;
    }
    // One insertion for all the new memories.
    for (const TPanelCore::TMemoryWrite result : m_core.MemoryStoreAll(storable)) {
        switch (result) {
        case TPanelCore::TMemoryWrite::Added:
            ++added.Added;
            break;
        case TPanelCore::TMemoryWrite::Overwritten:
            ++added.Overwritten;
            break;
        // Whatever is neither added nor overwritten counts as kept: the list was not changed for
        // that row.
        default:
            ++added.Kept;
            break;
        }
    }
    return added;
}

std::optional<int> TScheduleModel::MakeGroup(const QList<int> &rows, int *outOfRange)
{
    QByteArrayList entries;
    int skipped = 0;
    // Found once, before the loop, as all entries carry it. Without a free number the loop still
    // runs, to count the rows out of range.
    const std::optional<int> number = FreeGroupNumber();
    for (const int row : rows) {
        if (row < 0 || row >= rowCount())
            continue;
        // Not counted as out of range, unlike the rows skipped below.
        if (!ModeOf(Broadcast(row).Mark))
            continue; // DRM: not receivable
        const std::optional<QByteArray> setting = Setting(row);
        if (!setting)
            ++skipped;
        else if (const auto entry = number ? WriteMemoryScanEntry(Label(row), *setting, *number, true) : std::nullopt)
            entries.append(*entry);
    }
    // Written before the early returns, so the caller gets the count even when no group is made.
    if (outOfRange)
        *outOfRange = skipped;
    // A group is not made for nothing: at least one entry is needed.
    if (!number || entries.isEmpty())
        return std::nullopt;
    const std::optional<QByteArray> group = WriteGroupRow(*number, ShiftJisLabel(FilterName()));
    if (!group)
        return std::nullopt;
    // The entries first: the group appears with all of them in it.
    m_core.AppendLines(TListId::MemoryScanEntries, entries);
    m_core.AppendLine(TListId::Groups, *group);
    return number;
}

// The number after the highest group's; the lowest one no group has when
// that is past 999; none when every number is taken.
std::optional<int> TScheduleModel::FreeGroupNumber() const
{
    QSet<int> taken;
    for (const QByteArray &group : m_core.Groups().lines())
        taken.insert(GroupRowNumber(group));
    const int highest = taken.isEmpty() ? 0 : *std::max_element(taken.begin(), taken.end());
    // Groups 1, 2 and 5 give 6, leaving the gap. With 1, 2 and 999 the search below finds 3. The
    // max makes a list with nothing but negative numbers start at 1.
    if (highest < MaxGroupNumber)
        return std::max(highest, 0) + 1;
    for (int number = 1; number <= MaxGroupNumber; ++number)
        if (!taken.contains(number))
            return number;
    return std::nullopt;
}

int TScheduleModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and the cells of a table have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int TScheduleModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TScheduleModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= ColumnCount)
        return {};
    if (role == Qt::DisplayRole)
        return Text(index.row(), TColumn(index.column()));
    if (role == Qt::TextAlignmentRole && index.column() == Khz)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    const eibi::TBroadcast &b = Broadcast(index.row());
    // DRM comes first: on such a row the whole row shows this hint, even in a days column that
    // could not be read.
    if (role == Qt::ToolTipRole && b.Mark == eibi::TMark::Drm)
        return tr("DRM: この受信機では受信できません");
    if (role == Qt::ToolTipRole && index.column() == Days && b.Days == eibi::TDays::Unknown)
        return tr("読めない曜日の書き方です。時刻だけで判断しています");
    return {};
}

QVariant TScheduleModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Filled at each call, so tr uses the translation installed at that time.
    const std::array<QString, ColumnCount> kHeaders{
        QStringLiteral("kHz"), tr("時刻(UTC)"), tr("曜日"), tr("放送局"),
        tr("言語"),            tr("対象地域"),  tr("国"),   tr("送信所・備考"),
    };
    // The row headings at the side are left to the base class, which numbers them from 1.
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    return kHeaders[size_t(section)];
}
