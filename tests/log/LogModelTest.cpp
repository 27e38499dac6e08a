// SPDX-License-Identifier: GPL-3.0-or-later
// The log window's model over a real SQLite file: newest first, the sorts,
// the filters and their count, rows fetched as they are needed, and a model
// that follows the log's saves.
#include "log/LogModel.h"
#include "log/ReceptionLog.h"
#include "tests/log/LogTestSupport.h"

#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace logtest;

namespace {

// Four entries in a fresh file for each test, saved oldest first. Their stations differ in letter
// case and two reports are empty, which the sorts and filters rely on.
class LogModelOverAFile : public ::testing::Test {
protected:
    // A failed assert here keeps the test body from running on a log that is not filled.
    void SetUp() override
    {
        ASSERT_TRUE(log.Open(dir.filePath(TReceptionLog::kFileName)));
        // Not const, because Add writes the new id into the entry it is given.
        TLogEntry entries[] = {
            Entry(Utc(2027, 1, 1, 10, 0), 9750000, "Radio Japan", "45444", "clear"),
            Entry(Utc(2027, 1, 2, 10, 0), 6055000, "radio nikkei", "", "fading"),
            Entry(Utc(2027, 1, 3, 10, 0), 15140000, "Radio Exterior", "343", "100% copy"),
            Entry(Utc(2027, 1, 3, 22, 0), 7350000, "BBC", "", ""),
        };
        for (TLogEntry &entry : entries)
            ASSERT_TRUE(log.Add(entry));
    }
    // Reads the rows the model holds at the moment, without fetching more. The four entries of the
    // fixture are all there from the start.
    QStringList Column(const TLogModel &model, int column) const
    {
        QStringList texts;
        for (int row = 0; row < model.rowCount(); ++row)
            texts << model.data(model.index(row, column)).toString();
        return texts;
    }

    QTemporaryDir dir;
    TReceptionLog log;
};

} // namespace

TEST_F(LogModelOverAFile, ShowsTheNewestFirstAndSortsByAnyColumn)
{
    TLogModel model(log);
    EXPECT_EQ(Column(model, TLogModel::Station), QStringList({"BBC", "Radio Exterior", "radio nikkei", "Radio Japan"}));
    EXPECT_EQ(Column(model, TLogModel::Time).first(), "2027-01-03 22:00");
    EXPECT_EQ(Column(model, TLogModel::Khz).first(), "7350.00");
    // Mode 3 and bandwidth 3, which Entry() sets, are shown by name.
    EXPECT_EQ(Column(model, TLogModel::Mode).first(), "DSB");
    EXPECT_EQ(Column(model, TLogModel::Bandwidth).first(), "6KHz");
    EXPECT_EQ(model.columnCount(), TLogModel::ColumnCount);

    // Sorted as numbers: as text, 15140.00 would come before 6055.00.
    model.sort(TLogModel::Khz, Qt::AscendingOrder);
    EXPECT_EQ(Column(model, TLogModel::Khz), QStringList({"6055.00", "7350.00", "9750.00", "15140.00"}));
    model.sort(TLogModel::Khz, Qt::DescendingOrder);
    EXPECT_EQ(Column(model, TLogModel::Khz).first(), "15140.00");
    // Letter case aside.
    model.sort(TLogModel::Station, Qt::AscendingOrder);
    EXPECT_EQ(Column(model, TLogModel::Station), QStringList({"BBC", "Radio Exterior", "Radio Japan", "radio nikkei"}));
    // Equal reports in time order, the same way round.
    model.sort(TLogModel::Report, Qt::AscendingOrder);
    // The two empty reports come first, the one of 2 January before that of 3 January, then 343
    // and 45444. Descending turns the whole list round, the two equal ones as well.
    EXPECT_EQ(Column(model, TLogModel::Station), QStringList({"radio nikkei", "BBC", "Radio Exterior", "Radio Japan"}));
    model.sort(TLogModel::Report, Qt::DescendingOrder);
    EXPECT_EQ(Column(model, TLogModel::Station), QStringList({"Radio Japan", "Radio Exterior", "BBC", "radio nikkei"}));
}

