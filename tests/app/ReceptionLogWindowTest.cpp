// SPDX-License-Identifier: GPL-3.0-or-later
// The reception log's windows over a real SQLite file: the entry window
// filled from the panel's tuning and the schedule, saved or refused with a
// word; the log window's count, filters, tuning through the core, edit,
// delete that asks, the report to copy, export and import; a log file that
// is not SQLite said in the windows while the panel goes on.
#include "AppTestSupport.h"
#include "FakeReceiverPort.h"

#include "tests/support/WaitUntil.h"

#include "app/LogEntryFill.h"
#include "app/LogEntryForm.h"
#include "app/LogForm.h"
#include "app/QTX57Main.h"
#include "app/ScheduleForm.h"
#include "log/LogModel.h"
#include "log/ReceptionLog.h"
#include "schedule/ScheduleModel.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

// Builds times in UTC, so comparisons with what the log stores do not depend on the time zone of
// the machine running the tests.
QDateTime Utc(int y, int mo, int d, int h, int mi, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
}

// An entry with the fields these tests vary. Mode 3 and bandwidth 3 are what the windows below
// show as DSB and 6 kHz; the report stays empty unless given.
TLogEntry Heard(const QDateTime &utc, int32_t hertz, const QString &station, const QString &report = {})
{
    TLogEntry entry;
    entry.HeardUtc = utc;
    entry.Hertz = hertz;
    entry.Mode = 3;
    entry.Bandwidth = 3;
    entry.Station = station;
    entry.Report = report;
    return entry;
}

// A schedule with broadcasts on the air all day, so any clock finds them.
const QByteArray kAllDaySchedule = "kHz:75;Time(UTC):93;Days:59;ITU:49;Station:201;Lng:49;Target:62;Remarks:135;"
                                   "P:35;Start:60;Stop:60;\n"
                                   "9750;0000-2400;;J;NHK World Radio Japan;J;EAs;;1;;\n"
                                   "9755;0000-2400;;CAN;Radio Station Nine;E;NAm;;1;;\n"
                                   "6055;0000-2400;;J;Radio Nikkei 1;J;J;;1;;\n";

// A log of three entries with both windows over it. The member order matters: the forms hold on to
// the log and the core, so they are declared after them and destroyed before them, and the folder
// with the SQLite file goes last. The forms are built while the log is still closed; the
// constructor body then opens it, fills it and shows it.
class LogWindows : public ::testing::Test {
protected:
    LogWindows()
    {
        log.Open(dir.filePath(TReceptionLog::kFileName));
        core.SetPort(&port);
        form.SetEntryForm(&entryForm);
        // Added oldest first, but the grid lists the newest first: row 0 is Radio Exterior, row 1
        // Radio Nikkei and row 2 Radio Japan. The tests below pick rows by these numbers.
        for (TLogEntry entry : {Heard(Utc(2027, 1, 1, 10, 0), 9750000, "Radio Japan", "45444"),
                                Heard(Utc(2027, 1, 2, 10, 0), 6055000, "Radio Nikkei"),
                                Heard(Utc(2027, 1, 3, 10, 0), 15140000, "Radio Exterior", "343")})
            EXPECT_TRUE(log.Add(entry));
        form.ShowLog();
    }
    QModelIndex Row(int row) const { return form.LogGrid->model()->index(row, 0); }
    // Makes the row current, which is what the delete, edit and copy buttons act on.
    void Select(int row) const { form.LogGrid->setCurrentIndex(Row(row)); }

    QTemporaryDir dir;
    TReceptionLog log;
    FakeReceiverPort port;
    TPanelCore core;
    TLogEntryForm entryForm{log};
    TLogForm form{log, core};
};

} // namespace

