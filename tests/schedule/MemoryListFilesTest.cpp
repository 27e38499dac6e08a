// SPDX-License-Identifier: GPL-3.0-or-later
// The memory list to and from files: an import appends through the lists'
// owner row by row, an export saves the memories that hold a setting, both
// formats come back byte for byte, and files that cannot be read or written
// are told with their path.
#include "schedule/MemoryListFiles.h"

#include "common/AtomicSave.h"
#include "common/Cp932.h"
#include "tests/support/InChild.h"
#include "tests/support/SpecialFiles.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs imports and exports against files in a temporary directory and a TPanelLists that the
// fixture makes anew for each test. A typical test sets the list with ResetList, writes an input
// with SaveFileAtomically, calls ImportMemoryFile or ExportMemoryFile, and then compares the
// stored lines and the returned message. The message is the one channel for results and failures
// alike. Stored lines are cp932 bytes, which Sjis supplies for names outside ASCII; its argument
// must be convertible, as the result is dereferenced unchecked.
QByteArray Sjis(const QString &text)
{
    return *cp932::fromUnicode(text);
}

// An unreadable file gives an empty array, so compare the result with text that is not empty.
QByteArray Contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Googletest builds a new object for each test, so neither files nor memories carry over from one
// to the next.
class MemoryListFiles : public ::testing::Test {
protected:
    QString Path(const char *name) const { return dir.filePath(QLatin1String(name)); }

    // Removed with its contents when the fixture is destroyed.
    QTemporaryDir dir;
    TPanelLists lists;
};

