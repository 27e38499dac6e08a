// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up and shutdown of the main window with its settings and list files.
#include "AppTestSupport.h"
#include <QGuiApplication>
#include <QScreen>

#include "app/QTX57Main.h"
#include "widgets/TRadioGroup.h"
#include "widgets/TqvButton.h"
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <memory>
#include <optional>

namespace {

// Runs the main window over a temporary program folder: a test writes the INI and list files,
// creates the form, checks what it took from them, closes it and reads the files back. The files
// must be in place before the form is built, because settings and lists are already loaded when
// the constructor returns. FormShow is often called directly instead of showing the window; it
// makes the connect attempt, which fails for want of a port. close() does the writing, and
// problems on either side are collected through a reporter.
const QString kIni = QStringLiteral("QTX57_controller.ini");
const QStringList kListFiles = {"MemList.def", "ScanList.def", "MScanList.def", "MGroupList.def"};

// The non-blank lines of a file, line breaks removed.
QList<QByteArray> Lines(const QByteArray &text)
{
    // Splitting at the line feed leaves a carriage return on each line and an empty piece after
    // the last break; both go. "a\r\n\r\nb\r\n" gives a and b, so blank lines between INI sections
    // do not count in a comparison.
    QList<QByteArray> lines;
    for (QByteArray line : text.split('\n')) {
        line.replace('\r', "");
        if (!line.isEmpty())
            lines.append(line);
    }
    return lines;
}

// One call of the problem reporter. A call can name several files, so the number of reports is the
// number of calls, and the files are counted in lines.
struct Reported {
    QString caption;
    QStringList lines;
};

class MainWindowFiles : public ::testing::Test {
protected:
    // The reporter is set after the constructor has read the files, yet load problems still reach
    // it, because the form reports them later. The lambda writes into the fixture's vector, so a
    // form must not outlive the fixture; the tests keep theirs as locals.
    std::unique_ptr<TQTX57MainForm> Create()
    {
        auto form = std::make_unique<TQTX57MainForm>();
        form->Core().SetPort(nullptr); // no receiver: nothing opens
        form->SetProblemReporter([this](const QString &caption, const QStringList &lines) {
            reports.push_back({caption, lines});
        });
        return form;
    }

    TempProgramFolder folder;
    std::vector<Reported> reports;
};

TEST_F(MainWindowFiles, FirstStartComesUpWithTheDefaults)
{
    auto form = Create();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("QTX57 CONTROLLER V1.21: "));
    EXPECT_EQ(form->pos(), QPoint(0, 0));
    EXPECT_EQ(form->size(), QSize(794, 162));
    EXPECT_EQ(form->SpinEdit1->value(), 2);
    EXPECT_FALSE(form->Core().WheelInvert());
    EXPECT_FALSE(form->N8->isChecked());
    // isHidden tells whether the button itself was hidden. isVisible would be false for every
    // control here, since the window has not been shown.
    EXPECT_TRUE(form->tune_button->isHidden());
    EXPECT_TRUE(form->ReadTimer->isActive());
    EXPECT_EQ(form->ReadTimer->interval(), 200);
    EXPECT_FALSE(form->SCANTimer->isActive());
    // The interval is the scan period in milliseconds: the default 2 gives 2000, and a stored 5
    // gives 5000 in a later test.
    EXPECT_EQ(form->SCANTimer->interval(), 2000);
    EXPECT_EQ(form->IniFileName(), folder.path(kIni));

    form->FormShow();
    EXPECT_EQ(form->Mode_Selector->ItemIndex(), 5); // default 13 clamps to FAX
    EXPECT_EQ(form->BandWidth_Selector->ItemIndex(), 0);
    EXPECT_EQ(form->Core().Frequency(), 0);
    for (int cell = 1; cell <= 7; ++cell)
        EXPECT_EQ(form->DSP(cell)->CaptionA()->Caption(), QByteArray(" ")) << cell;
    // The connect attempt ran at once; with no port to open it reports so.
    EXPECT_EQ(form->windowTitle(), QStringLiteral("QTX57 CONTROLLER V1.21: QTX-57Aへ接続準備ができません"));
    EXPECT_FALSE(form->QTX57_connect_button->Push());