TEST_F(LogWindows, TheCountFollowsTheFiltersAndTheLog)
{
    EXPECT_EQ(form.CountLabel->text(), QStringLiteral("3 件"));
    form.FilterEdit->setText("nikkei");
    EXPECT_EQ(form.CountLabel->text(), QStringLiteral("3 件")); // typing is taken once it pauses
    EXPECT_TRUE(form.FilterTimer()->isActive());
    // Called directly in place of the timer, so the test does not have to wait out the pause.
    form.FilterChange(); // the pause ran out
    EXPECT_EQ(form.CountLabel->text(), QStringLiteral("1 件"));
    form.FilterEdit->clear();
    // Choosing a band applies at once and reads the cleared text with it. Were "nikkei" still in
    // force, the count would be 0, as 6055 kHz is not in the 31 m band.
    form.BandBox->setCurrentIndex(form.BandBox->findText("31m"));
    EXPECT_EQ(form.CountLabel->text(), QStringLiteral("1 件"));
    EXPECT_EQ(form.LogGrid->model()->index(0, TLogModel::Station).data().toString(), "Radio Japan");
    // Index 0 sets no band limit: the two entries counted next, 6055 and 15140 kHz, lie in
    // different bands.
    form.BandBox->setCurrentIndex(0);
    form.FromEdit->setDate(QDate(2027, 1, 2));
    form.FromCheck->setChecked(true);
    EXPECT_EQ(form.CountLabel->text(), QStringLiteral("2 件"));
    // From and To on the same day leave just that day, here the one entry of 2 January.
    form.ToEdit->setDate(QDate(2027, 1, 2));
    form.ToCheck->setChecked(true);
    EXPECT_EQ(form.CountLabel->text(), QStringLiteral("1 件"));
    // The last second of the To day still counts, so the limit takes in the whole day. The count
    // also rises from 1 to 2 with no call on the form: it follows the log by itself.
    TLogEntry entry = Heard(Utc(2027, 1, 2, 23, 59, 59), 7200000, "Late");
    ASSERT_TRUE(log.Add(entry));
    EXPECT_EQ(form.CountLabel->text(), QStringLiteral("2 件"));
}

TEST_F(LogWindows, ADoubleClickTunesThroughTheCoreAsARecallDoes)
{
    // Not connected: nothing is sent and the window says why.
    form.LogGridActivate(Row(0));
    EXPECT_EQ(form.MessageLabel->text(), QStringLiteral("QTX-57Aに接続していません"));
    EXPECT_TRUE(port.sent.isEmpty());

    ConnectAnswered(core, port);
    // Differs from the entry in frequency, mode and bandwidth, so the frame checked below can only
    // have come from the entry.
    core.SetTuning({7000000, 1, 1});
    form.LogGridActivate(Row(2)); // 9750 kHz, DSB, 6 kHz
    ASSERT_EQ(port.sent.size(), 1);
    // The frame and the "\rR" after it must go out as a single write, which is why the list holds
    // one item and not two.
    EXPECT_EQ(port.sent[0], QByteArray(*MakeFrame({9750000, 3, 3}) + "\rR"));
    EXPECT_EQ(form.MessageLabel->text(), QStringLiteral("9750.00 kHz に同調しました"));

    // In SET mode the panel takes it; an entry without a mode keeps the panel's.
    TLogEntry bare = Heard(Utc(2027, 1, 4, 0, 0), 11800000, "No mode");
    // -1 marks a mode or bandwidth that the entry does not have.
    bare.Mode = -1;
    bare.Bandwidth = -1;
    ASSERT_TRUE(log.Add(bare));
    core.SetSetMode(true);
    // The entry of 4 January is now the newest, so it has taken row 0.
    form.LogGridActivate(Row(0));
    // The frequency is the entry's; the 1 and 1 are the panel's own from SetTuning above, not the
    // 3 and 3 that the earlier recall sent.
    EXPECT_EQ(core.Tuning(), (PanelTuning{11800000, 1, 1}));
}

TEST_F(LogWindows, DeleteAsksAndEditSavesThroughTheEntryWindow)
{
    QStringList asked;
    bool answer = false;
    // Stands in for the question to the user. It captures by reference, so the test reads what was
    // asked and can change the answer between two clicks without replacing the function.
    form.SetQuestion([&](const QString &text) {
        asked << text;
        return answer;
    });
    Select(1); // Radio Nikkei
    form.DeleteButtonClick();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].contains("6055.00 kHz Radio Nikkei")) << asked[0].toStdString();
    EXPECT_EQ(log.Count(), 3);
    answer = true;
    // The refused delete left the selection alone, so the same row is asked about again and this
    // time goes.
    form.DeleteButtonClick();
    EXPECT_EQ(log.Count(), 2);
    EXPECT_EQ(log.Count({"Nikkei", {}, {}, {}}), 0);

    // With Radio Nikkei gone, row 0 is still the newest entry and Radio Japan has moved up to row
    // 1.
    Select(0); // Radio Exterior
    form.EditButtonClick();
    ASSERT_TRUE(entryForm.isVisible());
    EXPECT_EQ(entryForm.StationEdit->text(), "Radio Exterior");
    EXPECT_EQ(entryForm.ReportEdit->text(), "343");
    entryForm.RemarksEdit->setText(QStringLiteral("再確認"));
    ASSERT_TRUE(entryForm.SaveButtonClick());
    EXPECT_FALSE(entryForm.isVisible());
    // Still 2: saving from an edit replaces the entry where saving a new one would add a third.
    EXPECT_EQ(log.Count(), 2);
    EXPECT_EQ(log.Entries().value(0).Remarks, QStringLiteral("再確認"));
    EXPECT_EQ(form.LogGrid->model()->index(0, TLogModel::Remarks).data().toString(), QStringLiteral("再確認"));
}

