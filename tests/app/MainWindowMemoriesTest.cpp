// SPDX-License-Identifier: GPL-3.0-or-later
// Memories and scans through the main window's controls, against the
// receiver emulator on a real pty: MW, DEL, recall and the arrow keys, the
// scans, what the panel says when it refuses; and the Yes/No box itself.
#include "AppTestSupport.h"
#include "PtyReceiver.h"

#include "app/ConfirmBox.h"
#include "core/PanelRefusals.h"
#include "app/QTX57Main.h"
#include "channels/MemEdit.h"
#include "serial/Setting.h"
#include "widgets/TqvButton.h"
#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

namespace {

class MainWindowMemories : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.write("Serial0.INI", "[SerialPort]\r\nPort=" + receiver.Path().toLocal8Bit()
                                        + "\r\nBaudRate=9600\r\nByteSize=8\r\nParityBit=NONE\r\n"
                                          "StopBit=1\r\nFlowControl=NONE\r\n");
        folder.write("ScanList.def", "40m=070000001207002000\r\nDown=070100001207000000\r\n");
        folder.write("MGroupList.def", "001:VOLMET\r\n002:Other\r\n");
        folder.write("MScanList.def", "Tokyo=08673000220011\r\nOff=09000000220010\r\nNaha=13282000220011\r\n");
        form = std::make_unique<TQTX57MainForm>();
        serial.Watch(*form);
        form->SetProblemReporter([](const QString &, const QStringList &) {});
        form->Core().SetQuestion([this](const QString &text) {
            questions.append(text);
            return answer;
        });
        if (onScreen) { // the window runs FormShow itself once it is exposed
            form->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
            form->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
            ASSERT_TRUE(qtxtest::WaitUntil([&] { return form->Core().ConnectPushed(); }));
        } else {
            form->FormShow();
        }
        ASSERT_TRUE(WaitForConnectOutcome(*form));
        form->ReadTimer->stop();
        form->ReadTimerTimer();
        EXPECT_TRUE(qtxtest::WaitUntil([&] { return !form->Core().Poll().HandshakePending; }));
        receiver.received.clear();
    }
    void TearDown() override
    {
        if (form)
            form->close();
        form.reset();
    }

    // What the receiver got once it holds want bytes.
    QByteArray Received(qsizetype want)
    {
        EXPECT_TRUE(qtxtest::WaitUntil([&] { return receiver.received.size() >= want; }));
        return std::exchange(receiver.received, QByteArray());
    }

    QStringList Items() const { return ComboItems(form->MemList); }
    // Polls once and waits for the panel to show the receiver's frequency.
    void Poll(int32_t hertz)
    {
        form->ReadTimerTimer();
        EXPECT_TRUE(qtxtest::WaitUntil([&] { return form->Core().Frequency() == hertz; })) << hertz;
    }
    // Waits until the receiver got text (polls may come before and after it).
    bool Sent(const QByteArray &text)
    {
        return qtxtest::WaitUntil([&] { return receiver.received.contains(text); });
    }

    // The refusal tip as the user sees it: its text while it is shown.
    QString Tip() const
    {
        const auto *tip = form->findChild<QLabel *>(QStringLiteral("RefusalTip"));
        return tip && tip->isVisible() ? tip->text() : QString();
    }
    // The shown tip stands on the screen over none of the window's controls.
    bool TipClear() const
    {
        const auto *tip = form->findChild<QLabel *>(QStringLiteral("RefusalTip"));
        if (!tip || !tip->isVisible() || !tip->screen()->availableGeometry().contains(tip->geometry()))
            return false;
        for (const QWidget *control : form->findChildren<QWidget *>()) {
            const QRect at(control->mapToGlobal(QPoint(0, 0)), control->size());
            const bool leaf = control->findChildren<QWidget *>().isEmpty();
            if (control != tip && control->isVisible() && (leaf || control->focusPolicy() != Qt::NoFocus)
                && at.intersects(tip->geometry()))
                return false;
        }
        return true;
    }
    // A press anywhere puts the tip away.
    void PressElsewhere()
    {
        QTest::mouseClick(form->qvButton1, Qt::LeftButton, {}, QPoint(400, 150));
        EXPECT_EQ(Tip(), QString());
    }

    QStringList Labels() const
    {
        QStringList labels;
        for (const QByteArray &line : form->Core().Memories().lines())
            labels.append(QString::fromLatin1(LineList::nameOf(line)));
        return labels;
    }

    QuietSerialFrame serial;
    TempProgramFolder folder;
    PtyReceiver receiver;
    std::unique_ptr<TQTX57MainForm> form;
    QStringList questions;
    bool answer = true;
    bool onScreen = false; // shown, active and given its FormShow by the event loop
};