TEST_F(MemoryListFiles, AnImportAppendsItsMemoriesAsOneInsertionAndTellsTheRest)
{
    // The stored NHK has the name of the first row in the file, which therefore has to come out as
    // a duplicate.
    lists.ResetList(TListId::Memories, LineList(QList<QByteArray>{"NHK=0059400033"}));
    ASSERT_TRUE(SaveFileAtomically(Path("in.csv"), "Name,Frequency,Mode,Bandwidth\r\n"
                                                   "NHK,594000,DSB,6KHz\r\n"
                                                   "Ham,7100000,LSB,3KHz\r\n"
                                                   "FM,80000000,DSB,12KHz\r\n"
                                                   "Volmet,8828000,USB,3KHz\r\n"));
    // The spies are set up after ResetList, so that only signals from the import are counted.
    QSignalSpy inserted(&lists.Model(TListId::Memories), &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(&lists.Model(TListId::Memories), &TLineListModel::Changed);
    const QString message = ImportMemoryFile(lists, Path("in.csv"), TMemoryFileFormat::Csv);
    EXPECT_EQ(lists.Memories().lines(),
              (QList<QByteArray>{"NHK=0059400033", "Ham=0710000020", "Volmet=0882800021"}));
    // Two memories are appended but one signal is expected. Arguments 1 and 2 of rowsInserted are
    // the first and last new row: NHK holds row 0, so the range is 1 to 2.
    ASSERT_EQ(inserted.size(), 1);
    EXPECT_EQ(inserted[0][1].toInt(), 1);
    EXPECT_EQ(inserted[0][2].toInt(), 2);
    EXPECT_EQ(changed.size(), 1);
    EXPECT_TRUE(message.startsWith(QStringLiteral("メモリーを 2 件読み込みました。")));
    EXPECT_TRUE(message.contains(QStringLiteral("4 行目: FM (80000000 Hz)")));
    EXPECT_TRUE(message.contains(QStringLiteral("2 行目: NHK (594000 Hz)")));
}

// A file read while the memory list changed: the names as they are now
// decide, so a memory stored meanwhile is not there twice.
TEST_F(MemoryListFiles, AnImportReadWhileTheListChangedIsPlannedAgain)
{
    lists.ResetList(TListId::Memories, LineList(QList<QByteArray>{"NHK=0059400033"}));
    ASSERT_TRUE(SaveFileAtomically(Path("in.csv"), "Name,Frequency,Mode,Bandwidth\r\n"
                                                   "Ham,7100000,LSB,3KHz\r\n"
                                                   "Volmet,8828000,USB,3KHz\r\n"));
    // At this point both rows are new, so the prepared plan holds two lines.
    const TPreparedImport prepared = PrepareMemoryImport(lists.Memories(), Path("in.csv"), TMemoryFileFormat::Csv, {});
    // Same name but for letter case, on another frequency: the name alone makes it a duplicate.
    lists.AppendLine(TListId::Memories, "ham=1420000020");
    const QString message = FinishMemoryImport(lists, prepared);
    EXPECT_EQ(lists.Memories().lines(),
              (QList<QByteArray>{"NHK=0059400033", "ham=1420000020", "Volmet=0882800021"}));
    EXPECT_TRUE(message.startsWith(QStringLiteral("メモリーを 1 件読み込みました。"))) << message.toStdString();
    // The refused row is told with the frequency from the file, not with that of the memory that
    // took its name.
    EXPECT_TRUE(message.contains(QStringLiteral("2 行目: Ham (7100000 Hz)")));
}

// More refused rows than a box can show: the message shows the first rows and
// names the file that holds every one of them.
TEST_F(MemoryListFiles, AReportOfManyRefusedRowsShowsTheFirstAndWritesAllToAFile)
{
    // Tied to the display limit, so the list stays too long to be shown if that limit changes.
    constexpr int kRows = 7 * kShownImportRows;
    QByteArray csv = "Name,Frequency,Mode,Bandwidth\r\nHam,7100000,LSB,3KHz\r\n";
    // All of these lie above 30 MHz and are refused for their range. Row i stands on line i + 3,
    // after the header and Ham.
    for (int i = 0; i < kRows; ++i)
        csv += "FM" + QByteArray::number(i) + ',' + QByteArray::number(76000000 + i) + ",DSB,12KHz\r\n";
    ASSERT_TRUE(SaveFileAtomically(Path("many.csv"), csv));
    const QString report = Path("report.txt");
    const QString message = ImportMemoryFile(lists, Path("many.csv"), TMemoryFileFormat::Csv, report);

    EXPECT_EQ(lists.Memories().lines(), QList<QByteArray>{"Ham=0710000020"});
    EXPECT_TRUE(message.startsWith(QStringLiteral("メモリーを 1 件読み込みました。")));
    EXPECT_TRUE(message.contains(QStringLiteral("(%1 件):").arg(kRows)));
    // Each told row contains this text once, so counting it counts the rows shown.
    EXPECT_EQ(message.count(QStringLiteral(" 行目: ")), kShownImportRows);
    EXPECT_TRUE(message.contains(QStringLiteral("ほかに %1 行あります。").arg(kRows - kShownImportRows)));
    EXPECT_TRUE(message.endsWith(report)) << message.right(200).toStdString();
    const QString all = QString::fromUtf8(Contents(report));
    EXPECT_EQ(all.count(QStringLiteral(" 行目: ")), kRows);
    // The last of them is on line kRows + 2, and the report ends there without a line break.
    EXPECT_TRUE(all.endsWith(QStringLiteral("  %1 行目: FM%2 (%3 Hz)").arg(kRows + 2).arg(kRows - 1).arg(76000000 + kRows - 1)));

    // Where the report cannot be written the message says why, and still shows the first rows.
    const QString nowhere = Path("no-such-folder/report.txt");
    // Ham is in the list by now and is refused as a duplicate, one row more than before. The
    // number shown stays the same, so the limit holds for the message as a whole and not for each
    // kind.
    const QString without = ImportMemoryFile(lists, Path("many.csv"), TMemoryFileFormat::Csv, nowhere);
    EXPECT_TRUE(without.contains(nowhere + u':')) << without.right(200).toStdString();
    EXPECT_EQ(without.count(QStringLiteral(" 行目: ")), kShownImportRows);
}

TEST_F(MemoryListFiles, BothFormatsComeBackByteForByte)
{
    // Between them these use each mode from 0 to 5 and each bandwidth from 0 to 4. The last two
    // digits are bandwidth, then mode: "1410000002" is 14100000 Hz, 300 Hz wide, CW. The comma in
    // "Ham, 40m" needs quoting in the CSV.
    const QList<QByteArray> memories{"NHK 1=0059400033",       "Ham, 40m=0710000020", "Beacon=1410000002",
                                     "RTTY=1010080014",        "Fax=0362250045",      "Volmet=0882800001",
                                     Sjis(QStringLiteral("ラジオ日本=0392500033"))};
    for (TMemoryFileFormat format : {TMemoryFileFormat::Csv, TMemoryFileFormat::Bookmarks}) {
        SCOPED_TRACE(int(format));
        lists.ResetList(TListId::Memories, LineList(memories));
        // An empty string means that all memories were written and there is nothing to tell.
        EXPECT_EQ(ExportMemoryFile(lists.Memories(), Path("out.csv"), format), QString());
        // The list has to be emptied first, or each imported name would be a duplicate.
        lists.ResetList(TListId::Memories, LineList());
        const QString message = ImportMemoryFile(lists, Path("out.csv"), format);
        // The whole message is compared, so a renamed or refused row would fail here too.
        EXPECT_EQ(message, QStringLiteral("メモリーを 7 件読み込みました。"));
        EXPECT_EQ(lists.Memories().lines(), memories);
    }
}

TEST_F(MemoryListFiles, AnExportLeavesOutMemoriesWithoutASettingAndSaysWhich)
{
    // "Empty" has nothing after its "=" and "Odd" has a setting that does not parse; both count as
    // having none.
    const LineList memories(QList<QByteArray>{"Empty=", "NHK=0059400033", "Odd=12x4"});
    EXPECT_EQ(ExportMemoryFile(memories, Path("out.csv"), TMemoryFileFormat::Csv),
              QStringLiteral("設定のないメモリーは書き出しませんでした (2 件): Empty, Odd"));
    EXPECT_EQ(Contents(Path("out.csv")), QByteArray("Name,Frequency,Mode,Bandwidth\r\nNHK,594000,DSB,6KHz\r\n"));
}

TEST_F(MemoryListFiles, FilesThatCannotBeReadOrWrittenAreToldWithTheirPath)
{
    lists.ResetList(TListId::Memories, LineList(QList<QByteArray>{"NHK=0059400033"}));
    const QString missing = Path("missing.csv");
    // ImportMemoryFile has no separate error result: a failure is a message that starts with the
    // path and a colon.
    const QString read = ImportMemoryFile(lists, missing, TMemoryFileFormat::Csv);
    EXPECT_TRUE(read.startsWith(missing + u':')) << read.toStdString();
    const QString unwritable = Path("no-such-folder/out.csv");
    const QString written = ExportMemoryFile(lists.Memories(), unwritable, TMemoryFileFormat::Bookmarks);
    EXPECT_TRUE(written.startsWith(unwritable + u':')) << written.toStdString();
    EXPECT_EQ(lists.Memories().count(), 1);
}

TEST(MemoryFileFormats, TheTextsHeadingDecidesOverTheChosenFilter)
{
    using F = TMemoryFileFormat;
    // Each case is the text, the chosen format and the format to be found. A byte-order mark and a
    // blank line may stand before the heading, and its captions may be quoted, padded or in lower
    // case. A heading that follows a data row no longer counts, and without one the chosen format
    // stays.
    const std::tuple<const char *, F, F> cases[] = {
        {"# Tag name          ;  color\nUntagged ; #c0c0c0\n", F::Csv, F::Bookmarks},
        {"\xEF\xBB\xBF\n# Frequency ; Name ; Modulation ; Bandwidth ; Tags\n", F::Csv, F::Bookmarks},
        {"\xEF\xBB\xBFName,Frequency,Mode,Bandwidth\r\n", F::Bookmarks, F::Csv},
        {"\"Frequency\" , \"name\"\n", F::Bookmarks, F::Csv},
        {"NHK,594000,DSB,6KHz\n", F::Bookmarks, F::Bookmarks},
        {"NHK,594000,DSB,6KHz\n# Frequency ; Name\n", F::Csv, F::Csv},
        {"", F::Bookmarks, F::Bookmarks},
    };
    for (const auto &[text, chosen, found] : cases)
        EXPECT_EQ(FormatOfText(text, chosen), found) << text;
}

TEST_F(MemoryListFiles, AFileReadWithTheOtherFilterIsReadInItsOwnFormat)
{
    ASSERT_TRUE(SaveFileAtomically(Path("bookmarks.csv"), "# Frequency ; Name ; Modulation ; Bandwidth ; Tags\n"
                                                          "594000; NHK ; AM ; 10000; Untagged\n"));
    // The exact text shows that the tag "Untagged" adds nothing to the message.
    EXPECT_EQ(ImportMemoryFile(lists, Path("bookmarks.csv"), TMemoryFileFormat::Csv),
              QStringLiteral("メモリーを 1 件読み込みました。"));
    // The ending 43 is bandwidth 4 and mode 3: AM is stored as DSB, and 10000 Hz goes to the 12
    // kHz filter as the nearest.
    EXPECT_EQ(lists.Memories().lines(), QList<QByteArray>{"NHK=0059400043"});
}

TEST(MemoryFileFormats, OneFilterPerFormatAndTheNamesSavesPropose)
{
    // Fewer filters than formats: FormatOfText also finds CHIRP and comma-separated gqrx files,
    // whichever filter was chosen.
    EXPECT_EQ(MemoryFileFilters().size(), 2);
    EXPECT_EQ(MemoryFileProposedName(TMemoryFileFormat::Csv), QStringLiteral("memories.csv"));
    EXPECT_EQ(MemoryFileProposedName(TMemoryFileFormat::Bookmarks), QStringLiteral("bookmarks.csv"));
}

} // namespace