TEST_F(LogWindows, TheReportOfTheSelectedEntryGoesToTheClipboard)
{
    Select(2);
    form.CopyButtonClick();
    // One line for each item, the last one ended too. The entry's bandwidth is set but has no line
    // in the report.
    EXPECT_EQ(QApplication::clipboard()->text(),
              QStringLiteral("受信日: 2027-01-01\n時刻 (UTC): 10:00\n周波数: 9750.00 kHz\nモード: DSB\n"
                             "局: Radio Japan\nSINPO: 45444\n"));
}

TEST_F(LogWindows, ExportedFilesComeBackWholeAndOnlyOnce)
{
    for (const char *name : {"log.adi", "log.csv"}) {
        SCOPED_TRACE(name);
        const QString path = dir.filePath(QLatin1String(name));
        // The second argument chooses the format, true for log.adi and false for log.csv. The
        // import below is given the path alone.
        form.ExportTo(path, QString(name).endsWith("adi"));
        EXPECT_EQ(form.MessageLabel->text(), QStringLiteral("3 件を書き出しました: ") + path);

        // The new log needs a folder of its own, because the log being exported already has the
        // same file name in dir.
        QTemporaryDir other;
        TReceptionLog fresh;
        ASSERT_TRUE(fresh.Open(other.filePath(TReceptionLog::kFileName)));
        TLogForm freshForm(fresh, core);
        freshForm.ImportFrom(path);
        EXPECT_EQ(freshForm.MessageLabel->text(),
                  QStringLiteral("3 件を加えました (すでにある 0 件、読めない 0 件は除きました)"));
        const QList<TLogEntry> back = fresh.Entries();
        const QList<TLogEntry> original = log.Entries();
        ASSERT_EQ(back.size(), original.size());
        // Both lists come back in the same order, so entries can be compared position by position.
        for (qsizetype i = 0; i < back.size(); ++i)
            EXPECT_TRUE(back[i].SameReception(original[i])) << i;

        // The same file again: all 3 entries are recognised as already there, none is added and
        // the count stays 3.
        freshForm.ImportFrom(path);
        EXPECT_EQ(freshForm.MessageLabel->text(),
                  QStringLiteral("0 件を加えました (すでにある 3 件、読めない 0 件は除きました)"));
        EXPECT_EQ(fresh.Count(), 3);
    }
}

