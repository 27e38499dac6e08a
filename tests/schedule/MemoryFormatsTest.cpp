// SPDX-License-Identifier: GPL-3.0-or-later
// Memory lists from elsewhere, on real files (data/real/README): CHIRP's CSV
// (MHz, a mode column, no bandwidth column), gqrx's bookmarks with their
// tags as memory-scan groups, and gqrx's older comma-separated bookmarks.
#include "schedule/MemoryListFiles.h"

#include "core/Records.h"
#include "schedule/ChirpCsv.h"
#include "schedule/GqrxCsv.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs real and inline files through format detection, the CHIRP and gqrx readers, and the import
// into a TPanelLists. FormatOfText picks the reader from the text, PrepareMemoryImport reads and
// plans without touching the lists, FinishMemoryImport appends the planned lines, and
// MakeTagGroups adds scan groups afterwards if it is called. ImportMemoryFile covers reading to
// appending in one call. Real builds paths from QTX_SCHEDULE_DATA, which must be a string literal
// because it is joined to "/real/" at compile time.
QString Real(const char *name)
{
    return QStringLiteral(QTX_SCHEDULE_DATA "/real/") + QLatin1String(name);
}

// Gives an empty array if the file cannot be opened. The format test still fails then, as an empty
// text yields the fallback format, Csv, which none of the real files expects.
QByteArray Contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Builds the stored line as WriteChannelSetting encodes it: eight digits of hertz, then bandwidth,
// then mode, so PNN at 6923500 with 3 and 3 is "PNN=0692350033". The arguments follow that order,
// the reverse of TMemoryRecord, where mode comes before bandwidth. The result is dereferenced
// unchecked, so pass only values that can be encoded.
QByteArray Memory(const char *name, int64_t hertz, int bandwidth, int mode)
{
    return QByteArray(name) + '=' + *WriteChannelSetting(hertz, bandwidth, mode);
}

} // namespace

TEST(MemoryFormats, EachFileIsKnownByItsText)
{
    const struct {
        const char *file;
        TMemoryFileFormat format;
    } cases[] = {
        {"chirp-us-60m-dial.csv", TMemoryFileFormat::Chirp},
        {"chirp-generic.csv", TMemoryFileFormat::Chirp},
        {"gqrx-bookmarks.csv", TMemoryFileFormat::Bookmarks},
        {"gqrx-remote-bookmarks.csv", TMemoryFileFormat::GqrxComma},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatOfText(Contents(Real(c.file)), TMemoryFileFormat::Csv), c.format) << c.file;
    // The fallback differs from the expected format here, so the heading alone must decide.
    EXPECT_EQ(FormatOfText("Name,Frequency,Mode,Bandwidth\r\nA,7000000,LSB,3KHz\r\n", TMemoryFileFormat::Bookmarks),
              TMemoryFileFormat::Csv);
    // This heading has the words of a gqrx bookmark heading; the commas in place of semicolons
    // make it GqrxComma.
    EXPECT_EQ(FormatOfText("# Frequency, Name, Modulation, Bandwidth, Tags\n6070000, CFRX, AM, 6000, SW\n",
                           TMemoryFileFormat::Csv),
              TMemoryFileFormat::GqrxComma);
}

