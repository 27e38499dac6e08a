// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/LogEntry.h"

#include "common/Receiver.h"

#include <QCoreApplication>
#include <algorithm>
#include <limits>
#include <QTimeZone>

// Converts the parts of a log entry between their stored values and text, and compares two
// entries. Times and frequencies have a pair of functions, one for each direction; modes and
// bandwidths are codes that index the receiver's name tables, and a name is looked up in the same
// tables to get the code back. The readers answer text they cannot take with an invalid time,
// nullopt or -1, so a caller has to test the result. ReportText puts the display forms together
// into one text.
bool TLogEntry::SameReception(const TLogEntry &other) const
{
    return HeardUtc == other.HeardUtc && Hertz == other.Hertz && Mode == other.Mode
        && Bandwidth == other.Bandwidth && Station == other.Station && Language == other.Language
        && Target == other.Target && Country == other.Country && Report == other.Report
        && Remarks == other.Remarks;
}

namespace {
// The context of the log's texts outside its classes.
struct TLogTexts {
    Q_DECLARE_TR_FUNCTIONS(TLogTexts)
};
} // namespace

namespace logentry {

bool ReportValid(const QString &report)
{
    // The length decides first, then the digits: "45444" and "454" pass, "4544" fails by its
    // length and "450" by its 0. An empty text passes both tests, as all_of is true for no
    // characters.
    if (!report.isEmpty() && report.size() != 5 && report.size() != 3)
        return false;
    return std::all_of(report.begin(), report.end(), [](QChar c) { return c >= u'1' && c <= u'5'; });
}

QString ReportKind(const QString &report)
{
    if (!ReportValid(report) || report.isEmpty())
        return {};
    // Only five or three digits get this far, so whatever is not five is an SIO.
    return report.size() == 5 ? QStringLiteral("SINPO") : QStringLiteral("SIO");
}

QString UtcText(const QDateTime &time)
{
    if (!time.isValid())
        return {};
    return time.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + QLatin1Char('Z');
}

QDateTime FromUtcText(const QString &text)
{
    QStringView view(text);
    if (view.endsWith(u'Z'))
        view.chop(1);
    // "2027-01-03T23:15:00Z" without its Z has 19 characters. The fixed length turns away dates
    // alone and times with milliseconds before they are parsed.
    if (view.size() != 19)
        return {};
    QDateTime time = QDateTime::fromString(view.toString(), QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    if (!time.isValid())
        return {};
    // fromString gives the time as local. This relabels the same clock reading as UTC; a
    // conversion with toUTC() would move it by the machine's offset.
    time.setTimeSpec(Qt::UTC);
    return time;
}

QDateTime UtcNow()
{
    QDateTime now = QDateTime::currentDateTimeUtc();
    // The time is rebuilt without milliseconds because UtcText drops them: otherwise an entry read
    // back would differ from the one written when SameReception compares HeardUtc.
    now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
    return now;
}

QString KilohertzText(int32_t hertz)
{
    // Rounds to the nearest 10 Hz, halves away from zero: 9750005 Hz becomes 975001 tens, shown as
    // "9750.01". The sum is done in 64 bits so that the added 5 cannot overflow near the 32-bit
    // limits.
    const int64_t tens = (int64_t(hertz) + (hertz < 0 ? -5 : 5)) / 10;
    // The sign is written apart because the whole part can be 0: -50 Hz is -5 tens, and -5 / 100
    // alone would lose the minus. The last two digits are padded, so 1 reads "01".
    return QStringLiteral("%1%2.%3")
        .arg(tens < 0 ? QStringLiteral("-") : QString())
        .arg(std::abs(tens) / 100)
        .arg(std::abs(tens) % 100, 2, 10, QLatin1Char('0'));
}

std::optional<int32_t> HertzOfKilohertz(const QString &text)
{
    const QString trimmed = text.trimmed();
    const qsizetype dot = trimmed.indexOf(u'.');
    const QString whole = dot < 0 ? trimmed : trimmed.left(dot);
    const QString fraction = dot < 0 ? QString() : trimmed.mid(dot + 1);
    const auto digits = [](const QString &part) {
        return std::all_of(part.begin(), part.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    };
    // A whole part is required, so ".5" is refused while "9750." is taken. Signs fail the digit
    // test. The limit of seven digits keeps the product below well inside 64 bits, and the largest
    // value that fits the result is "2147483.647".
    if (whole.isEmpty() || whole.size() > 7 || !digits(whole) || fraction.size() > 3 || !digits(fraction))
        return std::nullopt;
    // The fraction is filled up to three digits to count as hertz: "9750.5" gives 9750000 + 500.
    const int64_t hertz = whole.toLongLong() * 1000 + fraction.leftJustified(3, u'0').toLongLong();
    if (hertz > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return int32_t(hertz);
}

QString ModeName(int mode)
{
    // The range is tested before the cast, since -1 for none would become a huge index.
    return mode >= 0 && mode < receiver::ModeCount ? QString::fromLatin1(receiver::ModeNames[size_t(mode)]) : QString();
}

QString BandwidthName(int bandwidth)
{
    return bandwidth >= 0 && bandwidth < receiver::BandwidthCount
             ? QString::fromLatin1(receiver::BandwidthNames[size_t(bandwidth)])
             : QString();
}

namespace {
int IndexOfName(const QStringList &names, const QString &name)
{
    const QString wanted = name.trimmed();
    for (int i = 0; i < names.size(); ++i) {
        if (names.at(i).compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    }
    // The position in the list is the code itself, so the name tables must stay in the order of
    // the codes.
    return -1;
}
} // namespace

int ModeOfName(const QString &name)
{
    return IndexOfName(receiver::Texts(receiver::ModeNames), name);
}

int BandwidthOfName(const QString &name)
{
    return IndexOfName(receiver::Texts(receiver::BandwidthNames), name);
}

QString ReportText(const TLogEntry &entry)
{
    // The date and the time both come from this one UTC value, so they agree even where the local
    // date is another day.
    const QDateTime utc = entry.HeardUtc.toUTC();
    QStringList lines;
    lines << TLogTexts::tr("受信日: %1").arg(utc.toString(QStringLiteral("yyyy-MM-dd")))
          << TLogTexts::tr("時刻 (UTC): %1").arg(utc.toString(QStringLiteral("HH:mm")))
          << TLogTexts::tr("周波数: %1 kHz").arg(KilohertzText(entry.Hertz));
    if (!ModeName(entry.Mode).isEmpty())
        lines << TLogTexts::tr("モード: %1").arg(ModeName(entry.Mode));
    if (!entry.Station.isEmpty())
        lines << TLogTexts::tr("局: %1").arg(entry.Station);
    if (!entry.Language.isEmpty())
        lines << TLogTexts::tr("言語: %1").arg(entry.Language);
    if (!entry.Report.isEmpty())
        lines << ReportKind(entry.Report) + QStringLiteral(": ") + entry.Report;
    if (!entry.Remarks.isEmpty())
        lines << TLogTexts::tr("備考: %1").arg(entry.Remarks);
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace logentry
