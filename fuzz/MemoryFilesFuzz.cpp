// SPDX-License-Identifier: GPL-3.0-or-later
// The memory-list file readers (CSV and bookmarks.csv) and the import plan on
// any bytes. Rules: every record read carries codes of the receiver and a
// line within the text, in order; what is written of the records reads back
// as the same records; the import plan accounts for each row once, and every
// line it appends is a storable memory whose name the list does not hold yet.
#include "common/Cp932.h"
#include "common/Receiver.h"
#include "core/Records.h"
#include "fuzz/FuzzCheck.h"
#include "schedule/Bookmarks.h"
#include "schedule/ChirpCsv.h"
#include "schedule/GqrxCsv.h"
#include "schedule/MemoryCsv.h"
#include "schedule/MemoryImport.h"

#include <QSet>

namespace {

void CheckRead(const TMemoryFileRead &read, QByteArrayView input)
{
    const int lines = int(input.count('\n') + input.count('\r')) + 1;
    int previous = 0;
    for (const TReadRecord &r : read.Records) {
        FUZZ_CHECK(r.Line > previous && r.Line <= lines);
        previous = r.Line;
        FUZZ_CHECK(r.Record.Mode >= 0 && r.Record.Mode < receiver::ModeCount);
        FUZZ_CHECK(r.Record.Bandwidth >= 0 && r.Record.Bandwidth < receiver::BandwidthCount);
    }
    for (const TBadRow &b : read.Bad)
        FUZZ_CHECK(b.Line >= 1 && b.Line <= lines && !b.Reason.isEmpty());
}

template <typename Read, typename Write, typename Expected>
void CheckRoundTrip(const TMemoryFileRead &read, Read reader, Write writer, Expected expected)
{
    QList<TMemoryRecord> records;
    for (const TReadRecord &r : read.Records)
        records.append(r.Record);
    const TMemoryFileRead back = reader(writer(records));
    FUZZ_CHECK(back.Bad.isEmpty());
    FUZZ_CHECK(back.Records.size() == records.size());
    for (qsizetype i = 0; i < records.size(); ++i)
        FUZZ_CHECK(back.Records[i].Record == expected(records[i]));
}

void CheckPlan(const LineList &memories, const TMemoryFileRead &read)
{
    const TImportPlan plan = PlanMemoryImport(memories, read);
    FUZZ_CHECK(plan.Lines.size() + plan.OutOfRange.size() + plan.Duplicates.size() == read.Records.size());
    FUZZ_CHECK(plan.Bad.size() == read.Bad.size());
    FUZZ_CHECK(plan.Renamed.size() <= plan.Lines.size());
    QSet<QString> names;
    for (const QByteArray &line : memories.lines())
        if (line.contains('='))
            names.insert(cp932::toUnicode(LineList::nameOf(line)).toCaseFolded());
    for (const QByteArray &line : plan.Lines) {
        const QByteArray name = LineList::nameOf(line);
        const QByteArray value = LineList::valueOf(line);
        FUZZ_CHECK(IsStorableName(name) && !name.isEmpty());
        FUZZ_CHECK(cp932::fromUnicode(cp932::toUnicode(name)).has_value());
        FUZZ_CHECK(value.size() == 10);
        const int64_t hertz = value.first(8).toLongLong();
        FUZZ_CHECK(hertz >= receiver::MinFrequency && hertz <= receiver::MaxFrequency);
        const QString key = cp932::toUnicode(name).toCaseFolded();
        FUZZ_CHECK(!names.contains(key));
        names.insert(key);
    }
}

} // namespace

// Input: the file text, then after a NUL the memory list the import joins.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QList<QByteArrayView> fields = fuzz::Fields(fuzz::Bytes(data, size), 2);
    const QByteArrayView file = fields[0];
    const LineList memories(LineList::splitText(fields[1].toByteArray()));

    const TMemoryFileRead csv = ReadMemoryCsv(file);
    CheckRead(csv, file);
    CheckRoundTrip(csv, ReadMemoryCsv, WriteMemoryCsv, [](const TMemoryRecord &r) { return r; });
    CheckPlan(memories, csv);

    const TMemoryFileRead bookmarks = ReadBookmarks(file);
    CheckRead(bookmarks, file);
    // The one change a write makes: a ";" in a name is written as ",".
    CheckRoundTrip(bookmarks, ReadBookmarks, WriteBookmarks, [](TMemoryRecord r) {
        r.Name.replace(u';', u',');
        return r;
    });
    CheckPlan(memories, bookmarks);

    // The formats read but not written: CHIRP's CSV, gqrx's older comma file.
    const TMemoryFileRead chirp = ReadChirpCsv(file);
    CheckRead(chirp, file);
    CheckPlan(memories, chirp);
    const TMemoryFileRead comma = ReadGqrxCommaBookmarks(file);
    CheckRead(comma, file);
    CheckPlan(memories, comma);
    return 0;
}
