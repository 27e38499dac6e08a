// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/Adif.h"

#include "log/LogFields.h"

#include <QCoreApplication>
#include <QHash>

namespace {

// Gives the free functions here a tr() with its own translation context, for the problem texts
// Read reports.
struct TAdifTexts {
    Q_DECLARE_TR_FUNCTIONS(TAdifTexts)
};

// The length is counted in UTF-8 bytes, not characters, because NextField slices by bytes: "é" is
// written with length 2. A "<" inside a value therefore cannot end it early.
void AppendField(QByteArray &out, const QString &name, const QString &value)
{
    const QByteArray data = value.toUtf8();
    out += '<' + name.toLatin1() + ':' + QByteArray::number(data.size()) + '>' + data;
}

// One field of the text from pos on: its name (upper case) and data; pos
// moves past it. False when no further field begins.
bool NextField(QByteArrayView bytes, qsizetype &pos, QByteArray &name, QByteArray &data)
{
    while (true) {
        const qsizetype open = bytes.indexOf('<', pos);
        if (open < 0)
            return false;
        const qsizetype close = bytes.indexOf('>', open + 1);
        if (close < 0)
            return false;
        const QList<QByteArray> parts = bytes.sliced(open + 1, close - open - 1).toByteArray().split(':');
        name = parts.value(0).trimmed().toUpper();
        // Moved before the checks below, so a rejected tag is still passed and the loop always
        // advances.
        pos = close + 1;
        if (name.isEmpty())
            continue;
        bool ok = true;
        // A tag without a length, such as <EOR>, counts as length 0 and is returned with empty
        // data. A third part after a second ":" is ignored.
        const qint64 length = parts.size() > 1 ? parts.at(1).trimmed().toLongLong(&ok) : 0;
        if (!ok || length < 0)
            continue; // not a data specifier: taken as text between fields
        // Clamped to what is left, since sliced() must stay in range: <CALL:10>AB at the end of
        // the text yields "AB".
        const qsizetype taken = qsizetype(std::min<qint64>(length, bytes.size() - pos));
        data = bytes.sliced(pos, taken).toByteArray();
        pos += taken;
        return true;
    }
}

} // namespace

namespace adif {

QByteArray Write(const QList<TLogEntry> &entries, const QDateTime &createdUtc)
{
    // Starts with plain text rather than "<", so Read skips straight past <EOH>.
    QByteArray out = "QTX57 Controller reception log\n";
    AppendField(out, QStringLiteral("ADIF_VER"), kAdifVersion);
    out += ' ';
    AppendField(out, QStringLiteral("PROGRAMID"), logfields::kProgramId);
    out += ' ';
    AppendField(out, QStringLiteral("PROGRAMVERSION"), QCoreApplication::applicationVersion());
    out += ' ';
    AppendField(out, QStringLiteral("CREATED_TIMESTAMP"),
                createdUtc.toUTC().toString(QStringLiteral("yyyyMMdd HHmmss")));
    out += " <EOH>\n";
    for (const TLogEntry &entry : entries) {
        for (const auto &[name, value] : logfields::FieldsOf(entry)) {
            if (value.isEmpty())
                continue;
            AppendField(out, name, value);
            out += ' ';
        }
        out += "<EOR>\n";
    }
    return out;
}

TRead Read(QByteArrayView bytes)
{
    TRead read;
    qsizetype pos = 0;
    // Text before the first tag means a header; if <EOH> is then missing, pos is the end and no
    // record is read.
    if (!bytes.trimmed().startsWith('<')) {
        const qsizetype eoh = bytes.toByteArray().toUpper().indexOf("<EOH>");
        pos = eoh < 0 ? bytes.size() : eoh + 5;
    }
    QHash<QString, QString> fields;
    QByteArray name;
    QByteArray data;
    int record = 0;
    while (NextField(bytes, pos, name, data)) {
        // Reached when the text opens with a tag: header fields gathered so far must not leak into
        // the first record.
        if (name == "EOH") {
            fields.clear();
            continue;
        }
        if (name != "EOR") {
            // A name repeated within a record keeps its last value.
            fields.insert(QString::fromLatin1(name), QString::fromUtf8(data));
            continue;
        }
        // Counts refused records too, so the number in a problem is the record's place in the
        // file. Fields after the last <EOR> are dropped.
        ++record;
        QString reason;
        if (const std::optional<TLogEntry> entry = logfields::EntryOf(fields, &reason)) {
            read.Entries.append(*entry);
        } else {
            ++read.Skipped;
            read.Problems.append(TAdifTexts::tr("記録 %1: %2").arg(record).arg(reason));
        }
        fields.clear();
    }
    return read;
}

} // namespace adif