class MainWindowOnScreen : public MainWindowMemories {
protected:
    MainWindowOnScreen() { onScreen = true; }
};

TEST_F(MainWindowMemories, MwStoresRecallsAndDeletesThroughTheControls)
{
    form->ReadTimerTimer(); // the receiver reports 7 050 000 Hz LSB 3 kHz
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return form->Core().Frequency() == 7'050'000; }));
    Received(1);

    QTest::mouseClick(form->MW_Button, Qt::LeftButton);
    EXPECT_EQ(Items(), QStringList{"001"});
    form->SetMemListText("Tokyo");
    QTest::mouseClick(form->MW_Button, Qt::LeftButton);
    EXPECT_EQ(Items(), (QStringList{"001", "Tokyo"}));
    EXPECT_EQ(form->Core().Memories().lines(), (QByteArrayList{"001=0705000020", "Tokyo=0705000020"}));

    // An arrow key picks the first memory: one write of frame, CR and "R".
    receiver.emulator.setFrame("051024121");
    form->SetMemListText(QByteArray());
    QTest::keyClick(form->MemList, Qt::Key_Down);
    EXPECT_EQ(Received(11), QByteArray("058407020\rR"));
    EXPECT_TRUE(form->ReadTimer->isActive());
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return form->Core().Poll().LastReceived == "058407020\r"; }));

    // DEL of the picked item, then of a typed label in another case.
    QTest::mouseClick(form->DEL_Button, Qt::LeftButton);
    EXPECT_EQ(Items(), QStringList{"Tokyo"});
    EXPECT_EQ(form->MemList->currentText(), QString());
    form->SetMemListText("TOKYO");
    QTest::mouseClick(form->DEL_Button, Qt::LeftButton);
    EXPECT_TRUE(Items().isEmpty());
    EXPECT_TRUE(form->Core().Memories().isEmpty());
    EXPECT_TRUE(questions.isEmpty());
}

TEST_F(MainWindowMemories, BoxAndListStayPairedThroughAddsAndDeletes)
{
    for (int i = 0; i < 12; ++i)
        QTest::mouseClick(form->MW_Button, Qt::LeftButton);
    form->Core().ReplaceLine(TListId::Memories, 5, "006=");
    form->MemList->setCurrentIndex(5);
    form->MemListSelect(5); // empty channel: offered and deleted
    form->MemList->setCurrentIndex(2);
    QTest::mouseClick(form->DEL_Button, Qt::LeftButton);
    form->SetMemListText("010");
    QTest::mouseClick(form->DEL_Button, Qt::LeftButton);
    QTest::mouseClick(form->MW_Button, Qt::LeftButton);
    EXPECT_EQ(questions, QStringList{TPanelCore::kEmptyChannelQuestion});
    EXPECT_EQ(Items(), (QStringList{"001", "002", "004", "005", "007", "008", "009", "011", "012", "013"}));
    EXPECT_EQ(Labels(), Items());

    form->close();
    EXPECT_EQ(folder.read("MemList.def").count("\r\n"), 10);
}