// An import from what is no memory file changes nothing and says why, unread.
TEST_F(MemoryListFiles, AnImportFromADeviceAFifoOrAHugeFileIsRefusedUnread)
{
    // One memory to begin with, so that the "1" in the result shows a list neither emptied nor
    // added to.
    lists.ResetList(TListId::Memories, LineList(QList<QByteArray>{"NHK=0059400033"}));
    for (const qtxtest::SpecialFile &kind : qtxtest::kSpecialFiles) {
        SCOPED_TRACE(kind.name);
        const QString path = Path(kind.name);
        ASSERT_TRUE(kind.make(path));
        int exitCode = 0;
        // The import runs in a child under an address space limit of 2 GiB, so reading a huge file
        // into memory would fail there and leave the test program alone. The cast comes before the
        // shift because 2 << 30 does not fit a 32-bit int.
        const QByteArray got = qtxtest::RunInChild(
            [] { return qtxtest::LimitAddressSpace(rlim_t(2) << 30); },
            [&] {
                const QString message = ImportMemoryFile(lists, path, TMemoryFileFormat::Bookmarks);
                // The count is taken in the same body as the import and handed back in front of
                // the message, so both describe the list the import worked on.
                return QByteArray::number(lists.Memories().count()) + ' ' + message.toUtf8();
            },
            &exitCode);
        // Checked apart from the text, so that a child that ended badly is told as such.
        EXPECT_EQ(exitCode, 0);
        EXPECT_TRUE(got.startsWith("1 " + QFile::encodeName(path) + ": ")) << got.constData();
    }
}
