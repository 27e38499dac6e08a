// SPDX-License-Identifier: GPL-3.0-or-later
#include "schedule/MemoryCsv.h"

#include "common/Receiver.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>
#include <variant>

namespace {

// Reads memories from CSV text with four columns and writes them back in the same form.
// ReadMemoryCsv splits the text into rows, takes the column places from a header if the first row
// is one and from the default order if not, and has RecordOfRow turn each remaining row into a
// record or a reason. A bad row is noted with its line and does not stop the others, whereas a
// header lacking a column ends the reading.
const std::array<QLatin1String, 4> kColumns{QLatin1String("Name"), QLatin1String("Frequency"),
                                            QLatin1String("Mode"), QLatin1String("Bandwidth")};

// The values index both kColumns and the array of places, and they are also the default places, so
// their order must stay that of kColumns.
enum Column { NameColumn, FrequencyColumn, ModeColumn, BandwidthColumn };

// An unclosed quote keeps a row from counting as blank, so that it is reported and not passed
// over.
bool IsBlankRow(const TCsvRow &row)
{
    return row.Fields.size() == 1 && row.Fields.first().trimmed().isEmpty() && !row.Unterminated;
}

// The column of fields named name (letter case and blanks aside), or -1.
qsizetype ColumnIndex(const QStringList &fields, QLatin1String name)
{
    // When a name stands twice in the header, the first one counts.
    const auto found = std::find_if(fields.begin(), fields.end(), [&](const QString &field) {
        return field.trimmed().compare(name, Qt::CaseInsensitive) == 0;
    });
    return found == fields.end() ? -1 : found - fields.begin();
}

// Where each column stands by the header's names; none when one is missing,
// its name in missing.
std::optional<std::array<qsizetype, 4>> PlaceColumns(const QStringList &header, QString &missing)
{
    std::array<qsizetype, 4> places{};
    for (std::size_t c = 0; c < kColumns.size(); ++c) {
        places[c] = ColumnIndex(header, kColumns[c]);
        // Stops at the first column not found, so the message names one column even if several are
        // missing.
        if (places[c] < 0) {
            missing = kColumns[c];
            return std::nullopt;
        }
    }
    return places;
}

// The record of a row, or the reason it cannot be read.
std::variant<TMemoryRecord, QString> RecordOfRow(const TCsvRow &row, const std::array<qsizetype, 4> &places)
{
    // Tested first, since an open quote can swallow the fields after it and the reason given would
    // otherwise be missing columns.
    if (row.Unterminated)
        return QCoreApplication::translate("MemoryCsv", "引用符が閉じていません");
    // The default places 0 to 3 ask for 4 fields; a header that puts one column at place 6 asks
    // for 7. Past this check each place is a valid index, and surplus fields are ignored.
    const qsizetype needed = *std::max_element(places.begin(), places.end()) + 1;
    if (row.Fields.size() < needed)
        return QCoreApplication::translate("MemoryCsv", "列が足りません");
    TMemoryRecord record;
    // The name is kept with its blanks, while the frequency is trimmed before it is read.
    record.Name = row.Fields.at(places[NameColumn]);
    const QString frequency = row.Fields.at(places[FrequencyColumn]).trimmed();
    bool ok = false;
    // Only a whole number of hertz reads; an empty field or "7.2" gives the message below.
    record.Frequency = frequency.toLongLong(&ok);
    if (!ok)
        return QCoreApplication::translate("MemoryCsv", "周波数「%1」は Hz の整数ではありません").arg(frequency);
    const QString mode = row.Fields.at(places[ModeColumn]);
    const std::optional<int> modeCode = ModeOfCaption(mode);
    if (!modeCode)
        return QCoreApplication::translate("MemoryCsv", "モード「%1」はありません").arg(mode.trimmed());
    record.Mode = *modeCode;
    const QString bandwidth = row.Fields.at(places[BandwidthColumn]);
    const std::optional<int> bandwidthCode = BandwidthOfCaption(bandwidth);
    if (!bandwidthCode)
        return QCoreApplication::translate("MemoryCsv", "帯域幅「%1」はありません").arg(bandwidth.trimmed());
    record.Bandwidth = *bandwidthCode;
    return record;
}

} // namespace

// One of the two names is enough, so an incomplete header is still taken as one and its missing
// column is reported, instead of the row being read as a record.
bool IsMemoryCsvHeader(const QStringList &fields)
{
    return ColumnIndex(fields, kColumns[NameColumn]) >= 0 || ColumnIndex(fields, kColumns[FrequencyColumn]) >= 0;
}

TMemoryFileRead ReadMemoryCsv(QByteArrayView bytes)
{
    TMemoryFileRead read;
    QList<TCsvRow> rows = ReadCsvRows(DecodeTextFile(bytes));
    // A file without a header is read in this order: name, frequency, mode, bandwidth.
    std::array<qsizetype, 4> places{NameColumn, FrequencyColumn, ModeColumn, BandwidthColumn};
    if (!rows.isEmpty() && IsMemoryCsvHeader(rows.first().Fields)) {
        QString missing;
        const auto header = PlaceColumns(rows.first().Fields, missing);
        if (!header) {
            // Without all four places no row can be read, so the result holds this one entry and
            // no records.
            read.Bad.append({rows.first().Line, QCoreApplication::translate("MemoryCsv", "見出しに列「%1」がありません").arg(missing)});
            return read;
        }
        places = *header;
        // Taken out so that the loop does not report the header as a bad row.
        rows.removeFirst();
    }
    for (const TCsvRow &row : rows) {
        // Blank rows are neither records nor errors.
        if (IsBlankRow(row))
            continue;
        // The result holds exactly one of the two types, so when it is no record the text can be
        // fetched without a further test.
        const auto result = RecordOfRow(row, places);
        if (const auto *record = std::get_if<TMemoryRecord>(&result))
            read.Records.append({row.Line, *record});
        else
            read.Bad.append({row.Line, std::get<QString>(result)});
    }
    return read;
}

QByteArray WriteMemoryCsv(const QList<TMemoryRecord> &records)
{
    // Writes the columns in the default order under a header that ReadMemoryCsv recognises.
    QString text = QStringLiteral("Name,Frequency,Mode,Bandwidth\r\n");
    for (const TMemoryRecord &r : records) {
        // The name goes through CsvField because it is free text that may hold commas or quotes.
        // Mode and Bandwidth must be valid indexes into the name tables.
        text += CsvField(r.Name) + u',' + QString::number(r.Frequency) + u',' +
                QLatin1String(receiver::ModeNames.at(r.Mode)) + u',' +
                QLatin1String(receiver::BandwidthNames.at(r.Bandwidth)) + QStringLiteral("\r\n");
    }
    return text.toUtf8();
}