TEST_F(MainWindowMemories, ScanButtonsStepTheReceiverAndGiveWayToEachOther)
{
    form->ScanList->setCurrentIndex(0);
    QTest::mouseClick(form->Scan_Button, Qt::LeftButton);
    EXPECT_TRUE(form->Scan_Button->Push());
    EXPECT_FALSE(form->ReadTimer->isActive());
    EXPECT_EQ(form->SCANTimer->interval(), 2000);
    QByteArray steps;
    for (int i = 0; i < 4; ++i) {
        form->SCANTimerTimer();
        steps += Received(11);
    }
    EXPECT_EQ(steps, QByteArray("000007012\rR001007012\rR002007012\rR000007012\rR"));

    form->MScanList->setCurrentIndex(0);
    QTest::mouseClick(form->MScan_Button, Qt::LeftButton);
    EXPECT_FALSE(form->Scan_Button->Push()); // released without a click
    EXPECT_TRUE(form->MScan_Button->Push());
    form->SCANTimerTimer();
    form->SCANTimerTimer();
    form->SCANTimerTimer();
    EXPECT_EQ(Received(33), QByteArray("003768022\rR002823122\rR003768022\rR"));

    QTest::mouseClick(form->Scan_Button, Qt::LeftButton); // the band scan again
    EXPECT_TRUE(form->Scan_Button->Push());
    EXPECT_FALSE(form->MScan_Button->Push());
    QTest::mouseClick(form->Scan_Button, Qt::LeftButton); // released by the user
    EXPECT_FALSE(form->SCANTimer->isActive());
    EXPECT_TRUE(form->ReadTimer->isActive());
    form->ScanList->setCurrentIndex(-1);
    QTest::mouseClick(form->Scan_Button, Qt::LeftButton); // nothing selected: released at once
    EXPECT_FALSE(form->Scan_Button->Push());
    EXPECT_FALSE(form->SCANTimer->isActive());
    EXPECT_TRUE(form->ReadTimer->isActive());
}

// Qt makes the first row of an empty box current while the field stays
// empty; the arrow keys must still find the memory just written.
TEST_F(MainWindowMemories, ArrowKeysRecallAfterTheFirstMwIntoAnEmptyBox)
{
    Poll(7'050'000);
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Up}) {
        QTest::mouseClick(form->MW_Button, Qt::LeftButton);
        ASSERT_EQ(Items(), QStringList{"001"}) << key;
        EXPECT_EQ(form->MemList->currentText(), QString()) << key;
        receiver.emulator.setFrame("051024121");
        receiver.received.clear();
        QTest::keyClick(form->MemList, key);
        EXPECT_TRUE(Sent("058407020\rR")) << key;
        EXPECT_EQ(form->MemList->currentText(), QStringLiteral("001")) << key;
        QTest::mouseClick(form->DEL_Button, Qt::LeftButton); // the box is empty again
        ASSERT_TRUE(Items().isEmpty()) << key;
    }

    // With no memory picked, Up goes to the last memory as Down goes to the first.
    QTest::mouseClick(form->MW_Button, Qt::LeftButton); // 001 at 7 050 000 Hz
    receiver.emulator.setFrame("051024121");
    Poll(14'200'000);
    form->SetMemListText("Tokyo");
    QTest::mouseClick(form->MW_Button, Qt::LeftButton);
    ASSERT_EQ(Items(), (QStringList{"001", "Tokyo"}));
    receiver.emulator.setFrame("058407020");
    receiver.received.clear();
    QTest::keyClick(form->MemList, Qt::Key_Up);
    EXPECT_TRUE(Sent("051024121\rR"));
    EXPECT_EQ(form->MemList->currentText(), QStringLiteral("Tokyo"));
}

struct RefusalCase {
    const char *what;
    std::function<void()> act;
    QString text;
    bool scanPushed, mscanPushed;
};

