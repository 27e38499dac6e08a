// SPDX-License-Identifier: GPL-3.0-or-later
// The reception log with 100 000 entries on the disk the program runs from
// (a temporary folder beside the working folder, so syncs are real), in
// alternating rounds against baselines measured in the same run:
// - a save from the entry window with the log window open (the model's
//   query and count run again) against a bare INSERT on a second SQLite file
//   with the same journal and sync (WAL, FULL);
// - the log window's opening (made, shown, painted) against a bare table
//   window over a QSqlQueryModel of the same rows;
// - a text filter, a band filter and a sort by station against the same
//   queries through a bare QSqlQueryModel (the bare text query looks in the
//   station only, the filter in six columns); the stall for the rows, and
//   the time until the count worked out on the pool is there.
// Prints medians and ratios; asserts nothing. Goals: a save stalls the GUI at
// most 16 ms; the window opens in at most 100 ms.
#include "app/LogEntryForm.h"
#include "app/LogForm.h"
#include "core/PanelCore.h"
#include "log/LogModel.h"
#include "log/ReceptionLog.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kEntries = 100'000;
constexpr int kRounds = 15;

double Time(const std::function<void()> &op)
{
    QElapsedTimer t;
    t.start();
    op();
    return double(t.nsecsElapsed()) / 1e6;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

QList<TLogEntry> Entries(int count)
{
    QRandomGenerator random(31);
    static const char *const kStations[] = {"Radio Japan", "BBC World Service", "Radio Romania International",
                                            "China Radio International", "Voice of Turkey", "Radio Exterior",
                                            "Radio Nikkei", "Deutsche Welle"};
    QList<TLogEntry> entries;
    const QDateTime start(QDate(2020, 1, 1), QTime(0, 0), Qt::UTC);
    for (int i = 0; i < count; ++i) {
        TLogEntry entry;
        entry.HeardUtc = start.addSecs(qint64(i) * 1500 + random.bounded(600));
        entry.Hertz = 2'300'000 + int(random.bounded(24'000)) * 1000;
        entry.Mode = 3;
        entry.Bandwidth = 3;
        entry.Station = QLatin1String(kStations[random.bounded(8)]);
        entry.Language = QStringLiteral("E");
        entry.Target = QStringLiteral("Eu");
        entry.Report = QString::number(1 + random.bounded(5)) + QStringLiteral("4434");
        entry.Remarks = i % 3 ? QString() : QStringLiteral("fading, QRM %1").arg(i);
        entries.append(entry);
    }
    return entries;
}

void Show(QWidget &window)
{
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        std::fprintf(stderr, "a window was not exposed\n");
    QCoreApplication::processEvents();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir folder(QDir::currentPath() + QStringLiteral("/bench-log-XXXXXX"));
    TReceptionLog log;
    if (!log.Open(folder.filePath(TReceptionLog::kFileName))) {
        std::fprintf(stderr, "%s\n", qPrintable(log.Problem()));
        return 1;
    }
    const QList<TLogEntry> entries = Entries(kEntries);
    TReceptionLog::TImported imported;
    const double importMs = Time([&] { log.AddAll(entries, &imported); });

    // The bare baseline: a second file with the same journal and sync.
    QSqlDatabase bare = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bare"));
    bare.setDatabaseName(folder.filePath(QStringLiteral("bare.sqlite")));
    bare.open();
    QSqlQuery(bare).exec(QStringLiteral("PRAGMA journal_mode = WAL"));
    QSqlQuery(bare).exec(QStringLiteral("PRAGMA synchronous = FULL"));
    QSqlQuery(bare).exec(QStringLiteral("CREATE TABLE t (a TEXT, b INTEGER, c TEXT)"));

    TPanelCore core;
    TLogForm form(log, core);
    TLogEntryForm entryForm(log);
    Show(form);

    std::vector<double> save, bareInsert;
    for (int round = 0; round < kRounds; ++round) {
        bareInsert.push_back(Time([&] {
            QSqlQuery insert(bare);
            insert.prepare(QStringLiteral("INSERT INTO t VALUES (?, ?, ?)"));
            insert.addBindValue(QStringLiteral("2027-01-03T23:15:00Z"));
            insert.addBindValue(9750000);
            insert.addBindValue(QStringLiteral("Radio Japan"));
            insert.exec();
        }));
        TLogEntry entry = entries.value(round);
        entry.HeardUtc = QDateTime::currentDateTimeUtc();
        entryForm.ShowEntry(entry);
        save.push_back(Time([&] { entryForm.SaveButtonClick(); }));
    }

    std::vector<double> open, bareOpen;
    for (int round = 0; round < 7; ++round) {
        bareOpen.push_back(Time([&] {
            QSqlQueryModel model;
            model.setQuery(QStringLiteral("SELECT * FROM entries ORDER BY heard_utc DESC"), log.Database());
            QTableView view;
            view.setModel(&model);
            view.resize(900, 480);
            Show(view);
        }));
        open.push_back(Time([&] {
            TLogForm window(log, core);
            window.ShowLog();
            Show(window);
        }));
    }

    const auto bareQuery = [&](const QString &where, const QString &order) {
        return Time([&] {
            QSqlQueryModel model;
            QSqlQuery query(log.Database());
            query.prepare(QStringLiteral("SELECT * FROM entries") + where + order);
            if (where.contains(u'?'))
                query.addBindValue(QStringLiteral("%nikkei%"));
            query.exec();
            model.setQuery(std::move(query));
            QSqlQuery count(log.Database());
            count.prepare(QStringLiteral("SELECT COUNT(*) FROM entries") + where);
            if (where.contains(u'?'))
                count.addBindValue(QStringLiteral("%nikkei%"));
            count.exec();
            count.next();
        });
    };
    // Until the count from the pool has come, after a change.
    const auto untilCounted = [&] {
        return Time([&] {
            if (form.Model().Counting()) {
                QSignalSpy counted(&form.Model(), &TLogModel::Counted);
                counted.wait(30000);
            }
        });
    };
    std::vector<double> text, textCount, bareText, band, sort, sortCount, bareSort;
    for (int round = 0; round < kRounds; ++round) {
        bareText.push_back(bareQuery(QStringLiteral(" WHERE station LIKE ?"), QStringLiteral(" ORDER BY heard_utc DESC")));
        text.push_back(Time([&] {
            form.FilterEdit->setText(QStringLiteral("nikkei"));
            form.FilterChange(); // the typing pause ran out
            QCoreApplication::processEvents();
        }));
        textCount.push_back(text.back() + untilCounted());
        form.FilterEdit->clear();
        form.FilterChange();
        band.push_back(Time([&] {
            TLogFilter filter;
            filter.Band = std::pair(9'400'000, 9'900'000);
            form.Model().SetFilter(filter);
            QCoreApplication::processEvents();
        }));
        form.Model().SetFilter({});
        bareSort.push_back(bareQuery(QString(), QStringLiteral(" ORDER BY station COLLATE NOCASE")));
        sort.push_back(Time([&] {
            form.LogGrid->sortByColumn(TLogModel::Station, round % 2 ? Qt::AscendingOrder : Qt::DescendingOrder);
            QCoreApplication::processEvents();
        }));
        sortCount.push_back(sort.back() + untilCounted());
    }

    std::printf("reception log of %d entries (%d imported in %.0f ms)\n", log.Count(), imported.Added, importMs);
    std::printf("bare INSERT, WAL, FULL (baseline)     %8.3f ms\n", Median(bareInsert));
    std::printf("save from the entry window, log open  %8.3f ms  %5.2fx the bare insert  (goal: GUI stall <= 16 ms)\n",
                Median(save), Median(save) / Median(bareInsert));
    std::printf("bare table window over the rows       %8.3f ms\n", Median(bareOpen));
    std::printf("log window open, shown, painted       %8.3f ms  %5.2fx the bare window  (goal: 100 ms)\n",
                Median(open), Median(open) / Median(bareOpen));
    std::printf("bare LIKE (station) query and count             %8.3f ms\n", Median(bareText));
    std::printf("text filter: GUI stall for the rows   %8.3f ms  %5.2fx the bare query and count\n", Median(text),
                Median(text) / Median(bareText));
    std::printf("text filter: the count there after    %8.3f ms\n", Median(textCount));
    std::printf("band filter (31m), rows and count     %8.3f ms\n", Median(band));
    std::printf("bare sort by station and count        %8.3f ms\n", Median(bareSort));
    std::printf("sort by station: GUI stall, rows      %8.3f ms  %5.2fx the bare sort and count\n", Median(sort),
                Median(sort) / Median(bareSort));
    std::printf("sort by station: the count there after %7.3f ms\n", Median(sortCount));
    return 0;
}
