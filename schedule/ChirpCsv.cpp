// SPDX-License-Identifier: GPL-3.0-or-later
#include "schedule/ChirpCsv.h"

#include "common/Csv.h"
#include "common/Receiver.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <optional>

namespace {

qsizetype Column(const QStringList &fields, QLatin1String name)
{
    for (qsizetype i = 0; i < fields.size(); ++i)
        if (fields.at(i).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// "5.330500" MHz in Hz, exactly (no floating point); none for another text.
std::optional<int64_t> Megahertz(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^(\\d{1,5})(?:\\.(\\d{1,6}))?$"));
    const QRegularExpressionMatch match = number.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const QString fraction = match.captured(2).leftJustified(6, u'0');
    return match.captured(1).toLongLong() * 1'000'000 + fraction.toLongLong();
}

// The receiver's mode and bandwidth codes for CHIRP's mode.
std::optional<std::pair<int, int>> ModeOfChirp(const QString &mode)
{
    const QString m = mode.trimmed().toUpper();
    if (m == QLatin1String("AM") || m == QLatin1String("NAM"))
        return std::pair(3, 3); // DSB, 6 kHz
    if (m == QLatin1String("USB"))
        return std::pair(receiver::ModeUsb, 2); // 3 kHz
    if (m == QLatin1String("LSB"))
        return std::pair(receiver::ModeLsb, 2);
    if (m == QLatin1String("CW") || m == QLatin1String("CWR"))
        return std::pair(2, 1); // CW, 1 kHz
    return std::nullopt;
}

} // namespace

bool IsChirpHeader(const QStringList &fields)
{
    return Column(fields, QLatin1String("Location")) >= 0 && Column(fields, QLatin1String("Frequency")) >= 0
           && Column(fields, QLatin1String("Mode")) >= 0;
}

TMemoryFileRead ReadChirpCsv(QByteArrayView bytes)
{
    TMemoryFileRead read;
    QList<TCsvRow> rows = ReadCsvRows(DecodeTextFile(bytes));
    if (rows.isEmpty() || !IsChirpHeader(rows.first().Fields))
        return read;
    const QStringList header = rows.takeFirst().Fields;
    const qsizetype name = Column(header, QLatin1String("Name"));
    const qsizetype frequency = Column(header, QLatin1String("Frequency"));
    const qsizetype mode = Column(header, QLatin1String("Mode"));
    for (const TCsvRow &row : std::as_const(rows)) {
        if (row.Fields.size() == 1 && row.Fields.first().trimmed().isEmpty())
            continue;
        if (row.Fields.size() <= std::max({name, frequency, mode})) {
            read.Bad.append({row.Line, QCoreApplication::translate("ChirpCsv", "列が足りません")});
            continue;
        }
        const std::optional<int64_t> hertz = Megahertz(row.Fields.at(frequency));
        if (!hertz) {
            read.Bad.append({row.Line, QCoreApplication::translate("ChirpCsv", "周波数「%1」は MHz の数ではありません")
                                           .arg(row.Fields.at(frequency).trimmed())});
            continue;
        }
        const std::optional<std::pair<int, int>> codes = ModeOfChirp(row.Fields.at(mode));
        if (!codes) {
            read.Bad.append({row.Line, QCoreApplication::translate("ChirpCsv", "モード「%1」は受信できません")
                                           .arg(row.Fields.at(mode).trimmed())});
            continue;
        }
        TMemoryRecord record;
        record.Name = name >= 0 ? row.Fields.at(name).trimmed() : QString();
        record.Frequency = *hertz;
        record.Mode = codes->first;
        record.Bandwidth = codes->second;
        read.Records.append({row.Line, record});
    }
    return read;
}
