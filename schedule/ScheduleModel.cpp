// SPDX-License-Identifier: GPL-3.0-or-later
#include "schedule/ScheduleModel.h"

#include "common/Cp932.h"
#include "common/FileRead.h"
#include "common/Receiver.h"
#include "core/PanelCore.h"
#include "core/Records.h"
#include "schedule/ScheduleFolder.h"
#include "schedule/StationLabel.h"

#include <QFileInfo>
#include <QSet>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

using eibi::TField;

namespace {

constexpr std::array<TField, TScheduleModel::ColumnCount> kColumnFields{
    TField::Khz, TField::Time, TField::Days, TField::Station, TField::Language, TField::Target, TField::Country,
};

bool Tunable(int32_t hertz) { return hertz >= receiver::MinFrequency && hertz <= receiver::MaxFrequency; }

std::optional<QByteArray> TuneSetting(int32_t hertz)
{
    if (!Tunable(hertz))
        return std::nullopt;
    return WriteChannelSetting(hertz, TScheduleModel::kTuneBandwidth, TScheduleModel::kTuneMode);
}

} // namespace

TScheduleModel::TScheduleModel(TPanelCore &core, QObject *parent)
    : QAbstractTableModel(parent), m_core(core), m_clock([] { return QDateTime::currentDateTimeUtc(); })
{
    m_minuteTimer = new QTimer(this);
    m_minuteTimer->setSingleShot(true);
    m_minuteTimer->setTimerType(Qt::CoarseTimer);
    connect(m_minuteTimer, &QTimer::timeout, this, &TScheduleModel::MinuteTimerTimer);
    connect(&m_core, &TPanelCore::TuningChanged, this, &TScheduleModel::FollowTuning);
    connect(&m_core.Model(TListId::ScanRanges), &TLineListModel::Changed, this, &TScheduleModel::FollowBands);
    StartMinuteTimer();
}

TScheduleModel::~TScheduleModel() = default;

bool TScheduleModel::Load(const QString &path)
{
    QByteArray text;
    bool exists = false;
    FileResult read = ReadWholeFile(path, text, &exists, kImportFileLimit);
    if (read && !exists)
        read = FileResult::failure(path, QString::fromLocal8Bit(std::strerror(ENOENT)));
    if (!read) {
        m_error = read.message;
        return false;
    }
    eibi::TSchedule schedule;
    try {
        schedule = eibi::ReadSchedule(std::move(text), eibi::SeasonOrigin(QFileInfo(path).fileName()));
    } catch (const std::bad_alloc &) {
        m_error = FileResult::failure(path, tr("メモリーが足りません。読み込みませんでした")).message;
        return false;
    }
    m_error.clear();
    m_path = path;
    // A new schedule's rows are other broadcasts, even where they look alike.
    beginResetModel();
    m_rows.clear();
    m_schedule = std::move(schedule);
    endResetModel();
    emit Loaded();
    Refresh();
    return true;
}

bool TScheduleModel::LoadNewest(const QStringList &folders)
{
    m_folders = folders;
    const TScheduleChoice choice = ChooseSchedule(folders, m_clock());
    return !choice.Path.isEmpty() && Load(choice.Path);
}

std::optional<TSeason> TScheduleModel::FileSeason() const
{
    return m_path.isEmpty() ? std::nullopt : SeasonOfName(QFileInfo(m_path).fileName());
}

bool TScheduleModel::InSeason() const
{
    const std::optional<TSeason> season = FileSeason();
    return !season || SeasonCovers(*season, m_clock());
}