TEST_F(LogWindows, TheEntryWindowRefusesAReportThatIsNoneAndKeepsTheText)
{
    entryForm.ShowEntry(logfill::FromTuning({9750000, 3, 3}, Utc(2027, 1, 5, 1, 2, 3)));
    EXPECT_EQ(entryForm.windowTitle(), QStringLiteral("受信ログに記録"));
    EXPECT_EQ(entryForm.KhzEdit->text(), "9750.00");
    EXPECT_EQ(entryForm.ModeBox->currentText(), "DSB");
    EXPECT_EQ(entryForm.BandwidthBox->currentText(), "6KHz");
    EXPECT_EQ(entryForm.HeardEdit->dateTime(), Utc(2027, 1, 5, 1, 2, 3));
    // Each case spoils one field and keeps the other good, so the message shows which check
    // refused it: "4544" has four digits where five or three are wanted, and "9750,5" has a comma
    // for the decimal point.
    const struct {
        const char *Report;
        const char *Khz;
        QString Message;
    } refused[] = {{"4544", "9750.00", QStringLiteral("SINPO は 1～5 の数字 5 桁、SIO は 3 桁です")},
                   {"45444", "9750,5", QStringLiteral("周波数は kHz の数で入れてください (例: 9750.00)")}};
    for (const auto &r : refused) {
        SCOPED_TRACE(r.Report);
        entryForm.ReportEdit->setText(r.Report);
        entryForm.KhzEdit->setText(r.Khz);
        entryForm.RemarksEdit->setText(QStringLiteral("残る"));
        EXPECT_FALSE(entryForm.SaveButtonClick());
        EXPECT_TRUE(entryForm.isVisible());
        EXPECT_EQ(entryForm.MessageLabel->text(), r.Message);
        EXPECT_EQ(entryForm.RemarksEdit->text(), QStringLiteral("残る"));
        // The 3 entries are the fixture's; a refused save adds none.
        EXPECT_EQ(log.Count(), 3);
    }
    // A digit outside 1-5 cannot be typed at all.
    entryForm.ReportEdit->clear();
    // Typed key by key because a line edit's validator holds back what the user types, not what
    // setText puts in. Of "4604" the 6 and the 0 are dropped, which leaves "44".
    QTest::keyClicks(entryForm.ReportEdit, "4604");
    EXPECT_EQ(entryForm.ReportEdit->text(), "44");
    entryForm.ReportEdit->setText("45444");
    entryForm.KhzEdit->setText("9750.5");
    ASSERT_TRUE(entryForm.SaveButtonClick());
    // Heard on 5 January, later than the fixture's entries, so the new entry is the first. 9750.5
    // kHz is stored as 9750500 Hz.
    const TLogEntry saved = log.Entries().value(0);
    EXPECT_EQ(saved.Hertz, 9750500);
    EXPECT_EQ(saved.HeardUtc, Utc(2027, 1, 5, 1, 2, 3));
    // The remarks were last set during the refused saves and were not typed again.
    EXPECT_EQ(saved.Remarks, QStringLiteral("残る"));
}

TEST(LogEntryFill, TheRowOnTheDialIsTheNearestWithinTheBandwidth)
{
    QTemporaryDir dir;
    QFile file(dir.filePath("sked-b26.csv"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file must be closed before the model loads it, or the rows could still sit in the write
    // buffer.
    file.write(kAllDaySchedule);
    file.close();
    FakeReceiverPort port;
    TPanelCore core;
    core.SetPort(&port);
    TScheduleModel model{core};
    model.SetClock([] { return Utc(2027, 1, 5, 12, 0); });
    ASSERT_TRUE(model.Load(file.fileName()));
    ASSERT_EQ(model.rowCount(), 3);
    const auto stationOnDial = [&](PanelTuning tuning) {
        // RowOnDial gives a negative row when nothing is in reach; the empty string stands for
        // that in the checks below.
        const int row = logfill::RowOnDial(model, tuning);
        return row < 0 ? QString() : model.Text(row, TScheduleModel::Station);
    };
    // The reaches noted below fit half the bandwidth plus 2.5 kHz: 0.5 + 2.5 = 3 and 6 + 2.5 =
    // 8.5. At 6 kHz that makes 5.5, so 9753 kHz has both 9750 (3 off) and 9755 (2 off) in reach
    // and the nearer one wins.
    EXPECT_EQ(stationOnDial({9750000, 3, 3}), "NHK World Radio Japan");
    EXPECT_EQ(stationOnDial({9753000, 3, 3}), "Radio Station Nine"); // the nearer
    EXPECT_EQ(stationOnDial({9745000, 3, 1}), ""); // 5 kHz off, 1 kHz wide: 3 kHz reach
    // 5.5 kHz below 9750 is within the 8.5, while 9755 is 10.5 kHz away and out of reach.
    EXPECT_EQ(stationOnDial({9744500, 3, 4}), "NHK World Radio Japan"); // 12 kHz wide: 8.5 kHz reach
    EXPECT_EQ(stationOnDial({7000000, 3, 3}), "");

    TLogEntry entry = logfill::FromTuning({6056000, 1, 2}, Utc(2027, 1, 5, 12, 0));
    // The row is 1 kHz off the dial. With false as the last argument it gives its station,
    // language, target and country but leaves the frequency alone.
    logfill::FromScheduleRow(entry, model, logfill::RowOnDial(model, {6056000, 1, 2}), false);
    EXPECT_EQ(entry.Hertz, 6056000); // the dial's, not the row's
    EXPECT_EQ(entry.Station, "Radio Nikkei 1");
    EXPECT_EQ(entry.Language, "J");
    EXPECT_EQ(entry.Target, "J");
    EXPECT_EQ(entry.Country, "J");
    EXPECT_EQ(entry.Mode, 1);
}

namespace {

// The whole main window over a temporary program folder. The port named in the settings does not
// exist, so no receiver is involved. The form is made by MakeForm and not in SetUp, so that a test
// can first write the files the form is to find.
class MainWindowLog : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.write("Serial0.INI", "[SerialPort]\r\nPort=" + folder.path("no-such-device").toLocal8Bit()
                                        + "\r\nFlowControl=NONE\r\n");
    }
    void MakeForm()
    {
        form = std::make_unique<TQTX57MainForm>();
        // Swallows the problems the form reports, such as the port that cannot be opened, so that
        // they do not interrupt the test.
        form->SetProblemReporter([](const QString &, const QStringList &) {});
        serial.Watch(*form);
    }
    // The form goes before the folder and the serial helper that it was set up with.
    void TearDown() override { form.reset(); }

    QuietSerialFrame serial;
    TempProgramFolder folder;
    std::unique_ptr<TQTX57MainForm> form;
};

} // namespace

