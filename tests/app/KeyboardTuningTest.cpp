// SPDX-License-Identifier: GPL-3.0-or-later
// Tuning from the keyboard through key events on the shown window, with the
// receiver emulator on a real pty for what goes on the wire.
#include "AppTestSupport.h"
#include "PtyReceiver.h"

#include "app/QTX57Main.h"
#include "core/PanelRefusals.h"
#include "serial/Setting.h"
#include "widgets/TRadioGroup.h"
#include "widgets/TqvButton.h"
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

class KeyboardTuning : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.write("Serial0.INI", "[SerialPort]\r\nPort=" + receiver.Path().toLocal8Bit()
                                        + "\r\nBaudRate=9600\r\nByteSize=8\r\nParityBit=NONE\r\n"
                                          "StopBit=1\r\nFlowControl=NONE\r\n");
        folder.write("QTX57_controller.ini", "[QTX57]\r\nFREQUENCY=7050000\r\nMODE=2\r\nBANDWIDTH=2\r\n");
        form = std::make_unique<TQTX57MainForm>();
        serial.Watch(*form);
        form->SetProblemReporter([](const QString &, const QStringList &) {});
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        form->FormShow();
        ASSERT_TRUE(WaitForConnectOutcome(*form));
        form->ReadTimer->stop();
        form->ReadTimerTimer();
        ASSERT_TRUE(qtxtest::WaitUntil([&] { return !form->Core().Poll().HandshakePending; }));
        receiver.received.clear();
        QTest::mouseMove(form->qvButton1, QPoint(5, 5)); // the pointer over no cell
    }
    void TearDown() override
    {
        if (form)
            form->close();
        form.reset();
    }

    void Key(Qt::Key key, Qt::KeyboardModifiers mods = {})
    {
        QWidget *focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : form.get(), key, mods);
    }
    void Type(const char *digits)
    {
        for (const char *d = digits; *d; ++d)
            QTest::keyClicks(QApplication::focusWidget(), QString(QLatin1Char(*d)));
    }
    void FocusDisplay()
    {
        form->frequency_panel->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(form->frequency_panel->hasFocus());
    }
    void SetMode()
    {
        QTest::mouseClick(form->SETButton, Qt::LeftButton);
        ASSERT_TRUE(form->Core().InSetMode());
    }
    void PointAt(QWidget *widget) { QTest::mouseMove(widget, widget->rect().center()); }
    QWidget *Mark() const { return form->frequency_panel->findChild<QWidget *>("DigitFocusMark"); }
    // Whether the focus mark is a bar under cell DSPn.
    bool MarkUnder(int cell) const
    {
        const QRect c = form->DSP(cell)->geometry(), mark = Mark()->geometry();
        return mark.left() > c.left() && mark.right() < c.right() && mark.top() > c.bottom();
    }
    QByteArray Cells() const
    {
        QByteArray text;
        for (int cell = 7; cell >= 1; --cell)
            text += form->DSP(cell)->CaptionA()->Caption();
        return text;
    }
    QByteArray Received(qsizetype want)
    {
        EXPECT_TRUE(qtxtest::WaitUntil([&] { return receiver.received.size() >= want; }));
        return std::exchange(receiver.received, QByteArray());
    }

    QuietSerialFrame serial;
    TempProgramFolder folder;
    PtyReceiver receiver;
    std::unique_ptr<TQTX57MainForm> form;
};

TEST_F(KeyboardTuning, TabThenTypedDigitsAndEnterTuneTheReceiver)
{
    // Tab from the control before the display in the focus chain.
    QWidget *before = form->frequency_panel->previousInFocusChain();
    while (!(before->focusPolicy() & Qt::TabFocus) || !before->isVisible())
        before = before->previousInFocusChain();
    before->setFocus(Qt::OtherFocusReason);
    Key(Qt::Key_Tab);
    ASSERT_TRUE(form->frequency_panel->hasFocus()) << QApplication::focusWidget()->objectName().toStdString();
    Type("1407400");
    EXPECT_EQ(Cells(), QByteArray("1407400"));
    EXPECT_NE(form->DSP(1)->FontColor(), clWhite); // typed digits are not the receiver's state
    EXPECT_TRUE(receiver.received.isEmpty());
    Key(Qt::Key_Return);
    EXPECT_EQ(Received(11), QByteArray("004704122\rR")); // 14 074 000 Hz CW, with a status request
    EXPECT_EQ(form->DSP(1)->FontColor(), clWhite);
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return form->Core().Frequency() == 14'074'000; }));
    EXPECT_EQ(receiver.emulator.frame(), QByteArray("004704122"));
}