    form->close();
    // The whole file is compared, key order included. MODE is written as the clamped 5 and not as
    // the default 13, so the next start reads a valid index.
    EXPECT_EQ(Lines(folder.read(kIni)),
              (QList<QByteArray>{"[QTX57]", "Left=0", "Top=0", "MODE=5", "BANDWIDTH=0", "FREQUENCY=0",
                                 "SCAN PERIOD=2", "MEMORY=", "SCAN=", "MSCAN=", "WHEEL=0", "[TRCV]", "TYPE=0", "[RIGCTLD]", "Enabled=0", "Address=127.0.0.1", "Port=4532",
                                 "[FLRIG]", "Enabled=0", "Address=127.0.0.1", "Port=12345",
                                 "[REMOTE]", "Enabled=0", "Address=127.0.0.1", "Port=8057"}));
    for (const QString &name : kListFiles)
        EXPECT_EQ(folder.read(name), QByteArray()) << name.toStdString(); // exists, empty
    EXPECT_TRUE(reports.empty());
}

// The two indexes are what the selectors hold after loading; the last two fields are the complete
// INI lines expected after the close.
struct StoredCase {
    const char *mode;
    const char *bandwidth;
    int modeIndex;
    int bandwidthIndex;
    const char *modeWritten;
    const char *bandwidthWritten;
};

// A stored place on a screen stays; one on no screen (a monitor that is gone)
// comes onto the main screen.
TEST_F(MainWindowFiles, StoredPlaceOnNoScreenComesOntoTheMainScreen)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    folder.write(kIni, "[QTX57]\r\nLeft=-3000\r\nTop=5000\r\n");
    auto form = Create();
    // bottom() is the last row inside the area, hence the + 1. With an area of 1080 rows from 0
    // and a frame 162 high, the top is 1079 + 1 - 162 = 918, so the window ends exactly at the
    // lower edge.
    EXPECT_EQ(form->pos(), QPoint(area.left(), area.bottom() + 1 - form->frameGeometry().height()));
    folder.write(kIni, "[QTX57]\r\nLeft=6\r\nTop=7\r\n");
    EXPECT_EQ(Create()->pos(), QPoint(6, 7));
}

TEST_F(MainWindowFiles, StoredSelectorsClampAndAreWrittenBackClamped)
{
    // Values past the end go to the last index (7 to 5, 9 to 4) and negative ones to -1, no
    // selection. A bandwidth that is no number reads as 0, "$3" reads as 3, and a leading blank
    // and plus sign are accepted.
    const StoredCase cases[] = {
        {"7", "9", 5, 4, "MODE=5", "BANDWIDTH=4"},
        {"-5", "-1", -1, -1, "MODE=-1", "BANDWIDTH=-1"},
        {"2", "junk", 2, 0, "MODE=2", "BANDWIDTH=0"},
        {"$3", " +1", 3, 1, "MODE=3", "BANDWIDTH=1"},
    };
    for (const StoredCase &c : cases) {
        folder.write(kIni, QByteArray("[QTX57]\r\nMODE=") + c.mode + "\r\nBANDWIDTH=" + c.bandwidth + "\r\n");
        auto form = Create();
        form->FormShow();
        EXPECT_EQ(form->Mode_Selector->ItemIndex(), c.modeIndex) << c.mode;
        EXPECT_EQ(form->BandWidth_Selector->ItemIndex(), c.bandwidthIndex) << c.bandwidth;
        form->close();
        const QList<QByteArray> lines = Lines(folder.read(kIni));
        EXPECT_TRUE(lines.contains(c.modeWritten)) << c.mode;
        EXPECT_TRUE(lines.contains(c.bandwidthWritten)) << c.bandwidth;
    }
}