TEST_F(MainWindowLog, TheLogActionFillsAnEntryFromTheTuningTheTimeAndTheSchedule)
{
    folder.write("sked-b26.csv", kAllDaySchedule);
    MakeForm();
    form->Core().SetTuning({9751000, 3, 3});
    // Without the schedule window, the tuning and the time only.
    const QDateTime before = logentry::UtcNow();
    form->N13->trigger();
    const QDateTime after = logentry::UtcNow();
    TLogEntryForm *entryForm = form->LogEntryForm();
    ASSERT_TRUE(entryForm->isVisible());
    EXPECT_EQ(entryForm->KhzEdit->text(), "9751.00");
    EXPECT_EQ(entryForm->ModeBox->currentText(), "DSB");
    EXPECT_TRUE(entryForm->StationEdit->text().isEmpty());
    const QDateTime heard = entryForm->HeardEdit->dateTime();
    EXPECT_TRUE(before <= heard && heard <= after) << heard.toString(Qt::ISODate).toStdString();
    EXPECT_EQ(form->N13->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_L));
    entryForm->hide();

    form->N12Click(); // the schedule window, with a row on the dial
    // Waits only while loading is still under way: a Loaded signal sent before the spy exists
    // would be missed, and the wait would run out and fail.
    if (form->ScheduleForm()->Model().Loading()) { // the file is read on a worker thread
        QSignalSpy loaded(&form->ScheduleForm()->Model(), &TScheduleModel::Loaded);
        ASSERT_TRUE(loaded.wait(10'000));
    }
    // The same window is filled again. 9751 kHz is 1 kHz from NHK and 4 kHz from 9755, so NHK is
    // the row on the dial.
    form->N13->trigger();
    EXPECT_EQ(entryForm->StationEdit->text(), "NHK World Radio Japan");
    EXPECT_EQ(entryForm->CountryEdit->text(), "J");
    EXPECT_EQ(entryForm->TargetEdit->text(), "EAs");
    entryForm->ReportEdit->setText("35343");
    ASSERT_TRUE(entryForm->SaveButtonClick());

    // The schedule window's own button: the current row, its frequency.
    TScheduleForm *schedule = form->ScheduleForm();
    // The row is looked up by its station, so the test does not depend on how the schedule is
    // sorted. It stays -1 if the station is not there, and the assertion stops the test.
    int nikkei = -1;
    for (int row = 0; row < schedule->Model().rowCount(); ++row)
        if (schedule->Model().Text(row, TScheduleModel::Station) == "Radio Nikkei 1")
            nikkei = row;
    ASSERT_GE(nikkei, 0);
    schedule->ScheduleGrid->setCurrentIndex(schedule->Model().index(nikkei, 0));
    schedule->LogButton->click();
    EXPECT_EQ(entryForm->StationEdit->text(), "Radio Nikkei 1");
    // The frequency is the row's, although the dial is still at 9751 kHz.
    EXPECT_EQ(entryForm->KhzEdit->text(), "6055.00");
    ASSERT_TRUE(entryForm->SaveButtonClick());

    // Both are in the file, for another reader too.
    TReceptionLog reader;
    ASSERT_TRUE(reader.Open(folder.path(TReceptionLog::kFileName)));
    const QList<TLogEntry> entries = reader.Entries();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[1].Station, "NHK World Radio Japan");
    EXPECT_EQ(entries[1].Hertz, 9751000);
    EXPECT_EQ(entries[1].Report, "35343");
    EXPECT_EQ(entries[0].Station, "Radio Nikkei 1");
    EXPECT_EQ(entries[0].Hertz, 6055000);

    form->N14->trigger();
    EXPECT_TRUE(form->LogForm()->isVisible());
    EXPECT_EQ(form->LogForm()->CountLabel->text(), QStringLiteral("2 件"));
    // Closing the main window has to take the log window with it.
    form->close();
    EXPECT_FALSE(form->LogForm()->isVisible());
}