TEST_F(KeyboardTuning, SetModeTakesTheTypedFrequencyForTheNextTick)
{
    SetMode();
    FocusDisplay();
    Type("0705000");
    Key(Qt::Key_Enter);
    EXPECT_EQ(form->Core().Frequency(), 7'050'000);
    form->ReadTimerTimer();
    EXPECT_EQ(Received(10), QByteArray("000507022\r"));
}

TEST_F(KeyboardTuning, TypingStartsAtTheFocusMarkWhereverThePointerIs)
{
    FocusDisplay();
    Key(Qt::Key_Right);
    Key(Qt::Key_Right);
    Key(Qt::Key_Right); // the 10 kHz digit
    Type("99");
    EXPECT_EQ(Cells(), QByteArray(" 709900"));
    Key(Qt::Key_Escape);
    EXPECT_EQ(Cells(), QByteArray(" 705000"));
    EXPECT_TRUE(MarkUnder(4)); // back where the entry began

    PointAt(form->DSP(2)); // the 100 Hz digit is under the pointer, the mark stays on 10 kHz
    Type("8");
    EXPECT_EQ(Cells(), QByteArray(" 708000"));
    PointAt(form->qvButton1); // the pointer leaving the display keeps the entry
    EXPECT_EQ(Cells(), QByteArray(" 708000"));
    QTest::mouseClick(form->DSP(2), Qt::LeftButton); // a click moves the mark, and the entry with it
    EXPECT_TRUE(MarkUnder(2));
    Type("7");
    EXPECT_EQ(Cells(), QByteArray(" 708070"));
    Key(Qt::Key_Escape);
    EXPECT_EQ(Cells(), QByteArray(" 705000"));

    Type("1");
    form->MemList->setFocus(); // the focus leaving the display cancels
    EXPECT_EQ(Cells(), QByteArray(" 705000"));
    EXPECT_TRUE(receiver.received.isEmpty());
}

// Each refusal says why in a tip at the display, with the frequency typed and
// the range; the display is back on the panel's tuning and nothing is sent
// (the in-range frequency typed last is the first thing the receiver gets).
TEST_F(KeyboardTuning, FrequenciesOutsideTheRangeAreRefusedWithTheRange)
{
    FocusDisplay();
    const struct {
        const char *digits;
        const char *shown;
    } refused[] = {{"0000999", "9.99 kHz"}, {"3000001", "30000.01 kHz"}, {"3500000", "35000.00 kHz"}};
    for (const auto &r : refused) {
        Type(r.digits);
        Key(Qt::Key_Return);
        EXPECT_EQ(Cells(), QByteArray(" 705000")) << r.digits;
        const auto *tip = form->findChild<QLabel *>(QStringLiteral("RefusalTip"));
        ASSERT_TRUE(tip && tip->isVisible()) << r.digits;
        EXPECT_TRUE(tip->text().startsWith(QLatin1String(r.shown))) << tip->text().toStdString();
        EXPECT_TRUE(tip->text().contains(QLatin1String("10.00 kHz"))) << tip->text().toStdString();
        EXPECT_TRUE(tip->text().contains(QLatin1String("30000.00 kHz"))) << tip->text().toStdString();
        EXPECT_TRUE(form->frequency_panel->hasFocus());
    }
    Type("0705010");
    Key(Qt::Key_Return);
    EXPECT_EQ(Received(11), QByteArray("010507022\rR")); // 7 050 100 Hz, and nothing before it
}

struct StepCase {
    int cell;
    Qt::Key key;
    int32_t from, to;
};

