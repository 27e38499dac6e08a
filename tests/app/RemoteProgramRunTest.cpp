// SPDX-License-Identifier: GPL-3.0-or-later
// The real program, run from a copy in a temporary folder with its remote
// page on and one browser already paired (the token file holds the hash of
// the token the browser's cookie carries): a tap in headless Chromium tunes
// the emulator on the pty, and a cookie of another token opens nothing.
#include "AppTestSupport.h"
#include "PtyReceiver.h"
#include "core/Protocol.h"
#include "tests/support/Chromium.h"
#include "tests/support/ProgramCopy.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QProcess>
#include <QTcpServer>
#include <csignal>

namespace {

using qtxtest::TChromium;

// Prepares a folder with the program's copy, its settings and a token file, starts the program as
// a child process and waits until it polls the receiver. The browser then visits the page twice,
// first with a wrong cookie and then with the right one, and its tap is checked at the emulator's
// end. As the program is another process, the test can steer it only through files, the page and
// the pty, and sees its state only there.
TEST(RemoteProgramRun, APairedBrowserTunesTheRealProgramsReceiver)
{
    const QString bin = qEnvironmentVariable("QTX_TEST_BIN_DIR");
    // With the variable unset the path becomes "/qtx57_controller", and the test normally stops
    // here.
    ASSERT_TRUE(QFile::exists(bin + "/qtx57_controller")) << bin.toStdString();
    QTemporaryDir dir;
    const QString copy = dir.filePath("qtx57_controller");
    ASSERT_TRUE(qtxtest::CopyProgram(bin, dir.path()));
    PtyReceiver receiver;
    QTcpServer probe; // a port free a moment ago
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const quint16 port = probe.serverPort();
    probe.close();
    const QByteArray token = "a-token-the-browser-was-given-when-it-paired-0001";
    // The QFile closes when the lambda returns, so each file is written out in full before the
    // program starts.
    const auto write = [&](const QString &name, const QByteArray &bytes) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    write("Serial0.INI", "[SerialPort]\r\nPort=" + receiver.Path().toLocal8Bit()
                             + "\r\nBaudRate=9600\r\nByteSize=8\r\nParityBit=NONE\r\nStopBit=1\r\nFlowControl=NONE\r\n");
    // The port is fixed beforehand because the test cannot ask a separate process which one it was
    // given, as it could with Port=0 inside one process.
    write("QTX57_controller.ini",
          "[REMOTE]\r\nEnabled=1\r\nAddress=127.0.0.1\r\nPort=" + QByteArray::number(port) + "\r\n");
    write("RemoteTokens.txt", QCryptographicHash::hash(token, QCryptographicHash::Sha256).toHex() + "\t2027-01-01T00:00:00Z\tphone\n");

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Lets the program's windows open without a display.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(copy, {});
    ASSERT_TRUE(child.waitForStarted());
    // Runs on early returns from a failed ASSERT too. Declared after child, receiver and dir, it
    // ends the program before any of them is destroyed. SIGTERM comes first, and kill only if 30
    // seconds pass.
    const auto end = qScopeGuard([&] {
        ::kill(pid_t(child.processId()), SIGTERM);
        if (!child.waitForFinished(30000)) {
            child.kill();
            child.waitForFinished();
        }
    });
    // Two requests show that the program has opened the line and keeps polling before the browser
    // comes in.
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return receiver.received.count('R') >= 2; }, 30000));

    TChromium browser;
    ASSERT_TRUE(browser.Start()) << browser.Error().toStdString();
    const QString page = browser.NewPage(390, 844, true);
    ASSERT_FALSE(page.isEmpty());
    const QString url = QStringLiteral("http://127.0.0.1:%1/").arg(port);
    const auto setCookie = [&](const QByteArray &value) {
        return browser.Call(QStringLiteral("Network.setCookie"),
                            {{QStringLiteral("name"), QStringLiteral("qtx_token")},
                             {QStringLiteral("value"), QString::fromLatin1(value)},
                             {QStringLiteral("url"), url},
                             {QStringLiteral("httpOnly"), true},
                             {QStringLiteral("sameSite"), QStringLiteral("Strict")}},
                            page)
            .has_value();
    };
    // One more character gives another SHA-256 hash, which matches no line of the token file, so
    // the pairing form is served.
    ASSERT_TRUE(setCookie(token + "x"));
    ASSERT_TRUE(browser.Navigate(page, url));
    EXPECT_TRUE(browser.Evaluate(page, QStringLiteral("!!document.getElementById('code')")).toBool());

    // The same name and url replace the wrong cookie, and the new one goes out with the next page
    // load.
    ASSERT_TRUE(setCookie(token));
    ASSERT_TRUE(browser.Navigate(page, url));
    // digit6 is the 1 MHz place, so a 7 there means the receiver's 7 050 000 Hz has reached the
    // page; a tap before that would have no frequency to step from.
    ASSERT_TRUE(browser.WaitFor(page, QStringLiteral("document.getElementById('digit6').textContent === '7'")));
    ASSERT_TRUE(browser.Tap(page, QStringLiteral("#digit4")));
    ASSERT_TRUE(browser.Tap(page, QStringLiteral("#up")));
    // digit4 is the 10 kHz place: 7 050 000 + 10 000 = 7 060 000 Hz, with mode 0 and bandwidth 2
    // left as they were.
    const QByteArray wanted = *MakeFrame({7'060'000, 0, 2});
    EXPECT_TRUE(qtxtest::WaitUntil([&] { return receiver.emulator.frame() == wanted; }))
        << receiver.emulator.frame().constData();
}

} // namespace
