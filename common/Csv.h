// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// RFC 4180 text: rows of fields cut at commas, a quoted field may hold
// commas, doubled quotes and line breaks; a row ends at CR LF, LF or CR.
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

struct TCsvRow {
    int Line = 0; // where the row starts, counted from 1
    QStringList Fields;
    bool Unterminated = false; // a quoted field ran to the end of the text
};

// The rows of an RFC 4180 text.
QList<TCsvRow> ReadCsvRows(QStringView text);
// A field as RFC 4180 writes it, quoted where it has to be.
QString CsvField(const QString &text);
