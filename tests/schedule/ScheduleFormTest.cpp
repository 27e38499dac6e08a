// SPDX-License-Identifier: GPL-3.0-or-later
// The window "放送スケジュール" over the model and the real core, offscreen:
// the file's counts, a row the receiver cannot tune, the filters' controls,
// and the main window's menu item. Double clicks and Return, real input, are
// in ScheduleXTest.cpp.
#include "../app/FakeReceiverPort.h"

#include "app/QTX57Main.h"
#include "app/ScheduleForm.h"
#include "channels/MScan.h"
#include "tests/support/WaitUntil.h"
#include "common/ProgramFolder.h"
#include "core/PanelCore.h"
#include "core/Protocol.h"
#include "schedule/ScheduleModel.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QFileInfo>
#include <QTimeZone>
#include <QUrl>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The window reads files on a worker thread: wait for the schedule.
void WaitForLoad(TScheduleModel &model)
{
    // Loading() is tested first, so a load that has already ended returns at once. wait() runs the
    // event loop, which lets a result from the worker thread be delivered here, and gives up after
    // ten seconds. The ASSERT leaves only this helper, so the calling test goes on after a timeout
    // with the failure recorded.
    QSignalSpy loaded(&model, &TScheduleModel::Loaded);
    QSignalSpy failed(&model, &TScheduleModel::LoadFailed);
    while (model.Loading() && loaded.isEmpty() && failed.isEmpty())
        ASSERT_TRUE(loaded.wait(10'000));
}

// The macro is a string literal that the compiler joins to the file name. The numbers in these
// tests come from this file: 8 broadcasts, 1 line that cannot be read, and 5 broadcasts on the air
// at the fixed time below.
const QString kFixture = QStringLiteral(QTX_SCHEDULE_DATA "/sked-b26.csv");

// Each test starts with a shown window, the fixture file loaded, one scan range and an answered
// connection. Tests act on the form's controls and then read the model, the core or the port to
// see what got through.
class ScheduleForm : public ::testing::Test {
protected:
    // The range and the clock are set before the file is opened, so the first rows shown already
    // belong to the fixed time. The connection comes last, and tests that expect port.sent to stay
    // empty rely on nothing being left in it here.
    ScheduleForm()
    {
        core.SetPort(&port);
        // The first eight digits are the lower limit in Hz and the last eight the upper: 7 200 000
        // to 7 450 000. The broadcasts on 7350 and 7355 kHz lie inside, the one on 9500 kHz
        // outside.
        core.AppendLine(TListId::ScanRanges, "41m=072000003207450000");
        model.SetClock([] { return QDateTime(QDate(2026, 12, 28), QTime(12, 30), Qt::UTC); });
        form.OpenFile(kFixture);
        WaitForLoad(model);
        form.ShowSchedule();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
        ConnectAnswered(core, port);
    }

    // Rows move with the sort order and the filters, so tests look a station up by name each time
    // they need it. The search covers only the rows now shown; a station that is filtered out
    // gives -1, which makes model.index() invalid.
    int RowOf(const QString &station) const
    {
        for (int row = 0; row < model.rowCount(); ++row)
            if (model.Text(row, TScheduleModel::Station) == station)
                return row;
        return -1;
    }

    // The order matters: the model is built on the core and the form on the model, and members are
    // destroyed in reverse. The form goes first and the port last, after the core that was given
    // its address.
    FakeReceiverPort port;
    TPanelCore core;
    TScheduleModel model{core};
    TScheduleForm form{model};
};

} // namespace

TEST_F(ScheduleForm, ShowsTheFileNameAndTheCountsReadAndSkipped)
{
    EXPECT_EQ(form.windowTitle(), QStringLiteral("放送スケジュール"));
    EXPECT_EQ(form.FileLabel->text(), QStringLiteral("sked-b26.csv: 放送 8 件を読み込み、読めない行 1 件"));
    // The label counts what was read from the file, the grid only what is on the air at the fixed
    // time: 8 against 5.
    EXPECT_EQ(form.ScheduleGrid->model()->rowCount(), 5);
}

TEST_F(ScheduleForm, ARowOutsideTheRangeSaysSoAndSendsNothing)
{
    // The port is connected, so the silence checked next comes from the range test and not from a
    // missing connection. The row stays listed although it cannot be tuned; only activating it
    // brings up the message.
    form.ScheduleGridActivate(model.index(RowOf(QStringLiteral("Above The Receiver")), 0));
    EXPECT_TRUE(port.sent.isEmpty());
    EXPECT_EQ(form.MessageLabel->text(), TScheduleForm::kOutOfRange);
}

TEST_F(ScheduleForm, FilterControlsReachTheModel)
{
    form.FilterEdit->setText(QStringLiteral("every"));
    EXPECT_EQ(model.rowCount(), 1);
    // The text filter has to go before the band is tried, as the two narrow the rows together.
    // With "every" still set, 41m would show one row and not two.
    form.FilterEdit->clear();
    ASSERT_EQ(form.BandBox->count(), 2);
    EXPECT_EQ(form.BandBox->itemText(1), QStringLiteral("41m"));
    // Entry 0 stands for no band, so the scan ranges start at 1. The handler is called directly
    // with the index a user's choice would give; the two rows left are those on 7350 and 7355 kHz.
    form.BandBoxSelect(1);
    EXPECT_EQ(model.Band(), QByteArray("41m"));
    EXPECT_EQ(model.rowCount(), 2);
    form.DialCheck->setChecked(true);
    EXPECT_TRUE(model.AtDial());
}

TEST_F(ScheduleForm, SelectionStaysOnItsBroadcastsWhileTheDialMoves)
{
    // The third value is the 6 kHz bandwidth: half of it plus 2.5 kHz gives 5.5 kHz either side.
    // From 7350 kHz that reaches from 7344.5 to 7355.5, so both 41m stations are rows at first.
    core.SetTuning({7'350'000, 3, 3});
    form.DialCheck->setChecked(true);
    ASSERT_EQ(model.rowCount(), 2);
    const int every = RowOf(QStringLiteral("Every Day Radio"));
    // The selection has to be tied to the broadcast and not to the row number. When the 7350 kHz
    // row leaves, the numbers below it shift, and a selection kept by number would point to
    // another station or to none.
    form.ScheduleGrid->selectRow(every);
    core.SetFrequency(7'356'000); // 7350.5 to 7361.5 kHz: "Digit Days Radio" goes
    ASSERT_EQ(model.rowCount(), 1);
    const QModelIndexList selected = form.ScheduleGrid->selectionModel()->selectedRows();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(model.Text(selected.first().row(), TScheduleModel::Station), QStringLiteral("Every Day Radio"));
    // Keyboard movement in the view starts from the current index, so it must move along with the
    // selection and not stay behind on the old row number.
    EXPECT_EQ(form.ScheduleGrid->currentIndex().row(), selected.first().row());
}

TEST_F(ScheduleForm, BandBoxFollowsTheScanRanges)
{
    // The range goes to the core after the window was built, and nothing tells the form directly.
    // The box must pick the change up by itself: the entry without a band, 41m, then 31m.
    core.AppendLine(TListId::ScanRanges, "31m=094000003209900000");
    ASSERT_EQ(form.BandBox->count(), 3);
    EXPECT_EQ(form.BandBox->itemText(2), QStringLiteral("31m"));
}

TEST_F(ScheduleForm, SelectedRowsBecomeAGroup)
{
    // All 5 rows are selected, including the one the receiver cannot tune. That row is left out
    // and named in the message, but it does not stop the group from being made with the other 4.
    form.ScheduleGrid->selectAll();
    form.GroupButtonClick();
    EXPECT_EQ(core.Groups().count(), 1);
    EXPECT_EQ(core.MemoryScanEntries().count(), 4); // the fifth is above 30 MHz
    EXPECT_TRUE(form.MessageLabel->text().contains(TScheduleForm::kOutOfRange));
}

TEST_F(ScheduleForm, TheClockShowsUtcWithWeekdayTheCountOnTheAirAndLocalTime)
{
    const QString clock = form.ClockLabel->text();
    // The seconds are 00 because the clock is fixed. The 5 on the air include the station above
    // the receiver's range: the count is about the schedule, not about what can be tuned.
    EXPECT_TRUE(clock.startsWith(QStringLiteral("2026-12-28 月 (Mo) 12:30:00 UTC · 放送中 5 件 · 現地 ")))
        << clock.toStdString();
    // The local part depends on the time zone of the machine, so the expected text is worked out
    // from the same moment and not written down. That lets the test pass in any zone.
    const QDateTime local = model.Now().toLocalTime();
    EXPECT_TRUE(clock.endsWith(local.toString(QStringLiteral("MM-dd HH:mm ")) + local.timeZoneAbbreviation()));
    form.FilterEdit->setText(QStringLiteral("every")); // a filter leaves the count of the whole file
    EXPECT_TRUE(form.ClockLabel->text().contains(QStringLiteral("放送中 5 件")));
}

TEST_F(ScheduleForm, WhenBoxChoosesNowTheNextHourOrAnyTime)
{
    ASSERT_EQ(form.WhenBox->count(), 3);
    // setCurrentIndex() changes the box but does not emit activated(), which Qt sends only for a
    // user's choice. The signal is therefore emitted by hand, and both calls are needed to act
    // like a real selection.
    form.WhenBox->setCurrentIndex(2);
    emit form.WhenBox->activated(2);
    EXPECT_EQ(model.When(), TScheduleModel::TWhen::AnyTime);
    EXPECT_EQ(model.rowCount(), 8);
    form.WhenBox->setCurrentIndex(0);
    emit form.WhenBox->activated(0);
    EXPECT_EQ(model.rowCount(), 5);
}

TEST_F(ScheduleForm, WithNoRowSelectedTheGroupTakesTheRowsShownElseSaysWhyNot)
{
    // Without a selection the rows shown are taken, so this gives the same 4 entries as selecting
    // everything.
    form.ScheduleGrid->clearSelection();
    form.GroupButtonClick();
    EXPECT_EQ(core.Groups().count(), 1);
    EXPECT_EQ(core.MemoryScanEntries().count(), 4);
    // Two refusals with different messages follow: first no row is shown at all, then one row is
    // shown but it is out of range. The group count stays at 1, as a refused attempt must not
    // leave an empty group behind.
    form.FilterEdit->setText(QStringLiteral("nothing like it"));
    form.GroupButtonClick();
    EXPECT_EQ(core.Groups().count(), 1);
    EXPECT_EQ(form.MessageLabel->text(), QStringLiteral("グループにする行がありません (表示されている放送がありません)"));
    form.FilterEdit->setText(QStringLiteral("above"));
    form.GroupButtonClick();
    EXPECT_EQ(form.MessageLabel->text(),
              QStringLiteral("グループを作れませんでした: どの行も受信できる範囲 (10kHz～30MHz) の外です"));
}

TEST_F(ScheduleForm, TheStationColumnTakesTheRoomAndTheLegendFollowsTheCurrentRow)
{
    QHeaderView *header = form.ScheduleGrid->horizontalHeader();
    // The widths are read before the resize to compare against. The event loop has to run once so
    // that the new size reaches the header. Of the 300 pixels added, more than 200 must go to the
    // station column, while the country column keeps its exact width.
    const int station = header->sectionSize(TScheduleModel::Station);
    const int country = header->sectionSize(TScheduleModel::Country);
    form.resize(form.width() + 300, form.height());
    QCoreApplication::processEvents();
    EXPECT_GT(header->sectionSize(TScheduleModel::Station), station + 200);
    EXPECT_EQ(header->sectionSize(TScheduleModel::Country), country);
    // The legend depends on the current row, not on the selection. This row has the codes P and B,
    // which are spelled out.
    form.ScheduleGrid->setCurrentIndex(model.index(RowOf(QStringLiteral("Rádio Pará € Norte")), 0));
    EXPECT_TRUE(form.LegendLabel->text().startsWith(QStringLiteral("言語 P = Portuguese · 国 B = Brazil")))
        << form.LegendLabel->text().toStdString();
}

TEST_F(ScheduleForm, AClickOnAHeaderSortsByThatColumn)
{
    EXPECT_TRUE(form.ScheduleGrid->isSortingEnabled());
    // With sorting enabled the view passes this on to the model, which reorders its own rows. That
    // is why the model's row 0 can be checked directly: "Above The Receiver" comes first by name.
    form.ScheduleGrid->sortByColumn(TScheduleModel::Station, Qt::AscendingOrder);
    EXPECT_EQ(model.SortColumn(), TScheduleModel::Station);
    EXPECT_EQ(model.Text(0, TScheduleModel::Station), QStringLiteral("Above The Receiver"));
}

TEST(ScheduleMenu, TheMenuItemOpensTheWindowWithTheNewestScheduleOfThePanelsFolder)
{
    QTemporaryDir folder;
    SetProgramFolder(folder.path());
    SetUserFolder(folder.filePath(QStringLiteral("user")));
    ASSERT_TRUE(QFile::copy(kFixture, folder.filePath(QStringLiteral("sked-b26.csv"))));
    {
        // The inner block destroys the main window before the folders are reset below. No clock is
        // set here, so the rows depend on the real time and the test looks only at the file and
        // the visibility.
        TQTX57MainForm main;
        main.N12->trigger();
        TScheduleForm *schedule = main.ScheduleForm();
        WaitForLoad(schedule->Model());
        EXPECT_TRUE(schedule->isVisible());
        EXPECT_EQ(schedule->Model().FilePath(), folder.filePath(QStringLiteral("sked-b26.csv")));
        EXPECT_TRUE(schedule->FileLabel->text().startsWith(QStringLiteral("sked-b26.csv")));
        // The schedule is a window of its own, yet closing the main window must take it along.
        main.close();
        EXPECT_FALSE(schedule->isVisible());
    }
    // The folder settings outlive the test, while the temporary directory is deleted at its end.
    // Without the reset, later tests would work with a path that no longer exists.
    SetProgramFolder({});
    SetUserFolder({});
}

// A group made by the schedule window while the memory-scan editor is open
// shows in the editor at once and survives its close, with its entries, on
// disk too.
TEST(ScheduleMenu, AGroupMadeWhileTheMemoryScanEditorIsOpenSurvivesItsClose)
{
    QTemporaryDir folder;
    SetProgramFolder(folder.path());
    SetUserFolder(folder.filePath(QStringLiteral("user")));
    ASSERT_TRUE(QFile::copy(kFixture, folder.filePath(QStringLiteral("sked-b26.csv"))));
    {
        // The block closes the file, and so flushes it, before the main window reads it. One
        // existing group is needed to show that the new one is added and does not replace it.
        QFile groups(folder.filePath(QStringLiteral("MGroupList.def")));
        ASSERT_TRUE(groups.open(QIODevice::WriteOnly));
        groups.write("001:VOLMET\r\n");
    }
    {
        TQTX57MainForm main;
        main.SetProblemReporter([](const QString &, const QStringList &) {});
        TMScanForm *editor = main.MScanEditForm();
        // The editor is opened first, so it has already read the groups when the schedule window
        // adds one. Were it to keep that older list, its close could write the new group away.
        editor->ShowEditor();
        TScheduleForm *schedule = main.ScheduleForm();
        // The clock must be fixed before the window is shown, or the number of rows, and so of
        // entries, would follow the real time.
        schedule->Model().SetClock([] { return QDateTime(QDate(2026, 12, 28), QTime(12, 30), Qt::UTC); });
        schedule->ShowSchedule();
        ASSERT_TRUE(qtxtest::WaitUntil([&] { return schedule->Model().rowCount() > 0; })); // read in the background
        schedule->ScheduleGrid->selectAll();
        schedule->GroupButtonClick();
        ASSERT_EQ(main.Core().Groups().count(), 2);
        EXPECT_EQ(editor->Model().Groups().Count(), 3); // the all-groups row, VOLMET, the new one
        editor->close();
        EXPECT_EQ(main.Core().Groups().count(), 2);
        EXPECT_EQ(main.Core().Groups().line(1), editor->Model().Groups().Text(2));
        EXPECT_EQ(main.Core().MemoryScanEntries().count(), 4);
        // A file that cannot be opened yet reads as empty and counts 0 lines, so the waits below
        // simply try again until it has been written.
        const auto read = [&](const char *name) {
            QFile file(folder.filePath(QLatin1String(name)));
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        // On disk without a close of the main window.
        EXPECT_TRUE(qtxtest::WaitUntil([&] { return read("MGroupList.def").count("\r\n") == 2; }))
            << read("MGroupList.def").constData();
        EXPECT_TRUE(qtxtest::WaitUntil([&] { return read("MScanList.def").count("\r\n") == 4; }));
        // Closing the main window must leave the two groups on disk as they are, neither dropping
        // one nor writing one twice.
        main.close();
        EXPECT_EQ(read("MGroupList.def").count("\r\n"), 2);
    }
    SetProgramFolder({});
    SetUserFolder({});
}

// 3 January 2026, 20:46 UTC: a summer and a winter file in the folder.
TEST(ScheduleSeason, TheWinterFileLoadsInJanuaryAndASummerFileSaysItsSeason)
{
    QTemporaryDir folder;
    for (const char *name : {"sked-a26.csv", "sked-b25.csv"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(QTX_SCHEDULE_DATA "/real/") + QLatin1String(name),
                                folder.filePath(QLatin1String(name))));
    FakeReceiverPort port;
    TPanelCore core;
    core.SetPort(&port);
    TScheduleModel model{core};
    // The lambda holds a reference to this variable, so assigning to it later moves the model's
    // clock. It is declared before the model and therefore outlives it.
    QDateTime now(QDate(2026, 1, 3), QTime(20, 46), Qt::UTC);
    model.SetClock([&now] { return now; });
    TScheduleForm form{model};
    // The choice goes by season and not by the highest name: on 3 January the B25 file applies,
    // although A26 is the later one. The form already exists, so its label has to follow the load.
    ASSERT_TRUE(model.LoadNewest({folder.path()}));
    EXPECT_EQ(QFileInfo(model.FilePath()).fileName(), QStringLiteral("sked-b25.csv"));
    EXPECT_TRUE(model.InSeason());
    EXPECT_FALSE(form.FileLabel->text().contains(QStringLiteral("季節")));

    // A file the user opens by hand is loaded even out of season; the label then says which season
    // it belongs to and which one runs now.
    form.OpenFile(folder.filePath(QStringLiteral("sked-a26.csv")));
    WaitForLoad(model);
    EXPECT_FALSE(model.InSeason());
    EXPECT_TRUE(form.FileLabel->text().contains(
        QStringLiteral("このファイルは A26 (2026-03-29 – 2026-10-25) の季節のものです。今は B25 です")))
        << form.FileLabel->text().toStdString();
    // Changing the variable alone tells the model nothing; Refresh() makes it read the clock
    // again. The file already loaded comes into season at that moment without being read anew.
    now = QDateTime(QDate(2026, 3, 29), QTime(1, 0), Qt::UTC); // the summer season begins
    model.Refresh();
    EXPECT_TRUE(model.InSeason());
    EXPECT_FALSE(form.FileLabel->text().contains(QStringLiteral("季節")));
}

TEST(ScheduleSeason, WithoutAFileTheWindowSaysWhereToPutOneAndWhereTheListsAre)
{
    QTemporaryDir one, two;
    FakeReceiverPort port;
    TPanelCore core;
    core.SetPort(&port);
    TScheduleModel model{core};
    EXPECT_FALSE(model.LoadNewest({one.path(), two.path()}));
    // The form is built after the search has failed, so it must get the folders that were tried
    // from the model and cannot rely on a signal.
    TScheduleForm form{model};
    QList<QUrl> opened;
    // The opener takes the place of the desktop's, so the test records the links and opens no file
    // manager.
    form.SetLinkOpener([&opened](const QUrl &url) { opened.append(url); });
    const QString text = form.FileLabel->text();
    EXPECT_TRUE(text.startsWith(TScheduleForm::kNoSchedule)) << text.toStdString();
    EXPECT_TRUE(text.contains(TScheduleForm::kPublishedAt));
    for (const QTemporaryDir *dir : {&one, &two}) {
        // The link must be in the label in its fully encoded form, and the same text is sent back
        // as a click would send it. The opener must still receive the plain folder URL, which the
        // last check compares in order.
        const QString link = QUrl::fromLocalFile(dir->path()).toString(QUrl::FullyEncoded);
        ASSERT_TRUE(text.contains(QStringLiteral("href=\"%1\"").arg(link))) << text.toStdString();
        emit form.FileLabel->linkActivated(link);
    }
    EXPECT_EQ(opened, (QList<QUrl>{QUrl::fromLocalFile(one.path()), QUrl::fromLocalFile(two.path())}));
}

TEST(ScheduleWindowState, PlaceSizeFiltersSortAndFileComeBackAtTheNextStart)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QLatin1String(kScheduleSettingsFileName));
    FakeReceiverPort port;
    TPanelCore core;
    core.SetPort(&port);
    core.AppendLine(TListId::ScanRanges, "41m=072000003207450000");
    const auto clock = [] { return QDateTime(QDate(2026, 12, 28), QTime(12, 30), Qt::UTC); };
    {
        TScheduleModel model{core};
        model.SetClock(clock);
        TScheduleForm form{model};
        form.UseSettingsFile(path);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        form.OpenFile(kFixture);
        WaitForLoad(model);
        form.FilterEdit->setText(QStringLiteral("radio"));
        // A change only starts the timer, so that quick changes in a row need not each write the
        // file.
        EXPECT_TRUE(form.SettingsTimer()->isActive()); // saved within a second
        EXPECT_LE(form.SettingsTimer()->interval(), 1000);
        form.WhenBox->setCurrentIndex(2);
        emit form.WhenBox->activated(2);
        form.BandBox->setCurrentIndex(1);
        emit form.BandBox->activated(1);
        form.DialCheck->setChecked(true);
        form.ScheduleGrid->sortByColumn(TScheduleModel::Station, Qt::DescendingOrder);
        form.resize(1010, 610);
        form.move(40, 50);
        // This writes at once instead of waiting for the timer; the file is then read back and
        // compared with the form's own state.
        form.FlushSettings();
        const TScheduleSettings saved = ReadScheduleSettings(path);
        EXPECT_EQ(saved, form.Settings());
        EXPECT_EQ(saved.Search, QStringLiteral("radio"));
        EXPECT_EQ(saved.When, 2);
        EXPECT_EQ(saved.Band, QByteArray("41m"));
        EXPECT_TRUE(saved.AtDial);
        EXPECT_EQ(saved.SortColumn, int(TScheduleModel::Station));
        EXPECT_EQ(saved.SortOrder, int(Qt::DescendingOrder));
        EXPECT_EQ(saved.Geometry.size(), QSize(1010, 610));
        EXPECT_EQ(saved.File, kFixture);
    }
    TScheduleModel model{core};
    model.SetClock(clock);
    TScheduleForm form{model};
    // From here on nothing is set by hand: the controls and the model must both take their values
    // from the file. The boxes are checked beside the model, since one could be restored without
    // the other.
    form.UseSettingsFile(path);
    EXPECT_EQ(form.FilterEdit->text(), QStringLiteral("radio"));
    EXPECT_EQ(model.When(), TScheduleModel::TWhen::AnyTime);
    EXPECT_EQ(form.WhenBox->currentIndex(), 2);
    EXPECT_EQ(model.Band(), QByteArray("41m"));
    EXPECT_EQ(form.BandBox->currentText(), QStringLiteral("41m"));
    EXPECT_TRUE(model.AtDial());
    EXPECT_EQ(model.SortColumn(), int(TScheduleModel::Station));
    EXPECT_EQ(form.size(), QSize(1010, 610));
    EXPECT_EQ(form.Settings().File, kFixture);
}

TEST(ScheduleMenu, TheFileOpenedLastComesBackBeforeTheSeasonsFile)
{
    QTemporaryDir folder;
    SetProgramFolder(folder.path());
    SetUserFolder(folder.filePath(QStringLiteral("user")));
    ASSERT_TRUE(QFile::copy(kFixture, folder.filePath(QStringLiteral("sked-b26.csv"))));
    const QString chosen = QStringLiteral(QTX_SCHEDULE_DATA "/real/sked-a26.csv");
    TScheduleSettings kept;
    // The remembered file lies outside the panel's folder, while the folder holds a schedule of
    // its own. Opening that one instead would show up as a different path.
    kept.File = chosen;
    QFile settings(folder.filePath(QLatin1String(kScheduleSettingsFileName)));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write(WriteScheduleSettings(kept));
    // The settings must be flushed to disk before the main window is built and reads them.
    settings.close();
    {
        TQTX57MainForm main;
        main.N12->trigger();
        TScheduleForm *schedule = main.ScheduleForm();
        WaitForLoad(schedule->Model());
        EXPECT_EQ(schedule->Model().FilePath(), chosen);
        main.close();
    }
    SetProgramFolder({});
    SetUserFolder({});
}