TEST_F(MainWindowFiles, StoredSettingsAndListsAreReadAndWrittenBack)
{
    const QByteArray memo = "\x83\x81\x83\x82"; // "メモ" in cp932
    folder.write(kIni, "; kept\r\n[QTX57]\r\nLeft=40\r\nTop=30\r\nFREQUENCY=14200000\r\nSCAN PERIOD=5\r\n"
                       "MEMORY=" + memo + "\r\nSCAN=40m band\r\nMSCAN=grp2\r\nWHEEL=2\r\n"
                       "[TRCV]\r\nTYPE=3\r\n[Other]\r\nKey=Value\r\n");
    const QByteArray memList = memo + "=0705000020\r\n001=1420000011\r\nbad\xff\xfe=0000000000\r\n";
    const QByteArray scanList = "20M=14000000142000001221\r\n40M BAND=07000000073000000220\r\n";
    // The blank last line is part of the list, so it has to come back on saving as well.
    const QByteArray mscanList = "GRP2=0705000020,1\r\n\r\n";
    const QByteArray groupList = "GRP1\r\nGRP2\r\n";
    folder.write("MemList.def", memList);
    folder.write("ScanList.def", scanList);
    folder.write("MScanList.def", mscanList);
    folder.write("MGroupList.def", groupList);

    auto form = Create();
    EXPECT_EQ(form->pos(), QPoint(40, 30));
    EXPECT_EQ(form->Core().Frequency(), 14'200'000);
    EXPECT_EQ(form->SpinEdit1->value(), 5);
    EXPECT_EQ(form->SCANTimer->interval(), 5000);
    EXPECT_TRUE(form->Core().WheelInvert());
    EXPECT_TRUE(form->N8->isChecked());
    EXPECT_EQ(form->Core().TrcvType(), 3);
    // Type 3 shows no link button, but the number is kept and written back as it was read.
    EXPECT_TRUE(form->tune_button->isHidden());
    EXPECT_EQ(form->MemList->count(), 3);
    EXPECT_EQ(form->MemList->itemText(0), QStringLiteral("メモ"));
    EXPECT_EQ(form->MemList->itemText(1), QStringLiteral("001"));
    EXPECT_EQ(form->MemList->currentIndex(), -1); // the stored text selects no item
    EXPECT_EQ(form->MemList->currentText(), QStringLiteral("メモ"));
    EXPECT_EQ(form->ScanList->count(), 2);
    EXPECT_EQ(form->ScanList->currentIndex(), 1); // "40m band" matches "40M BAND"
    EXPECT_EQ(form->MScanList->count(), 2);
    // The MScan box is filled from the groups: "grp2" is row 1 of MGroupList.def, while in
    // MScanList.def GRP2 stands in row 0. Case is ignored here as for the scan list.
    EXPECT_EQ(form->MScanList->currentIndex(), 1);

    form->FormShow();
    form->close();
    const QList<QByteArray> lines = Lines(folder.read(kIni));
    // Known keys are replaced in place, and the comment and the foreign section survive. MODE and
    // BANDWIDTH were absent, so they join the end of their section, and absent sections follow at
    // the end of the file. WHEEL=2 comes back as 1, and SCAN and MSCAN take the spelling of the
    // matched items.
    EXPECT_EQ(lines, (QList<QByteArray>{"; kept", "[QTX57]", "Left=40", "Top=30", "FREQUENCY=14200000",
                                        "SCAN PERIOD=5", "MEMORY=" + memo, "SCAN=40M BAND", "MSCAN=GRP2",
                                        "WHEEL=1", "MODE=5", "BANDWIDTH=0", "[TRCV]", "TYPE=3",
                                        "[Other]", "Key=Value", "[RIGCTLD]", "Enabled=0",
                                        "Address=127.0.0.1", "Port=4532", "[FLRIG]", "Enabled=0",
                                        "Address=127.0.0.1", "Port=12345",
                                 "[REMOTE]", "Enabled=0", "Address=127.0.0.1", "Port=8057"}));
    EXPECT_EQ(folder.read("MemList.def"), memList); // byte for byte, invalid cp932 included
    EXPECT_EQ(folder.read("ScanList.def"), scanList);
    EXPECT_EQ(folder.read("MScanList.def"), mscanList);
    EXPECT_EQ(folder.read("MGroupList.def"), groupList);
}