TEST_F(MainWindowOnScreen, RefusalsAreToldAtTheButtonThatAsked)
{
    const auto click = [](TqvButton *button) { QTest::mouseClick(button, Qt::LeftButton); };
    const RefusalCase cases[] = {
        {"MW with = in the label", [&] { form->SetMemListText("a=b"); click(form->MW_Button); },
         panelrefusal::BadLabel, false, false},
        {"MW while the receiver reports USB at 0 Hz (-1500 Hz on the dial)",
         [&] {
             receiver.emulator.setFrame("000000021");
             Poll(-1'500);
             form->SetMemListText(QByteArray());
             click(form->MW_Button);
         },
         panelrefusal::NoSetting, false, false},
        {"SCAN with no range", [&] { form->ScanList->setCurrentIndex(-1); click(form->Scan_Button); },
         panelrefusal::NoRange, false, false},
        {"SCAN over a range that stops below its start",
         [&] { form->ScanList->setCurrentIndex(1); click(form->Scan_Button); },
         panelrefusal::NoSteps, false, false},
        {"MSCAN with no group", [&] { form->MScanList->setCurrentIndex(-1); click(form->MScan_Button); },
         panelrefusal::NoGroup, false, false},
        {"MSCAN on a group with nothing checked",
         [&] { form->MScanList->setCurrentIndex(1); click(form->MScan_Button); },
         panelrefusal::NothingChecked, false, true},
    };
    for (const RefusalCase &c : cases) {
        c.act();
        EXPECT_EQ(Tip(), c.text) << c.what;
        EXPECT_TRUE(TipClear()) << c.what;
        EXPECT_EQ(form->Scan_Button->Push(), c.scanPushed) << c.what;
        EXPECT_EQ(form->MScan_Button->Push(), c.mscanPushed) << c.what;
        EXPECT_FALSE(form->SCANTimer->isActive()) << c.what;
        PressElsewhere();
    }
    EXPECT_TRUE(Items().isEmpty());
    EXPECT_TRUE(QApplication::topLevelWidgets().contains(form.get()));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// DEL deletes at once and a tip beside the window's controls offers the way
// back: its button, or Ctrl+Z also from the memory box's field, puts the last
// deleted memory back in its row; a second Ctrl+Z has nothing to undo.
TEST_F(MainWindowOnScreen, DeletedMemoriesComeBackWithTheTipOrCtrlZ)
{
    for (const QByteArray &line : {QByteArray("A=0705000020"), QByteArray("B=1420000011"), QByteArray("C=0965000043")})
        form->Core().AppendLine(TListId::Memories, line);
    form->MemList->setCurrentIndex(1);
    QTest::mouseClick(form->DEL_Button, Qt::LeftButton);
    EXPECT_EQ(Items(), (QStringList{"A", "C"}));
    auto *tip = form->findChild<QWidget *>(QStringLiteral("UndoTip"));
    ASSERT_TRUE(tip && tip->isVisible());
    const auto *text = tip->findChild<QLabel *>();
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->text().contains(QStringLiteral("「B」"))) << text->text().toStdString();
    EXPECT_TRUE(text->text().contains(QStringLiteral("14200.00 kHz USB 1KHz"))) << text->text().toStdString();
    for (const QWidget *control : form->findChildren<QWidget *>()) {
        const QRect at(control->mapToGlobal(QPoint(0, 0)), control->size());
        if (control->window() == form.get() && control->isVisible() && control->findChildren<QWidget *>().isEmpty()) {
            EXPECT_FALSE(at.intersects(tip->geometry())) << control->objectName().toStdString();
        }
    }
    auto *undo = tip->findChild<QPushButton *>(QStringLiteral("UndoButton"));
    ASSERT_TRUE(undo);
    QTest::mouseClick(undo, Qt::LeftButton);
    EXPECT_EQ(Items(), (QStringList{"A", "B", "C"}));
    EXPECT_FALSE(tip->isVisible());

    form->SetMemListText("c");
    QTest::mouseClick(form->DEL_Button, Qt::LeftButton);
    EXPECT_EQ(Items(), (QStringList{"A", "B"}));
    form->MemList->setFocus();
    QTest::keyClick(form->MemList->lineEdit(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Items(), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(form->Core().Memories().line(2), QByteArray("C=0965000043"));
    EXPECT_FALSE(tip->isVisible());
    QTest::keyClick(form->MemList->lineEdit(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Items(), (QStringList{"A", "B", "C"}));
}

TEST_F(MainWindowOnScreen, CharactersShiftJisCannotHoldAreRefusedWithAWord)
{
    form->MemList->setFocus();
    QTest::keyClicks(form->MemList, "ab");
    // A key that types an emoji, as the X server's keymap delivers it.
    QTest::sendKeyEvent(QTest::Click, form->MemList, Qt::Key_unknown, QStringLiteral("\U0001F600"), {});
    EXPECT_EQ(form->MemList->currentText(), QStringLiteral("ab"));
    EXPECT_EQ(Tip(), panelrefusal::Unencodable(QStringLiteral("\U0001F600")));
    EXPECT_TRUE(TipClear());
    PressElsewhere();

    // A character an input method commits.
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("\u2603"));
    QApplication::sendEvent(form->MemList, &commit);
    EXPECT_EQ(form->MemList->currentText(), QStringLiteral("ab"));
    EXPECT_EQ(Tip(), panelrefusal::Unencodable(QStringLiteral("\u2603")));

    QTest::mouseClick(form->MW_Button, Qt::LeftButton);
    EXPECT_EQ(Labels(), QStringList{"ab"});
}

// A label read from the file with bytes that are not Shift-JIS shows them as
// U+FFFD: picking it is no input and passes; typing onto it is refused, and
// MW still finds the label by its own bytes.
TEST_F(MainWindowOnScreen, LabelsWithBytesShiftJisCannotShowPassUntilTypedOnto)
{
    form->Core().AppendLine(TListId::Memories, "Bad\xff=0705000020");
    form->MemList->setFocus();
    QTest::keyClick(form->MemList, Qt::Key_Down);
    EXPECT_TRUE(Sent("058407020\rR"));
    EXPECT_EQ(form->MemList->currentText(), QStringLiteral("Bad\uFFFD"));
    EXPECT_EQ(Tip(), QString());

    QTest::keyClicks(form->MemList, "x");
    EXPECT_EQ(form->MemList->currentText(), QStringLiteral("Bad\uFFFD"));
    EXPECT_EQ(Tip(), panelrefusal::Unencodable(QStringLiteral("\uFFFD")));

    QTest::mouseClick(form->MW_Button, Qt::LeftButton);
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].startsWith(QStringLiteral("メモリー「Bad\uFFFD」には 7050.00 kHz LSB 3KHz が記憶されています。\n")))
        << questions[0].toStdString();
    EXPECT_EQ(form->Core().Memories().lines().first().first(4), QByteArray("Bad\xff"));
}

// The real box: the keys answer, and the event loop runs while it is open.
TEST(ConfirmBox, KeysAnswerAndTimersRunMeanwhile)
{
    struct KeyCase {
        Qt::Key key;
        bool yes;
    };
    for (const KeyCase c : {KeyCase{Qt::Key_Y, true}, KeyCase{Qt::Key_N, false},
                            KeyCase{Qt::Key_Escape, false}, KeyCase{Qt::Key_Return, true}}) {
        int ticks = 0;
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
        ticker.start(5);
        QTimer answerer;
        QObject::connect(&answerer, &QTimer::timeout, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || ticks < 3)
                return;
            EXPECT_EQ(box->icon(), QMessageBox::Question);
            EXPECT_EQ(box->text(), QStringLiteral("上書きしますか？"));
            QTest::keyClick(box, c.key);
        });
        answerer.start(10);
        EXPECT_EQ(AskYesNo(nullptr, QStringLiteral("上書きしますか？")), c.yes) << c.key;
        EXPECT_GE(ticks, 3);
    }
}