void TScheduleModel::SetClock(Clock clock)
{
    m_clock = std::move(clock);
    Refresh();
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
    m_minuteTimer->start(60'000 - (now.second() * 1000 + now.msec()) + 50);
}

void TScheduleModel::Refresh()
{
    const eibi::TMoment moment = eibi::Moment(m_clock());
    const auto band = BandLimits();
    const auto dial = DialLimits();
    std::vector<int> rows;
    const auto &all = m_schedule.Broadcasts;
    for (size_t i = 0; i < all.size(); ++i)
        if (Wanted(all[i], moment, band, dial))
            rows.push_back(int(i));
    if (rows != m_rows) {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
    }
    emit Refreshed();
}

bool TScheduleModel::Wanted(const eibi::TBroadcast &b, const eibi::TMoment &moment,
                            std::optional<std::pair<int32_t, int32_t>> band,
                            std::optional<std::pair<int32_t, int32_t>> dial) const
{
    const auto within = [&b](const std::optional<std::pair<int32_t, int32_t>> &limits) {
        return !limits || (b.Hertz >= limits->first && b.Hertz <= limits->second);
    };
    return within(band) && within(dial) && eibi::OnAir(b, moment, m_schedule.SeasonOrigin) && HoldsText(b);
}

bool TScheduleModel::HoldsText(const eibi::TBroadcast &b) const
{
    if (m_text.isEmpty())
        return true;
    for (const TField field : {TField::Station, TField::Language, TField::Target, TField::Country})
        if (m_schedule.FieldText(b, field).contains(m_text, Qt::CaseInsensitive))
            return true;
    return false;
}

std::optional<std::pair<int32_t, int32_t>> TScheduleModel::BandLimits() const
{
    if (m_band.isEmpty())
        return std::nullopt;
    const int row = m_core.ScanRanges().findName(m_band);
    if (row < 0)
        return std::pair(0, -1); // a range that has gone holds nothing
    const TBandScanRange range = ReadBandScanRange(m_core.ScanRanges().value(row));
    return std::pair(std::min(range.Start, range.Stop), std::max(range.Start, range.Stop));
}

std::optional<std::pair<int32_t, int32_t>> TScheduleModel::DialLimits() const
{
    if (!m_atDial)
        return std::nullopt;
    const PanelTuning &tuning = m_core.Tuning();
    const int bandwidth = tuning.Bandwidth >= 0 && tuning.Bandwidth < receiver::BandwidthCount
                              ? receiver::BandwidthHz[size_t(tuning.Bandwidth)]
                              : 0;
    const int32_t margin = bandwidth / 2 + kDialMarginHz;
    return std::pair(tuning.Frequency - margin, tuning.Frequency + margin);
}

void TScheduleModel::FollowTuning()
{
    if (m_atDial)
        Refresh();
}

void TScheduleModel::FollowBands()
{
    emit BandsChanged();
    if (!m_band.isEmpty())
        Refresh();
}

void TScheduleModel::SetTextFilter(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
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
    QStringList parts;
    if (!m_band.isEmpty())
        parts.append(cp932::toUnicode(m_band));
    if (!m_text.trimmed().isEmpty())
        parts.append(m_text.trimmed());
    if (m_atDial)
        parts.append(QStringLiteral("%1kHz").arg(m_core.Frequency() / 1000.0, 0, 'f', 1));
    if (parts.isEmpty())
        parts.append(m_clock().toUTC().toString(QStringLiteral("HHmm 'UTC'")));
    return parts.join(u' ');
}

const eibi::TBroadcast &TScheduleModel::Broadcast(int row) const
{
    return m_schedule.Broadcasts[size_t(m_rows[size_t(row)])];
}

int TScheduleModel::RowOfBroadcast(int index) const
{
    const auto found = std::lower_bound(m_rows.begin(), m_rows.end(), index);
    return found != m_rows.end() && *found == index ? int(found - m_rows.begin()) : -1;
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
    if (!Tunable(hertz))
        return TTune::OutOfRange;
    switch (m_core.RequestTuning({hertz, kTuneMode, kTuneBandwidth})) {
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

// The station's name, or the frequency for a row without one.
QByteArray TScheduleModel::Label(int row) const
{
    const QByteArray label = ShiftJisLabel(Text(row, Station));
    return label.isEmpty() ? ShiftJisLabel(Text(row, Khz)) : label;
}

TScheduleModel::TAdded TScheduleModel::AddToMemories(const QList<int> &rows)
{
    TAdded added;
    // The question's box runs the event loop: the rows are read first.
    QList<std::pair<QByteArray, std::optional<QByteArray>>> wanted;
    for (const int row : rows)
        if (row >= 0 && row < rowCount())
            wanted.append({Label(row), TuneSetting(Broadcast(row).Hertz)});
    for (const auto &[label, setting] : wanted) {
        if (!setting) {
            ++added.OutOfRange;
            continue;
        }
        switch (m_core.MemoryStore(label, *setting)) {
        case TPanelCore::TMemoryWrite::Added:
            ++added.Added;
            break;
        case TPanelCore::TMemoryWrite::Overwritten:
            ++added.Overwritten;
            break;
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
    const std::optional<int> number = FreeGroupNumber();
    for (const int row : rows) {
        if (row < 0 || row >= rowCount())
            continue;
        const std::optional<QByteArray> setting = TuneSetting(Broadcast(row).Hertz);
        if (!setting)
            ++skipped;
        else if (const auto entry = number ? WriteMemoryScanEntry(Label(row), *setting, *number, true) : std::nullopt)
            entries.append(*entry);
    }
    if (outOfRange)
        *outOfRange = skipped;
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
    if (highest < MaxGroupNumber)
        return std::max(highest, 0) + 1;
    for (int number = 1; number <= MaxGroupNumber; ++number)
        if (!taken.contains(number))
            return number;
    return std::nullopt;
}

int TScheduleModel::rowCount(const QModelIndex &parent) const
{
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
    return {};
}

QVariant TScheduleModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    static const std::array<QString, ColumnCount> kHeaders{
        QStringLiteral("kHz"),  QStringLiteral("時刻(UTC)"), QStringLiteral("曜日"), QStringLiteral("放送局"),
        QStringLiteral("言語"), QStringLiteral("対象地域"),  QStringLiteral("国"),
    };
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    return kHeaders[size_t(section)];
}