TEST_F(LogModelOverAFile, FiltersByTextBandAndDatesAndCounts)
{
    TLogModel model(log);
    // A filter is the text, the band in hertz, the first day and the last day. A part left empty
    // lets everything through, and the parts that are set must all match. In "all at once" BBC
    // drops out by its text and Radio Japan by its date, 1 January.
    const struct {
        const char *Name;
        TLogFilter Filter;
        QStringList Stations;
    } cases[] = {
        {"all", {}, {"BBC", "Radio Exterior", "radio nikkei", "Radio Japan"}},
        {"text, any letter case", {"RADIO N", {}, {}, {}}, {"radio nikkei"}},
        {"text in the remarks", {"fad", {}, {}, {}}, {"radio nikkei"}},
        {"a percent sign as it stands", {"100%", {}, {}, {}}, {"Radio Exterior"}},
        {"report", {"45444", {}, {}, {}}, {"Radio Japan"}},
        {"band, both ends in", {"", std::pair{7350000, 9750000}, {}, {}}, {"BBC", "Radio Japan"}},
        {"one day", {"", {}, QDate(2027, 1, 3), QDate(2027, 1, 3)}, {"BBC", "Radio Exterior"}},
        {"from a day on", {"", {}, QDate(2027, 1, 2), {}}, {"BBC", "Radio Exterior", "radio nikkei"}},
        {"up to a day", {"", {}, {}, QDate(2027, 1, 1)}, {"Radio Japan"}},
        {"all at once", {"radio", std::pair{6000000, 16000000}, QDate(2027, 1, 2), QDate(2027, 1, 3)},
         {"Radio Exterior", "radio nikkei"}},
        {"none", {"nothing like it", {}, {}, {}}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        // One model takes all the filters in turn, so each has to replace the one before it
        // completely.
        model.SetFilter(c.Filter);
        EXPECT_EQ(Column(model, TLogModel::Station), c.Stations);
        EXPECT_EQ(model.MatchCount(), c.Stations.size());
        // The model and the log count by separate calls and have to agree with the rows shown.
        EXPECT_EQ(log.Count(c.Filter), c.Stations.size());
    }
}

// The test does not tell the model to reload: saving and removing through the log is enough to
// change its rows and its count.
TEST_F(LogModelOverAFile, FollowsTheLogsSaves)
{
    TLogModel model(log);
    TLogEntry entry = Entry(Utc(2027, 1, 4, 1, 0), 11800000, "Newest");
    ASSERT_TRUE(log.Add(entry));
    EXPECT_EQ(model.data(model.index(0, TLogModel::Station)).toString(), "Newest");
    EXPECT_EQ(model.MatchCount(), 5);
    // IdAt and RowOfId are each other's inverse. The new entry is the latest heard, hence row 0.
    EXPECT_EQ(model.IdAt(0), entry.Id);
    EXPECT_EQ(model.RowOfId(entry.Id), 0);
    const std::optional<TLogEntry> read = model.EntryAt(0);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->SameReception(entry));
    ASSERT_TRUE(log.Remove(entry.Id));
    EXPECT_EQ(model.MatchCount(), 4);
    // An id that is no longer in the log has no row, which is -1.
    EXPECT_EQ(model.RowOfId(entry.Id), -1);
}

TEST_F(LogModelOverAFile, FetchesRowsAsTheyAreNeeded)
{
    // Many entries in one transaction of the test's own.
    QSqlDatabase db = log.Database();
    // One commit for all 3000 rows. With synchronous at FULL, a commit for each row would mean
    // waiting for the disk each time.
    ASSERT_TRUE(db.transaction());
    QSqlQuery insert(db);
    insert.prepare("INSERT INTO entries (heard_utc, hertz, station) VALUES (?, ?, ?)");
    for (int i = 0; i < 3000; ++i) {
        // One second apart from midnight: i = 75 gives 00:01:15 and the last, 2999, gives
        // 00:49:59. No two times are equal, and all lie before the fixture's own entries.
        insert.addBindValue(QString("2026-06-01T00:%1:%2Z").arg(i / 60 % 60, 2, 10, QChar('0')).arg(i % 60, 2, 10, QChar('0')));
        insert.addBindValue(5000000 + i);
        insert.addBindValue(QString("Bulk %1").arg(i));
        ASSERT_TRUE(insert.exec());
    }
    ASSERT_TRUE(db.commit());
    // Built after the commit, because these inserts go past TReceptionLog::Add and the model would
    // not hear of them.
    TLogModel model(log);
    // The count comes from the pool.
    QSignalSpy counted(&model, &TLogModel::Counted);
    EXPECT_TRUE(model.Counting());
    // -1 stands for a count still under way. The wait below runs the event loop, which lets the
    // result arrive.
    EXPECT_EQ(model.MatchCount(), -1);
    ASSERT_TRUE(counted.wait(30000));
    EXPECT_FALSE(model.Counting());
    // The 3000 rows from here and the fixture's four.
    EXPECT_EQ(model.MatchCount(), 3004);
    EXPECT_LT(model.rowCount(), 3004); // a first block only
    EXPECT_TRUE(model.canFetchMore());
    // Views call this pair as the user scrolls. Each call adds rows until the model holds all that
    // match.
    while (model.canFetchMore())
        model.fetchMore();
    EXPECT_EQ(model.rowCount(), 3004);
}