TEST(MemoryFormats, ChirpMegahertzBecomeHertzAndTheWidthFollowsTheMode)
{
    TPanelLists lists;
    // Csv is passed as the chosen format, yet the text is recognised as CHIRP and read in
    // megahertz: 5.3305 becomes 5330500.
    const QString message = ImportMemoryFile(lists, Real("chirp-us-60m-dial.csv"), TMemoryFileFormat::Csv);
    EXPECT_EQ(lists.Memories().lines(),
              (QByteArrayList{Memory("60m CH1", 5'330'500, 2, 1), Memory("60m CH2", 5'346'500, 2, 1),
                              Memory("60m CH3", 5'357'000, 2, 1), Memory("60m CH4", 5'371'500, 2, 1),
                              Memory("60m CH5", 5'403'500, 2, 1)}))
        << message.toStdString();

    const TMemoryFileRead read = ReadChirpCsv("Location,Name,Frequency,Mode\n"
                                              "1,A,7.2,AM\n2,B,0.5315,LSB\n3,C,10.1,CW\n4,D,14.1x,USB\n5,E,7.1,NFM\n");
    ASSERT_EQ(read.Records.size(), 3);
    EXPECT_EQ(read.Records[0].Record, (TMemoryRecord{"A", 7'200'000, 3, 3})); // AM: DSB 6 kHz
    EXPECT_EQ(read.Records[1].Record, (TMemoryRecord{"B", 531'500, 0, 2}));   // LSB 3 kHz
    EXPECT_EQ(read.Records[2].Record, (TMemoryRecord{"C", 10'100'000, 2, 1})); // CW 1 kHz
    ASSERT_EQ(read.Bad.size(), 2);
    EXPECT_EQ(read.Bad[0].Line, 5);
    EXPECT_EQ(read.Bad[1].Reason, QStringLiteral("モード「NFM」は受信できません"));
}

TEST(MemoryFormats, AChirpFileOfVhfAndFmIsReadAndEachRowTold)
{
    TPanelLists lists;
    const TPreparedImport prepared =
        PrepareMemoryImport(lists.Memories(), Real("chirp-generic.csv"), TMemoryFileFormat::Csv, {});
    ASSERT_TRUE(prepared.Read) << prepared.Message.toStdString();
    // Bad rows fail in the reader, whereas out-of-range rows are read well and dropped by the
    // plan. Together they leave nothing to append.
    EXPECT_TRUE(prepared.Plan.Lines.isEmpty());
    EXPECT_EQ(prepared.Rows.Bad.size(), 3);        // FM
    EXPECT_EQ(prepared.Plan.OutOfRange.size(), 2); // AM at 119.3 and 127.65 MHz
    EXPECT_FALSE(prepared.Message.contains(QStringLiteral("見出し")));
}

TEST(MemoryFormats, GqrxTagsBecomeMemoryScanGroupsOnRequest)
{
    TPanelLists lists;
    // Sets the highest group number in use to 7, so the new groups start at 008.
    lists.AppendLine(TListId::Groups, "007:Aviation");
    const TPreparedImport prepared =
        PrepareMemoryImport(lists.Memories(), Real("gqrx-bookmarks.csv"), TMemoryFileFormat::Csv, {});
    ASSERT_TRUE(prepared.Read);
    FinishMemoryImport(lists, prepared);
    // AM rows below 30 MHz; "Narrow FM" is not receivable, the air band out of range.
    EXPECT_EQ(lists.Memories().count(), 11);
    EXPECT_EQ(lists.Memories().line(0), Memory("PNN", 6'923'500, 3, 3));
    EXPECT_EQ(prepared.Plan.OutOfRange.size(), 2);
    EXPECT_TRUE(HasTags(prepared.Plan));
    EXPECT_TRUE(lists.Groups().lines() == QByteArrayList{"007:Aviation"}); // nothing until asked

    // Groups are made after the memories have been appended. Existing groups stay in place and the
    // new ones follow them.
    const QStringList made = MakeTagGroups(lists, prepared.Plan);
    EXPECT_EQ(made, (QStringList{"008:oficial", "009:40mts", "010:Radioaficionados"}));
    EXPECT_EQ(lists.Groups().lines(), (QByteArrayList{"007:Aviation", "008:oficial", "009:40mts", "010:Radioaficionados"}));
    // PNN, EEUU, Cubanos, Radio Cubana: the second "Cubanos" was a name already taken
    EXPECT_EQ(MemoryScanSteps(lists.MemoryScanEntries(), 9).size(), 4);
    // The single step of group 8 is the setting stored for PNN, which is in group 9 as well: one
    // memory with two tags joins both groups.
    EXPECT_EQ(MemoryScanSteps(lists.MemoryScanEntries(), 8), (QList<QByteArray>{*WriteChannelSetting(6'923'500, 3, 3)}));
}

TEST(MemoryFormats, GqrxOlderCommaSeparatedBookmarksAreReadNotRefusedForTheirHeading)
{
    TPanelLists lists;
    const TPreparedImport real =
        PrepareMemoryImport(lists.Memories(), Real("gqrx-remote-bookmarks.csv"), TMemoryFileFormat::Csv, {});
    ASSERT_TRUE(real.Read);
    EXPECT_EQ(real.Rows.Bad.size(), 11);         // FM and WFM_ST
    EXPECT_EQ(real.Plan.OutOfRange.size(), 2);   // AM at 118.1 and 124.15 MHz
    EXPECT_EQ(real.Rows.Bad[0].Reason, QStringLiteral("変調「FM」は受信できません"));

    // Without a heading the fields are frequency, mode and name, and the name takes the rest of
    // the row, its comma included. There is no bandwidth, so the mode sets it: AM gives 6 kHz, USB
    // gives 3 kHz.
    const TMemoryFileRead plain = ReadGqrxCommaBookmarks("6070000,AM,CFRX Toronto, ON\n7850000,USB,CHU Canada\n");
    ASSERT_EQ(plain.Records.size(), 2);
    EXPECT_EQ(plain.Records[0].Record, (TMemoryRecord{"CFRX Toronto, ON", 6'070'000, 3, 3}));
    EXPECT_EQ(plain.Records[1].Record, (TMemoryRecord{"CHU Canada", 7'850'000, 1, 2}));
    // With a heading the name comes second and the bandwidth is given. 10000 Hz lies 2 kHz from
    // the 12 kHz filter and 4 kHz from the 6 kHz one, hence index 4.
    const TMemoryFileRead headed =
        ReadGqrxCommaBookmarks("# Frequency, Name, Modulation, Bandwidth, Tags\n6070000, CFRX, AM, 10000, Canada\n");
    ASSERT_EQ(headed.Records.size(), 1);
    EXPECT_EQ(headed.Records[0].Record, (TMemoryRecord{"CFRX", 6'070'000, 3, 4})); // 10 kHz: the nearest filter
    // Tags are looked up by the line in the file, not by the record's index.
    EXPECT_EQ(headed.Tags.value(2), QStringList{"Canada"});
}