TEST_F(MainWindowLog, ALogFileThatIsNotSqliteIsSaidAndLeftWhileThePanelGoesOn)
{
    const QByteArray notALog = "this is my own file, not a log\n";
    // Written before the form is made, so the form meets the foreign file on its first use of the
    // log.
    folder.write(TReceptionLog::kFileName, notALog);
    MakeForm();
    form->N14->trigger();
    TLogForm *logForm = form->LogForm();
    const QString said = folder.path(TReceptionLog::kFileName) + QStringLiteral(": SQLite のデータベースではありません");
    EXPECT_EQ(logForm->ProblemLabel->text(), said);
    EXPECT_FALSE(logForm->ProblemLabel->isHidden());
    EXPECT_FALSE(logForm->DeleteButton->isEnabled());
    EXPECT_FALSE(logForm->ImportButton->isEnabled());

    form->N13->trigger();
    TLogEntryForm *entryForm = form->LogEntryForm();
    EXPECT_EQ(entryForm->MessageLabel->text(), said);
    entryForm->ReportEdit->setText("45444");
    EXPECT_FALSE(entryForm->SaveButtonClick());
    EXPECT_TRUE(entryForm->isVisible());
    EXPECT_EQ(entryForm->MessageLabel->text(), said);
    // The problem is told in the windows' labels alone; a modal box would hold up the panel.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // The panel still tunes; the file is as it was.
    form->Core().SetFrequency(7100000);
    EXPECT_EQ(form->Core().Frequency(), 7100000);
    form->close();
    // Compared byte for byte after the close, so a write at the end would show as well.
    EXPECT_EQ(folder.read(TReceptionLog::kFileName), notALog);
}

TEST(LogWindowOnADamagedFile, APageDamagedPastTheFirstIsSaidWhenRead)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(TReceptionLog::kFileName);
    {
        // The inner scopes set the order: the log is closed before its file is overwritten, and
        // the file is closed before the log opens it again.
        TReceptionLog log;
        ASSERT_TRUE(log.Open(path));
        QList<TLogEntry> entries;
        // One minute and 1 Hz apart, so no two entries are the same reception, and enough of them
        // to spread the file over many pages.
        for (int i = 0; i < 2000; ++i)
            entries.append(Heard(Utc(2026, 1, 1, 0, 0).addSecs(i * 60), 9500000 + i, QString("Station %1").arg(i)));
        TReceptionLog::TImported imported;
        ASSERT_TRUE(log.AddAll(entries, &imported));
    }
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_GT(file.size(), 3 * 4096);
        // Leaves the first 8192 bytes as they are and overwrites the rest up to the old end, so
        // the file keeps its size and only its content is wrong. The size check above makes sure
        // there is more than a page to spoil.
        file.seek(2 * 4096);
        file.write(QByteArray(file.size() - 2 * 4096, '\xA5'));
    }
    TReceptionLog log;
    ASSERT_TRUE(log.Open(path)) << log.Problem().toStdString(); // the schema on the first page reads
    TPanelCore core;
    TLogForm form(log, core);
    // Read straight after construction, with no ShowLog: building the form already reads the
    // entries and meets the damage.
    EXPECT_TRUE(form.ProblemLabel->text().startsWith(path + ": ")) << form.ProblemLabel->text().toStdString();
    // The word comes from SQLite's own error text, which the label passes on after the path.
    EXPECT_TRUE(form.ProblemLabel->text().contains("malformed")) << form.ProblemLabel->text().toStdString();
    EXPECT_FALSE(form.ProblemLabel->isHidden());
    // An export reads every entry: it says so and writes nothing.
    const QString out = dir.filePath("out.adi");
    form.ExportTo(out, true);
    EXPECT_TRUE(form.MessageLabel->text().startsWith(path + ": ")) << form.MessageLabel->text().toStdString();
    EXPECT_FALSE(QFile::exists(out));
}
