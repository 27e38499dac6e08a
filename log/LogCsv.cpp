// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/LogCsv.h"

#include "common/Csv.h"
#include "log/LogFields.h"

#include <QCoreApplication>
#include <QHash>

namespace {

// Turns log entries into CSV bytes and back, leaving the meaning of each column to logfields.
// Writing puts logfields::Names() in the first row, then one row an entry from FieldsOf, which
// keeps the same order. Reading takes the first row as the header, pairs the cells of each later
// row with it by position, and hands the pairs to EntryOf, which decides whether they make an
// entry.
struct TLogCsvTexts {
    Q_DECLARE_TR_FUNCTIONS(TLogCsvTexts)
};

QString Row(const QStringList &fields)
{
    QStringList quoted;
    for (const QString &field : fields)
        quoted.append(CsvField(field));
    return quoted.join(u',') + QStringLiteral("\r\n");
}

// An unterminated row is not blank even when it holds no text, so an open quote is counted and
// reported, not passed over.
bool IsBlank(const TCsvRow &row)
{
    return row.Fields.size() == 1 && row.Fields.first().trimmed().isEmpty() && !row.Unterminated;
}

} // namespace

namespace logcsv {

QByteArray Write(const QList<TLogEntry> &entries)
{
    QString text = Row(logfields::Names());
    for (const TLogEntry &entry : entries) {
        QStringList values;
        for (const auto &field : logfields::FieldsOf(entry))
            values.append(field.second);
        text += Row(values);
    }
    return text.toUtf8();
}

TRead Read(QByteArrayView bytes)
{
    TRead read;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    const QList<TCsvRow> rows = ReadCsvRows(QString::fromUtf8(bytes));
    if (rows.isEmpty())
        return read;
    const QStringList header = rows.first().Fields;
    if (!std::any_of(header.begin(), header.end(),
                     [](const QString &name) { return name.trimmed().compare(QLatin1String("QSO_DATE"), Qt::CaseInsensitive) == 0; })) {
        read.NoHeader = true;
        return read;
    }
    for (qsizetype r = 1; r < rows.size(); ++r) {
        const TCsvRow &row = rows.at(r);
        if (IsBlank(row))
            continue;
        QString reason;
        std::optional<TLogEntry> entry;
        if (row.Unterminated) {
            reason = TLogCsvTexts::tr("引用符が閉じていません");
        } else {
            QHash<QString, QString> fields;
            // A short row leaves its last columns out of the hash, and cells beyond the header are
            // dropped. Of two columns with the same name the later one counts.
            for (qsizetype c = 0; c < header.size() && c < row.Fields.size(); ++c)
                fields.insert(header.at(c), row.Fields.at(c));
            entry = logfields::EntryOf(fields, &reason);
        }
        if (entry) {
            read.Entries.append(*entry);
        } else {
            ++read.Skipped;
            read.Problems.append(TLogCsvTexts::tr("%1 行目: %2").arg(row.Line).arg(reason));
        }
    }
    return read;
}

} // namespace logcsv