TEST_F(KeyboardTuning, ArrowsAndPageKeysStepTheDigitWithItsLimits)
{
    SetMode();
    FocusDisplay();
    const StepCase cases[] = {
        {3, Qt::Key_Up, 7'050'000, 7'051'000},
        {1, Qt::Key_Up, 7'050'000, 7'050'010},
        {2, Qt::Key_Down, 7'050'000, 7'049'900},
        {4, Qt::Key_PageUp, 7'050'000, 7'150'000},
        {5, Qt::Key_PageDown, 7'050'000, 6'050'000},
        {6, Qt::Key_PageDown, 7'050'000, 10'000},
        {7, Qt::Key_Up, 25'000'000, 30'000'000},
        {6, Qt::Key_PageUp, 29'000'000, 30'000'000},
        {1, Qt::Key_Up, 5'000, 5'010}, // raising never lifts to the lower limit first
    };
    for (const StepCase &c : cases) {
        form->Core().SetFrequency(c.from);
        QTest::mouseClick(form->DSP(c.cell), Qt::LeftButton);
        PointAt(form->DSP(c.cell % 7 + 1)); // the digit under the pointer does not count
        Key(c.key);
        EXPECT_EQ(form->Core().Frequency(), c.to) << "cell " << c.cell << " key " << c.key;
    }
    // The wheel's inversion does not turn the keys round.
    form->N8->trigger();
    form->Core().SetFrequency(7'050'000);
    QTest::mouseClick(form->DSP(3), Qt::LeftButton);
    Key(Qt::Key_Up);
    EXPECT_EQ(form->Core().Frequency(), 7'051'000);
    form->ReadTimerTimer();
    EXPECT_EQ(Received(10), QByteArray("001507022\r"));

    // Within an entry the step is that of the digit the mark has reached, and the mark stays.
    QTest::mouseClick(form->DSP(5), Qt::LeftButton);
    Type("1"); // the mark moves on to the 10 kHz digit
    Key(Qt::Key_Up);
    EXPECT_EQ(form->Core().Frequency(), 7'061'000);
    EXPECT_EQ(Cells(), QByteArray(" 706100"));
    EXPECT_TRUE(MarkUnder(4));
}

TEST_F(KeyboardTuning, LeftRightAndAClickMoveTheFocusMark)
{
    FocusDisplay();
    EXPECT_TRUE(Mark()->isVisible());
    EXPECT_TRUE(MarkUnder(7));
    Key(Qt::Key_Left); // already the leftmost
    EXPECT_TRUE(MarkUnder(7));
    for (int cell = 6; cell >= 1; --cell) {
        Key(Qt::Key_Right);
        EXPECT_TRUE(MarkUnder(cell)) << cell;
    }
    Key(Qt::Key_Right);
    EXPECT_TRUE(MarkUnder(1));
    form->MemList->setFocus();
    EXPECT_FALSE(Mark()->isVisible());

    QTest::mouseClick(form->DSP(5), Qt::LeftButton); // the display takes the focus, the mark the digit
    EXPECT_TRUE(form->frequency_panel->hasFocus());
    EXPECT_TRUE(Mark()->isVisible());
    EXPECT_TRUE(MarkUnder(5));
}

TEST_F(KeyboardTuning, AltShortcutsPressTheFaceAndLeaveTheBoxesTheirKeys)
{
    Key(Qt::Key_U, Qt::AltModifier);
    EXPECT_EQ(form->Core().Tuning().Mode, 1);
    Key(Qt::Key_5, Qt::AltModifier);
    EXPECT_EQ(form->Core().Tuning().Bandwidth, 4);
    Key(Qt::Key_S, Qt::AltModifier);
    EXPECT_TRUE(form->SETButton->Push());
    EXPECT_TRUE(form->Core().InSetMode());
    Key(Qt::Key_S, Qt::AltModifier);
    EXPECT_FALSE(form->Core().InSetMode());
    Key(Qt::Key_W, Qt::AltModifier);
    EXPECT_EQ(form->Core().Memories().lines(), QByteArrayList{"001=0705000041"});
    EXPECT_TRUE(form->SETButton->toolTip().contains("Alt+S")) << form->SETButton->toolTip().toStdString();

    // Digits and arrows typed into the memory box stay there.
    form->MemList->setFocus();
    QTest::keyClicks(form->MemList, "12");
    EXPECT_EQ(form->MemList->currentText(), QStringLiteral("12"));
    QTest::keyClick(form->MemList, Qt::Key_Up);
    EXPECT_EQ(form->Core().Frequency(), 7'050'000);
}

} // namespace