// An empty memory between two others, picked and deleted at the question:
// the box keeps its text with no item picked, and DEL then deletes nothing.
TEST_F(MainWindowOnScreen, EmptiedMemoryInTheMiddleLeavesItsTextAndDelSparesTheNext)
{
    for (const QByteArray &line : {QByteArray("A=0705000020"), QByteArray("E="), QByteArray("B=1420000011")})
        form->Core().AppendLine(TListId::Memories, line);
    form->MemList->setFocus();
    QTest::keyClick(form->MemList, Qt::Key_Down); // A
    QTest::keyClick(form->MemList, Qt::Key_Down); // E: asked, deleted
    EXPECT_EQ(questions, QStringList{TPanelCore::kEmptyChannelQuestion});
    EXPECT_EQ(Items(), (QStringList{"A", "B"}));
    EXPECT_EQ(form->MemList->currentIndex(), -1);
    EXPECT_EQ(form->MemList->currentText(), QStringLiteral("E"));

    QTest::mouseClick(form->DEL_Button, Qt::LeftButton);
    EXPECT_EQ(Labels(), (QStringList{"A", "B"}));
    EXPECT_EQ(Items(), Labels());
}

class MainWindowWithMemEdit : public MainWindowOnScreen {
protected:
    void SetUp() override
    {
        MainWindowOnScreen::SetUp();
        for (const QByteArray &line : memories)
            form->Core().AppendLine(TListId::Memories, line);
        memEdit.SetMessageSink([](const QString &) {});
        form->SetEditorWindows(&memEdit, nullptr, nullptr);
        memEdit.ShowEditor();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&memEdit));
    }
    void ClickEditorRow(int row)
    {
        QListView *view = memEdit.ListBox1;
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(view->model()->index(row, 0)).center());
    }
    static QByteArray RecallOf(const QByteArray &line)
    {
        return *SettingToFrame(LineList::valueOf(line)) + "\rR";
    }

    const QByteArrayList memories{"A=0705000020", "B=1420000011", "C=0965000043"};
    TMemEditForm memEdit;
};