TEST_F(MainWindowFiles, TrcvTypeConfiguresTheLinkButton)
{
    struct Case {
        const char *type;
        bool shown;
        bool alternative;
        int ledSize;
    };
    for (const Case &c : {Case{"0", false, true, 6}, Case{"1", true, false, 0}, Case{"2", true, true, 8},
                          Case{"-1", false, true, 6}}) {
        folder.write(kIni, QByteArray("[TRCV]\r\nTYPE=") + c.type + "\r\n");
        auto form = Create();
        EXPECT_EQ(!form->tune_button->isHidden(), c.shown) << c.type;
        // For a hidden button the other two columns are not compared; their values in the table
        // for types 0 and -1 carry no expectation.
        if (c.shown) {
            EXPECT_EQ(form->tune_button->Alternative(), c.alternative) << c.type;
            EXPECT_EQ(form->tune_button->Led_Size(), c.ledSize) << c.type;
            EXPECT_EQ(form->tune_button->CaptionA()->Caption(), QByteArray("TRCV"));
            EXPECT_TRUE(form->tune_button->Gradation());
        }
        form->close();
        // Unlike MODE and BANDWIDTH, the type is not clamped: -1 goes back into the file as -1.
        EXPECT_TRUE(Lines(folder.read(kIni)).contains(QByteArray("TYPE=") + c.type)) << c.type;
    }
}

TEST_F(MainWindowFiles, MissingSearchTextsLeaveTheListsUnselected)
{
    folder.write(kIni, "[QTX57]\r\nSCAN=none\r\nMSCAN=\r\n");
    folder.write("ScanList.def", "20M=14000000142000001221\r\n");
    folder.write("MGroupList.def", "GRP1\r\n");
    auto form = Create();
    EXPECT_EQ(form->ScanList->currentIndex(), -1);
    EXPECT_EQ(form->MScanList->currentIndex(), -1);
    form->close();
    const QList<QByteArray> lines = Lines(folder.read(kIni));
    // What is saved is the selected item's text, so the "none" that matched nothing is replaced by
    // an empty value. contains() compares whole lines; a leftover "SCAN=none" would not satisfy
    // it.
    EXPECT_TRUE(lines.contains("SCAN="));
    EXPECT_TRUE(lines.contains("MSCAN="));
}

// A list file that cannot be read is reported and left alone at close; a file
// that cannot be written is reported with its path while the rest is written.
TEST_F(MainWindowFiles, FileProblemsAreReportedAndLoseNothing)
{
    // A directory under the file's name makes reading and writing fail for every user, root
    // included, where permission bits would not stop root.
    ASSERT_TRUE(QDir(folder.path(".")).mkdir("ScanList.def")); // unreadable at start
    folder.write("MemList.def", "A=0705000020\r\n");
    auto form = Create();
    form->FormShow();
    // The report may come after FormShow has returned, so the test waits for it before counting.
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return !reports.empty(); }));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].caption, QStringLiteral("次のファイルを読み込めませんでした"));
    ASSERT_EQ(reports[0].lines.size(), 1);
    EXPECT_TRUE(reports[0].lines[0].startsWith(folder.path("ScanList.def"))) << reports[0].lines[0].toStdString();

    ASSERT_TRUE(QDir(folder.path(".")).mkdir("MScanList.def")); // unwritable at close
    // Gives the memory list a change to save, which shows that the two failing files do not keep a
    // good one from being written.
    form->Core().AppendLine(TListId::Memories, "B=1420000011");
    form->close();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1].caption, QStringLiteral("次のファイルを保存できませんでした"));
    // ScanList.def is named again although nothing new happened to it: a list that failed to load
    // is not saved, and the close says so. MScanList.def loaded well and fails on writing.
    ASSERT_EQ(reports[1].lines.size(), 2);
    EXPECT_TRUE(reports[1].lines[0].startsWith(folder.path("ScanList.def")));
    EXPECT_TRUE(reports[1].lines[1].startsWith(folder.path("MScanList.def")));
    EXPECT_EQ(reports[1].lines, form->SaveProblems());

    EXPECT_TRUE(QFileInfo(folder.path("ScanList.def")).isDir());
    EXPECT_EQ(folder.read("MemList.def"), QByteArray("A=0705000020\r\nB=1420000011\r\n"));
    EXPECT_EQ(folder.read("MGroupList.def"), QByteArray());
    EXPECT_TRUE(Lines(folder.read(kIni)).contains("[QTX57]"));
}

