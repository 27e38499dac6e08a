// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/Csv.h"

// Splits CSV text into rows in one pass, one character at a time. Commas and line breaks end a
// field or row only outside quotes; inside them they are field text. The line count runs on
// through quoted breaks, so it can outpace the number of rows.
QList<TCsvRow> ReadCsvRows(QStringView text)
{
    QList<TCsvRow> rows;
    TCsvRow row;
    QString field;
    int line = 1;
    row.Line = 1;
    bool quoted = false;     // inside a quoted field
    bool rowStarted = false; // the current row has a character
    const auto endField = [&] {
        row.Fields.append(field);
        field.clear();
    };
    const auto endRow = [&] {
        endField();
        rows.append(row);
        row = TCsvRow();
        rowStarted = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!rowStarted) {
            row.Line = line;
            rowStarted = true;
        }
        if (quoted) {
            if (c == u'"') {
                // A doubled quote stands for one: "a""b" reads as a"b.
                if (i + 1 < text.size() && text.at(i + 1) == u'"') {
                    field += u'"';
                    ++i;
                } else {
                    quoted = false;
                }
                continue;
            }
            // In a CR LF pair only the LF counts, so the pair adds one line; a lone CR counts
            // itself.
            if (c == u'\n' || (c == u'\r' && !(i + 1 < text.size() && text.at(i + 1) == u'\n')))
                ++line;
            field += c;
            continue;
        }
        if (c == u'"' && field.isEmpty()) {
            quoted = true;
        } else if (c == u',') {
            endField();
        } else if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            ++line;
            endRow();
        } else {
            // A quote inside an unquoted field, or after a closed one, is kept.
            field += c;
        }
    }
    if (quoted)
        row.Unterminated = true;
    // A final line break adds no empty row, while a blank line gives a row with one empty field.
    if (rowStarted)
        endRow();
    return rows;
}

QString CsvField(const QString &text)
{
    const bool needsQuotes = text.contains(u',') || text.contains(u'"') || text.contains(u'\r') ||
                             text.contains(u'\n') || (!text.isEmpty() && (text.front().isSpace() || text.back().isSpace()));
    if (!needsQuotes)
        return text;
    QString quoted = text;
    // Doubled before the outer quotes go on, so ReadCsvRows gets the same text back.
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}
