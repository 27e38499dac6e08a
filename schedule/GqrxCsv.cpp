// SPDX-License-Identifier: GPL-3.0-or-later
#include "schedule/GqrxCsv.h"

#include "common/Receiver.h"

#include <QCoreApplication>
#include <optional>

namespace {

// Turns comma-separated bookmark lines into memory records. IsGqrxCommaText judges a text by its
// first line that is not blank, and ReadGqrxCommaBookmarks then reads it line by line. The column
// places in use are kept here: they begin as the order of a file without a heading, -1 marks a
// column that is absent, and a heading replaces them for the lines after it. A line that cannot be
// read is noted with its number and the reading goes on.
struct TColumns {
    qsizetype Frequency = 0, Modulation = 1, Name = 2, Bandwidth = -1, Tags = -1;
};

// Gives the mode code and the bandwidth code that goes with it when the line names no width. Case
// and outer blanks are ignored; anything else, such as "FM", gives nullopt and makes the line a
// bad row.
std::optional<std::pair<int, int>> ModeOfModulation(const QString &modulation)
{
    const QString m = modulation.trimmed().toUpper();
    if (m == QLatin1String("AM") || m == QLatin1String("AM-SYNC"))
        return std::pair(3, 3);
    if (m == QLatin1String("USB"))
        return std::pair(receiver::ModeUsb, 2);
    if (m == QLatin1String("LSB"))
        return std::pair(receiver::ModeLsb, 2);
    if (m == QLatin1String("CW") || m == QLatin1String("CW-U") || m == QLatin1String("CW-L"))
        return std::pair(2, 1);
    return std::nullopt;
}

// Quotes have no meaning here, so every comma cuts. Empty fields are kept, because the columns are
// found by position.
QStringList Fields(const QString &line)
{
    QStringList fields = line.split(u',');
    for (QString &field : fields)
        field = field.trimmed();
    return fields;
}

// The comma tells a heading from an ordinary "#" comment that merely mentions a frequency.
bool IsHeading(const QString &line)
{
    return line.startsWith(u'#') && line.contains(QLatin1String("Frequency"), Qt::CaseInsensitive) && line.contains(u',');
}

// The first field must be a whole number, so "79.2,AM,Voice" is no entry.
bool IsEntry(const QStringList &fields)
{
    bool number = false;
    fields.value(0).toLongLong(&number);
    return fields.size() >= 3 && number;
}

TColumns ColumnsOf(const QString &heading)
{
    // Starts with every column absent, not with the default places, so that a column the heading
    // leaves out is noticed. The order of the names is free, and unknown names only take up a
    // position.
    TColumns columns{-1, -1, -1, -1, -1};
    const QStringList names = Fields(QString(heading).remove(0, 1));
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString &n = names.at(i);
        if (n.compare(QLatin1String("Frequency"), Qt::CaseInsensitive) == 0)
            columns.Frequency = i;
        else if (n.compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0)
            columns.Name = i;
        else if (n.compare(QLatin1String("Modulation"), Qt::CaseInsensitive) == 0)
            columns.Modulation = i;
        else if (n.compare(QLatin1String("Bandwidth"), Qt::CaseInsensitive) == 0)
            columns.Bandwidth = i;
        else if (n.compare(QLatin1String("Tags"), Qt::CaseInsensitive) == 0)
            columns.Tags = i;
    }
    return columns;
}

} // namespace

bool IsGqrxCommaText(QByteArrayView bytes)
{
    const QString text = DecodeTextFile(bytes);
    for (const QStringView line : QStringView(text).split(u'\n')) {
        const QString trimmed = line.trimmed().toString();
        if (trimmed.isEmpty())
            continue;
        // The first line with text settles the answer either way. A plain entry holding a
        // semicolon is turned down, as that points to another separator.
        return IsHeading(trimmed) || (!trimmed.contains(u';') && IsEntry(Fields(trimmed)));
    }
    return false;
}

// Without a heading, "7200000,LSB,Club, evening" is cut into four fields, and the name is joined
// again from the third on as "Club, evening".
TMemoryFileRead ReadGqrxCommaBookmarks(QByteArrayView bytes)
{
    TMemoryFileRead read;
    const QString text = DecodeTextFile(bytes);
    TColumns columns;
    int lineNumber = 0;
    for (const QStringView line : QStringView(text).split(u'\n')) {
        // Blank and comment lines count too, so the numbers reported match the file.
        ++lineNumber;
        const QString trimmed = line.trimmed().toString();
        if (trimmed.isEmpty())
            continue;
        if (trimmed.startsWith(u'#')) {
            if (IsHeading(trimmed))
                columns = ColumnsOf(trimmed);
            continue;
        }
        const QStringList fields = Fields(trimmed);
        // The highest place that must exist, 2 without a heading, which asks for three fields. An
        // absent name column is -1 and does not raise it.
        const qsizetype needed = std::max({columns.Frequency, columns.Modulation, columns.Name});
        // When a heading lacks the frequency or the modulation, each entry under it is reported as
        // bad.
        if (columns.Frequency < 0 || columns.Modulation < 0 || fields.size() <= needed) {
            read.Bad.append({lineNumber, QCoreApplication::translate("GqrxCsv", "項目が足りません")});
            continue;
        }
        bool ok = false;
        TMemoryRecord record;
        record.Frequency = fields.at(columns.Frequency).toLongLong(&ok);
        if (!ok) {
            read.Bad.append({lineNumber, QCoreApplication::translate("GqrxCsv", "周波数「%1」は Hz の整数ではありません")
                                             .arg(fields.at(columns.Frequency))});
            continue;
        }
        const std::optional<std::pair<int, int>> codes = ModeOfModulation(fields.at(columns.Modulation));
        if (!codes) {
            read.Bad.append({lineNumber, QCoreApplication::translate("GqrxCsv", "変調「%1」は受信できません")
                                             .arg(fields.at(columns.Modulation))});
            continue;
        }
        record.Mode = codes->first;
        record.Bandwidth = codes->second;
        if (columns.Bandwidth >= 0 && columns.Bandwidth < fields.size()) {
            const int64_t width = fields.at(columns.Bandwidth).toLongLong(&ok);
            // A width that is absent, not a number or not above zero leaves the one chosen by the
            // mode; it does not spoil the line.
            if (ok && width > 0)
                record.Bandwidth = receiver::NearestBandwidth(width);
        }
        // The name is the rest of the line when it is the last column (it may hold commas).
        record.Name = columns.Name == fields.size() - 1 || (columns.Name >= 0 && columns.Tags < 0 && columns.Bandwidth < 0)
                          ? fields.mid(columns.Name).join(QStringLiteral(", "))
                          : fields.value(columns.Name);
        QStringList tags;
        // "Untagged" stands for having no tag. The field is taken whole as a single tag.
        if (columns.Tags >= 0 && columns.Tags < fields.size() && !fields.at(columns.Tags).isEmpty()
            && fields.at(columns.Tags).compare(QLatin1String("Untagged"), Qt::CaseInsensitive) != 0)
            tags.append(fields.at(columns.Tags));
        read.Records.append({lineNumber, record});
        // Keyed by the same line number as the record, which is how the two are matched; a line
        // without a tag has no entry.
        if (!tags.isEmpty())
            read.Tags.insert(lineNumber, tags);
    }
    return read;
}
