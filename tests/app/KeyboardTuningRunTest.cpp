// Tuning from the keyboard in the real program on a real X server: a private
// Xvfb, real pointer and key events through XTest, and the receiver emulator
// on a pty, whose traffic log shows what reached the receiver.
#include "AppTestSupport.h"
#include "tests/support/XClient.h"
#include "tests/support/XvfbServer.h"
#include "tests/tools/SimRunner.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <csignal>
#include <string>
#include <vector>

namespace {

constexpr int kBoundMs = 30000;

// The centre of cell DSPn in the window: the cells keep their design places,
// DSP7 (10 MHz) on the left to DSP1 (10 Hz) on the right.
QPoint CellCentre(int cell)
{
    const int fromLeft = 7 - cell;
    return {47 + 46 * fromLeft + 22, 26 + 36};
}

QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class KeyboardTuningRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString bin = qEnvironmentVariable("QTX_TEST_BIN_DIR");
        ASSERT_FALSE(bin.isEmpty()) << "QTX_TEST_BIN_DIR is not set";
        QString error;
        ASSERT_TRUE(xvfb.start(&error)) << error.toStdString();
        ASSERT_TRUE(sim.start({"--frame", "000507022", "--log", log}, &error)) << error.toStdString(); // 7.050.00 CW
        ASSERT_TRUE(QFile::copy(bin + "/qtx57_controller", dir.filePath("qtx57_controller")));
        QFile serial(dir.filePath("Serial0.INI"));
        ASSERT_TRUE(serial.open(QIODevice::WriteOnly));
        serial.write("[SerialPort]\r\nPort=" + sim.path().toLocal8Bit()
                     + "\r\nBaudRate=9600\r\nByteSize=8\r\nParityBit=NONE\r\nStopBit=1\r\nFlowControl=NONE\r\n");
        serial.close();

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", xvfb.display());
        env.insert("QT_QPA_PLATFORM", "xcb");
        panel.setProcessEnvironment(env);
        panel.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        panel.start(dir.filePath("qtx57_controller"), {});
        ASSERT_TRUE(panel.waitForStarted());

        x = std::make_unique<qtxtest::XClient>(xvfb.display());
        ASSERT_TRUE(x->isOpen()) << x->error().toStdString();
        ASSERT_TRUE(qtxtest::WaitUntil([&] { return (window = x->findWindow("QTX57 CONTROLLER")) != 0; }, kBoundMs));
        x->focus(window); // as a window manager does for a new window
        // Polling: a typed frequency goes to the receiver at once.
        ASSERT_TRUE(qtxtest::WaitUntil([&] { return ReadFile(log).contains(" RX R"); }, kBoundMs));
    }
    void TearDown() override
    {
        if (panel.state() != QProcess::NotRunning) {
            ::kill(pid_t(panel.processId()), SIGTERM);
            panel.waitForFinished(kBoundMs);
        }
    }

    // Clicks the cell and leaves the pointer resting on it.
    void ClickCell(int cell)
    {
        x->moveTo(x->geometry(window).topLeft() + CellCentre(cell));
        x->click();
    }
    // The tuning frames the receiver took, from the "<ms> RX <bytes>" lines of
    // the log joined up (a frame may come in more than one chunk).
    std::vector<std::string> FramesTaken() const
    {
        QByteArray received;
        for (const QByteArray &line : ReadFile(log).split('\n')) {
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
        const QList<QByteArray> lines = ReadFile(log).trimmed().split('\n');
        return lines.mid(std::max<qsizetype>(0, lines.size() - 12)).join('\n').toStdString();
    }
    // Whether the receiver answered "R" with frame and the panel, having taken
    // that answer, polled again.
    bool Reported(const QByteArray &frame) const
    {
        const QByteArray text = ReadFile(log);
        const qsizetype answer = text.indexOf(" TX " + frame + "\\r");
        return answer >= 0 && text.indexOf(" RX R", answer) > answer;
    }

    QTemporaryDir dir;
    const QString log = dir.filePath("traffic.log");
    qtxtest::XvfbServer xvfb;
    SimRunner sim;
    QProcess panel;
    std::unique_ptr<qtxtest::XClient> x;
    qtxtest::XClient::WindowId window = 0;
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

    ::kill(pid_t(panel.processId()), SIGTERM);
    ASSERT_TRUE(panel.waitForFinished(kBoundMs));
    const QByteArray ini = ReadFile(dir.filePath("QTX57_controller.ini"));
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
