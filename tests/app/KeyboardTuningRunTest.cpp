// SPDX-License-Identifier: GPL-3.0-or-later
// Tuning from the keyboard in the real program on a real X server: a private
// Xvfb, real pointer and key events through XTest, and the receiver emulator
// on a pty, whose traffic log shows what reached the receiver.
#include "PanelOnXServer.h"

#include <QRegularExpression>
#include <string>
#include <vector>

namespace {

// The centre of cell DSPn in the window: the cells keep their design places,
// DSP7 (10 MHz) on the left to DSP1 (10 Hz) on the right.
QPoint CellCentre(int cell)
{
    const int fromLeft = 7 - cell;
    return {47 + 46 * fromLeft + 22, 26 + 36};
}

class KeyboardTuningRun : public PanelOnXServer {
protected:
    QStringList SimArguments() const override { return {"--frame", "000507022"}; } // 7.050.00 CW

    // Clicks the cell and leaves the pointer resting on it.
    void ClickCell(int cell)
    {
        x->moveTo(WindowOrigin() + CellCentre(cell));
        x->click();
    }
    // The tuning frames the receiver took, from the "<ms> RX <bytes>" lines of
    // the log joined up (a frame may come in more than one chunk).
    std::vector<std::string> FramesTaken() const
    {
        QByteArray received;
        for (const QByteArray &line : LogText().split('\n')) {
            const QList<QByteArray> words = line.split(' ');
            if (words.size() == 3 && words[1] == "RX")
                received += words[2];
        }
        static const QRegularExpression frame(QStringLiteral("(\\d{9})\\\\r"));
        std::vector<std::string> frames;
        for (const QRegularExpressionMatch &m : frame.globalMatch(QString::fromLatin1(received)))
            frames.push_back(m.captured(1).toStdString());
        return frames;
    }
    // The last lines of the traffic log, for a failure message.
    std::string LogTail() const
    {
        const QList<QByteArray> lines = LogText().trimmed().split('\n');
        return lines.mid(std::max<qsizetype>(0, lines.size() - 12)).join('\n').toStdString();
    }
    // Whether the receiver answered "R" with frame and the panel, having taken
    // that answer, polled again.
    bool Reported(const QByteArray &frame) const
    {
        const QByteArray text = LogText();
        const qsizetype answer = text.indexOf(" TX " + frame + "\\r");
        return answer >= 0 && text.indexOf(" RX R", answer) > answer;
    }
};

TEST_F(KeyboardTuningRun, TypedDigitsStartAtTheFocusBarNotUnderThePointer)
{
    ClickCell(4); // the 10 kHz digit; the pointer stays there
    for (int i = 0; i < 6; ++i)
        x->key("Left"); // the bar to the 10 MHz digit
    x->type("1407400");
    x->key("Return");
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return !FramesTaken().empty(); }, kBoundMs)) << LogTail();
    ASSERT_EQ(FramesTaken(), std::vector<std::string>{"004704122"}); // 14.074.00 MHz CW
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return Reported("004704122"); }, kBoundMs)) << LogTail();

    ASSERT_TRUE(StopPanel());
    const QByteArray ini = ReadProgramFile("QTX57_controller.ini");
    EXPECT_TRUE(ini.contains("FREQUENCY=14074000\r\n")) << ini.constData();
}

TEST_F(KeyboardTuningRun, UpStepsTheFocusedDigitAndTheWheelTheOneUnderThePointer)
{
    ClickCell(4); // the 10 kHz digit; the pointer stays there
    x->keyDown("Alt_L"); // SET: the panel sends its tuning at each change
    x->key("s");
    x->keyUp("Alt_L");
    for (int i = 0; i < 6; ++i)
        x->key("Left"); // the bar to the 10 MHz digit
    x->key("Up");
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return !FramesTaken().empty(); }, kBoundMs)) << LogTail();
    x->click(5); // one wheel notch toward the user raises
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return FramesTaken().size() >= 2; }, kBoundMs)) << LogTail();
    EXPECT_EQ(FramesTaken(), (std::vector<std::string>{"000507122", "000607122"})); // 17.050.00, 17.060.00 MHz
}

} // namespace