// A memory the open editor deletes leaves the box at once: the box's "B" is
// the memory B.
TEST_F(MainWindowWithMemEdit, PickAfterTheEditorDeletedARowRecallsThePickedMemory)
{
    ClickEditorRow(0);
    QTest::mouseClick(memEdit.Button2, Qt::LeftButton);
    ASSERT_EQ(Labels(), (QStringList{"B", "C"}));
    EXPECT_EQ(Items(), Labels());

    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->MemList->setFocus();
    for (int i = 0; i < 3 && form->MemList->currentText() != QStringLiteral("B"); ++i)
        QTest::keyClick(form->MemList, Qt::Key_Down);
    EXPECT_TRUE(Sent(RecallOf(memories.at(1))));
    EXPECT_FALSE(receiver.received.contains(RecallOf(memories.at(2))));
}

// MW over the memory the editor shows puts the new setting into its fields.
TEST_F(MainWindowWithMemEdit, MwOverwriteShowsInTheOpenEditor)
{
    ClickEditorRow(1);
    ASSERT_EQ(memEdit.Edit2->text(), QStringLiteral("14200000"));
    form->Core().SetTuning({9'650'000, 3, 4});
    form->SetMemListText("b");
    QTest::mouseClick(form->MW_Button, Qt::LeftButton);
    EXPECT_EQ(questions, QStringList{QStringLiteral("メモリー「B」には 14200.00 kHz USB 1KHz が記憶されています。\n9650.00 kHz DSB 12KHz で上書きしますか？")});
    EXPECT_EQ(form->Core().Memories().line(1), QByteArray("B=0965000043"));
    EXPECT_EQ(memEdit.Edit1->text(), QStringLiteral("B"));
    EXPECT_EQ(memEdit.Edit2->text(), QStringLiteral("09650000"));
    EXPECT_EQ(memEdit.ModeRadioGroup->ItemIndex(), 3);
    EXPECT_EQ(memEdit.BWRadioGroup->ItemIndex(), 4);
}

} // namespace
