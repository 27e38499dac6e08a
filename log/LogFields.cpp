// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/LogFields.h"

#include <QCoreApplication>
#include <QTimeZone>
#include <algorithm>
#include <array>
#include <limits>

namespace {

// Maps a log entry to named text fields and back, for the file formats that share them. FieldsOf
// fills a list of values that runs parallel to Names(), so the two must change together. EntryOf
// goes the other way: it needs a date, a time and a frequency, and takes the rest as far as it can
// be read. Mode and report are written twice, once in ADIF's terms and once in this program's own
// fields, and on reading the program's own fields come first.
struct TLogFieldTexts {
    Q_DECLARE_TR_FUNCTIONS(TLogFieldTexts)
};

const QString kSinpo = QStringLiteral("APP_QTX57_SINPO");
const QString kRxMode = QStringLiteral("APP_QTX57_MODE");
const QString kBandwidth = QStringLiteral("APP_QTX57_BANDWIDTH");
const QString kLanguage = QStringLiteral("APP_QTX57_LANGUAGE");
const QString kTarget = QStringLiteral("APP_QTX57_TARGET");

// ADIF's mode and submode of each receiver mode.
struct TAdifMode {
    const char *Mode;
    const char *Submode;
};
// The position is the receiver's mode code, which ModeOfAdif returns and FieldsOf uses as an
// index, so the order must not change. Code 3 is written as AM and code 4 as RTTY.
constexpr std::array<TAdifMode, 6> kAdifModes{
    {{"SSB", "LSB"}, {"SSB", "USB"}, {"CW", ""}, {"AM", ""}, {"RTTY", ""}, {"FAX", ""}}};

// The receiver's mode of an ADIF mode and submode; -1 when none fits.
int ModeOfAdif(const QString &mode, const QString &submode)
{
    // A row without a submode takes whatever submode comes with it, so CW gives 2 in any case. The
    // SSB rows need theirs to match; an SSB whose submode is missing or unknown falls through to
    // the line after the loop.
    for (size_t i = 0; i < kAdifModes.size(); ++i) {
        if (mode.compare(QLatin1String(kAdifModes[i].Mode), Qt::CaseInsensitive) == 0
            && (QLatin1String(kAdifModes[i].Submode).isEmpty()
                || submode.compare(QLatin1String(kAdifModes[i].Submode), Qt::CaseInsensitive) == 0))
            return int(i);
    }
    // SSB without a submode: the upper sideband.
    return mode.compare(QLatin1String("SSB"), Qt::CaseInsensitive) == 0 ? 1 : -1;
}

bool AllDigits(QStringView text)
{
    // Empty text is tested apart, as all_of would call it all digits.
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

namespace logfields {

const QStringList &Names()
{
    // The list is built on the first call and copies the constants above, so it must not be called
    // while globals of other source files are still being set up: the constants could then be
    // empty.
    static const QStringList names{QStringLiteral("QSO_DATE"), QStringLiteral("TIME_ON"), QStringLiteral("FREQ"),
                                   QStringLiteral("MODE"),     QStringLiteral("SUBMODE"), QStringLiteral("SWL"),
                                   QStringLiteral("NAME"),     QStringLiteral("COUNTRY"), QStringLiteral("COMMENT"),
                                   QStringLiteral("RST_SENT"), kSinpo,                    kRxMode,
                                   kBandwidth,                 kLanguage,                 kTarget};
    return names;
}

QString MegahertzText(int32_t hertz)
{
    // Widened first, because the lowest 32-bit value has no positive counterpart in 32 bits.
    // 9750000 Hz then splits into 9 and 750000, and the padding to six digits keeps 9050000 as
    // "9.050000".
    const int64_t h = hertz;
    const int64_t magnitude = h < 0 ? -h : h;
    return QStringLiteral("%1%2.%3")
        .arg(h < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 1'000'000)
        .arg(magnitude % 1'000'000, 6, 10, QLatin1Char('0'));
}

std::optional<int32_t> HertzOfMegahertz(const QString &text)
{
    const QString trimmed = text.trimmed();
    const qsizetype dot = trimmed.indexOf(u'.');
    const QStringView whole = dot < 0 ? QStringView(trimmed) : QStringView(trimmed).left(dot);
    QString fraction = dot < 0 ? QString() : trimmed.mid(dot + 1);
    // Needs one to four digits before the point; the fraction may be empty, so "9." reads as 9 MHz
    // and ".5" does not read. Four digits suffice, as the 32-bit limit is 2147.483647 MHz.
    if (!AllDigits(whole) || (!fraction.isEmpty() && !AllDigits(fraction)) || whole.size() > 4)
        return std::nullopt;
    // Below a hertz is dropped.
    fraction = fraction.leftJustified(6, u'0', true);
    // "9.75" has become "750000" by now and gives 9000000 + 750000 hertz; "9.7500009" gives the
    // same.
    const int64_t hertz = whole.toLongLong() * 1'000'000 + fraction.toLongLong();
    if (hertz > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return int32_t(hertz);
}

QList<QPair<QString, QString>> FieldsOf(const TLogEntry &entry)
{
    const QDateTime utc = entry.HeardUtc.toUTC();
    const bool hasMode = entry.Mode >= 0 && entry.Mode < int(kAdifModes.size());
    // The values stand in the order of Names() and are paired with it by index below. A name added
    // there without a value here would read past the end of this list. The report comes twice, for
    // RST_SENT and for the program's own field.
    const QStringList values{
        utc.toString(QStringLiteral("yyyyMMdd")),
        utc.toString(QStringLiteral("HHmmss")),
        MegahertzText(entry.Hertz),
        hasMode ? QLatin1String(kAdifModes[size_t(entry.Mode)].Mode) : QString(),
        hasMode ? QLatin1String(kAdifModes[size_t(entry.Mode)].Submode) : QString(),
        QStringLiteral("Y"),
        entry.Station,
        entry.Country,
        entry.Remarks,
        entry.Report,
        entry.Report,
        logentry::ModeName(entry.Mode),
        logentry::BandwidthName(entry.Bandwidth),
        entry.Language,
        entry.Target,
    };
    QList<QPair<QString, QString>> fields;
    for (qsizetype i = 0; i < Names().size(); ++i)
        fields.append({Names().at(i), values.at(i)});
    return fields;
}

// reason must point to a string; it is written only when the result is nullopt. A mode, bandwidth
// or report that does not read never rejects the entry.
std::optional<TLogEntry> EntryOf(const QHash<QString, QString> &fields, QString *reason)
{
    QHash<QString, QString> upper;
    // Names are brought to trimmed capitals once, so each lookup below can be exact. Names that
    // differ only in case or outer spaces fall together, and one value of them is kept.
    for (auto it = fields.begin(); it != fields.end(); ++it)
        upper.insert(it.key().trimmed().toUpper(), it.value());
    const auto value = [&upper](const QString &name) { return upper.value(name); };

    const QDate date = QDate::fromString(value(QStringLiteral("QSO_DATE")).trimmed(), QStringLiteral("yyyyMMdd"));
    const QString timeText = value(QStringLiteral("TIME_ON")).trimmed();
    // A time of four characters has no seconds: "2315" reads as 23:15:00.
    const QTime time = QTime::fromString(timeText, timeText.size() == 4 ? QStringLiteral("HHmm") : QStringLiteral("HHmmss"));
    if (!date.isValid() || !time.isValid()) {
        *reason = TLogFieldTexts::tr("日付か時刻が読めません");
        return std::nullopt;
    }
    const std::optional<int32_t> hertz = HertzOfMegahertz(value(QStringLiteral("FREQ")));
    if (!hertz) {
        *reason = TLogFieldTexts::tr("周波数が読めません");
        return std::nullopt;
    }
    TLogEntry entry;
    entry.HeardUtc = QDateTime(date, time, Qt::UTC);
    entry.Hertz = *hertz;
    entry.Mode = logentry::ModeOfName(value(kRxMode));
    // Without a usable name in the program's own field, as in a log from elsewhere, the mode comes
    // from MODE and SUBMODE.
    if (entry.Mode < 0)
        entry.Mode = ModeOfAdif(value(QStringLiteral("MODE")).trimmed(), value(QStringLiteral("SUBMODE")).trimmed());
    entry.Bandwidth = logentry::BandwidthOfName(value(kBandwidth));
    entry.Station = value(QStringLiteral("NAME"));
    entry.Country = value(QStringLiteral("COUNTRY"));
    entry.Remarks = value(QStringLiteral("COMMENT"));
    entry.Language = value(kLanguage);
    entry.Target = value(kTarget);
    // This program's report first; another program's RST_SENT when it is a
    // SINPO or an SIO.
    const QString report = upper.contains(kSinpo) ? value(kSinpo).trimmed() : value(QStringLiteral("RST_SENT")).trimmed();
    // A report in another scale, such as "599", is not stored as one. It goes to the end of the
    // remarks instead, unless they already contain it, so it is not lost. An empty report is valid
    // and adds nothing.
    entry.Report = logentry::ReportValid(report) ? report : QString();
    if (!logentry::ReportValid(report) && !entry.Remarks.contains(report))
        entry.Remarks = entry.Remarks.isEmpty() ? report : entry.Remarks + QLatin1Char(' ') + report;
    return entry;
}

} // namespace logfields