// What start-up finds comes from no input: it is shown in a window that waits
// for nobody, at once, and the panel goes on taking input.
TEST_F(MainWindowFiles, LoadProblemsAreShownWithoutAModalBox)
{
    ASSERT_TRUE(QDir(folder.path(".")).mkdir("MGroupList.def"));
    // Built directly and not through Create(), which would install a reporter; without one the
    // form shows its own message box.
    TQTX57MainForm form;
    form.Core().SetPort(nullptr);
    form.FormShow();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    QMessageBox *shown = nullptr;
    // The box is a child of the form, so it can be found without knowing its name. The visible one
    // is taken, and the assertion below guards the uses of the pointer.
    for (QMessageBox *box : form.findChildren<QMessageBox *>())
        if (box->isVisible())
            shown = box;
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->windowModality(), Qt::NonModal);
    EXPECT_TRUE(shown->text().contains(folder.path("MGroupList.def"))) << shown->text().toStdString();
    shown->close();
}

// A close takes the window away before the files are written (a long list
// takes its time); the place written is where the window was.
TEST_F(MainWindowFiles, WindowGoesBeforeTheFilesAreWritten)
{
    folder.write(kIni, "[QTX57]\r\nLeft=40\r\nTop=30\r\n");
    auto form = Create();
    // Starts without a value, so a reporter that was never called is told apart from one called
    // with the window already hidden.
    std::optional<bool> visibleWhileSaving;
    form->SetProblemReporter([&](const QString &, const QStringList &) { visibleWhileSaving = form->isVisible(); });
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // The saved position can be 40 and 30 only if the window system really put the window there,
    // so this is settled before the close.
    ASSERT_EQ(form->pos(), QPoint(40, 30));
    ASSERT_TRUE(QDir(folder.path(".")).mkdir("MGroupList.def")); // the last file fails: reported from the save
    form->close();
    ASSERT_TRUE(visibleWhileSaving.has_value());
    EXPECT_FALSE(*visibleWhileSaving);
    const QList<QByteArray> lines = Lines(folder.read(kIni));
    EXPECT_TRUE(lines.contains("Left=40"));
    EXPECT_TRUE(lines.contains("Top=30"));
}

TEST_F(MainWindowFiles, SignalCloseReportsOnlyOnStderr)
{
    auto form = Create();
    // Made after the form has loaded its lists, so that the start has no problem and the save
    // alone fails.
    ASSERT_TRUE(QDir(folder.path(".")).mkdir("MGroupList.def"));
    form->CloseFromSignal();
    EXPECT_FALSE(form->isVisible());
    // The reporter from Create() is in place and still gets no call on this path; the failed file
    // is found through SaveProblems().
    EXPECT_TRUE(reports.empty());
    ASSERT_EQ(form->SaveProblems().size(), 1);
    EXPECT_TRUE(form->SaveProblems()[0].startsWith(folder.path("MGroupList.def")));
    // The failure of one list does not keep the settings and another list from being written.
    EXPECT_TRUE(folder.exists(kIni));
    EXPECT_TRUE(folder.exists("MemList.def"));
}

TEST_F(MainWindowFiles, CloseWritesOnceAndRestoresTheWheelLines)
{
    // The wheel setting belongs to the whole application and could have been changed by an earlier
    // test, so it starts from a known 3.
    QApplication::setWheelScrollLines(3);
    auto form = Create();
    form->DSPMouseEnter(4);
    EXPECT_EQ(QApplication::wheelScrollLines(), 1);
    // No leave event is sent for the digit cell, so the close itself has to put the 3 back.
    form->close();
    EXPECT_EQ(QApplication::wheelScrollLines(), 3);
    // Overwrites the saved file with text the form does not know; a second save would replace it
    // with the empty list.
    folder.write("MemList.def", "changed later\r\n");
    form->close(); // a second close does not write again
    EXPECT_EQ(folder.read("MemList.def"), QByteArray("changed later\r\n"));
}

} // namespace
