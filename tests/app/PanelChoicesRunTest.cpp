// The user's changes of the boxes reach the core in the real program on a
// real X server: the wheel over the scan box and the spin box, keys typed
// into the memory box; the SCAN button scans the range the user chose, and
// the settings file written at close holds what the user set.
#include "AppTestSupport.h"
#include "tests/support/XClient.h"
#include "tests/support/XvfbServer.h"
#include "tests/tools/SimRunner.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <csignal>

namespace {

constexpr int kBoundMs = 30000;

QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

TEST(PanelChoicesRun, BoxesTheUserChangesAreWhatThePanelScansAndSaves)
{
    const QString bin = qEnvironmentVariable("QTX_TEST_BIN_DIR");
    ASSERT_FALSE(bin.isEmpty()) << "QTX_TEST_BIN_DIR is not set";
    QTemporaryDir dir;
    const QString log = dir.filePath("traffic.log");
    qtxtest::XvfbServer xvfb;
    SimRunner sim;
    QString error;
    ASSERT_TRUE(xvfb.start(&error)) << error.toStdString();
    ASSERT_TRUE(sim.start({"--frame", "000507022", "--log", log}, &error)) << error.toStdString();
    ASSERT_TRUE(QFile::copy(bin + "/qtx57_controller", dir.filePath("qtx57_controller")));
    WriteFile(dir.filePath("Serial0.INI"), "[SerialPort]\r\nPort=" + sim.path().toLocal8Bit()
                                               + "\r\nBaudRate=9600\r\nByteSize=8\r\nParityBit=NONE\r\n"
                                                 "StopBit=1\r\nFlowControl=NONE\r\n");
    WriteFile(dir.filePath("QTX57_controller.ini"), "[QTX57]\r\nSCAN PERIOD=2\r\nMEMORY=001\r\nSCAN=40m\r\n");
    WriteFile(dir.filePath("ScanList.def"), "40m=070000001207002000\r\n20m=140000001214002000\r\n");
    WriteFile(dir.filePath("MemList.def"), "001=1420000012\r\n");

    QProcess panel;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", xvfb.display());
    env.insert("QT_QPA_PLATFORM", "xcb");
    panel.setProcessEnvironment(env);
    panel.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    panel.start(dir.filePath("qtx57_controller"), {});
    ASSERT_TRUE(panel.waitForStarted());
    const auto stop = qScopeGuard([&] {
        if (panel.state() != QProcess::NotRunning) {
            ::kill(pid_t(panel.processId()), SIGTERM);
            panel.waitForFinished(kBoundMs);
        }
    });

    qtxtest::XClient x(xvfb.display());
    ASSERT_TRUE(x.isOpen()) << x.error().toStdString();
    qtxtest::XClient::WindowId window = 0;
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return (window = x.findWindow("QTX57 CONTROLLER")) != 0; }, kBoundMs));
    x.focus(window);
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return ReadFile(log).contains(" RX R"); }, kBoundMs));
    const QPoint origin = x.geometry(window).topLeft();

    x.moveTo(origin + QPoint(574 + 68, 11 + 14)); // the scan box: one notch down to "20m"
    x.click(5);
    x.moveTo(origin + QPoint(716 + 15, 77 + 11)); // the spin box: one notch up to 3
    x.click(4);
    x.moveTo(origin + QPoint(69 + 60, 121 + 14)); // the memory box's field
    x.click();
    x.key("End");
    for (int i = 0; i < 3; ++i)
        x.key("BackSpace");
    x.type("kobe");
    x.moveTo(origin + QPoint(716 + 32, 13 + 13)); // SCAN
    x.click();

    // The first step is the start of 20m: 14.000.00 MHz USB 3 kHz.
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return ReadFile(log).contains(" RX 000004112\\rR"); }, kBoundMs))
            << ReadFile(log).right(600).constData();
    EXPECT_FALSE(ReadFile(log).contains(" RX 000007012")); // never a step of 40m

    ::kill(pid_t(panel.processId()), SIGTERM);
    ASSERT_TRUE(panel.waitForFinished(kBoundMs));
    const QByteArray ini = ReadFile(dir.filePath("QTX57_controller.ini"));
    EXPECT_TRUE(ini.contains("SCAN PERIOD=3\r\nMEMORY=kobe\r\nSCAN=20m\r\n")) << ini.constData();
}

} // namespace
