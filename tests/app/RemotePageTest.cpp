// SPDX-License-Identifier: GPL-3.0-or-later
// The remote page in a real browser: headless Chromium on a phone-sized
// touch screen, steered over its DevTools protocol, against the main window
// whose line talks to the receiver emulator over a real pty. Pairing, taps
// that tune the receiver, the receiver's changes on the page, what the panel
// refuses, a revoked token, a foreign Origin.
#include "AppTestSupport.h"
#include "PtyReceiver.h"
#include "app/QTX57Main.h"
#include "core/FrequencyDisplay.h"
#include "core/Protocol.h"
#include "servers/Servers.h"
#include "tests/support/Chromium.h"
#include "widgets/TqvButton.h"

#include <QJsonArray>
#include <QTcpServer>
#include <QTcpSocket>
#include <memory>

namespace {

using qtxtest::TChromium;

class RemotePage : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        browser = std::make_unique<TChromium>();
        if (!browser->Start())
            startError = browser->Error();
    }
    static void TearDownTestSuite() { browser.reset(); }

    void SetUp() override
    {
        ASSERT_TRUE(startError.isEmpty()) << startError.toStdString();
        folder.write("Serial0.INI", "[SerialPort]\r\nPort=" + receiver.Path().toLocal8Bit()
                                        + "\r\nBaudRate=9600\r\nByteSize=8\r\nParityBit=NONE\r\nStopBit=1\r\n"
                                          "FlowControl=NONE\r\n");
        folder.write("QTX57_controller.ini", "[REMOTE]\r\nEnabled=1\r\nAddress=127.0.0.1\r\nPort=0\r\n");
        folder.write("MemList.def", "A=0705000020\r\nB=0951000032\r\n");
        // Broadcasts on the air all day, so any clock finds them.
        folder.write("sked-b26.csv", "kHz:75;Time(UTC):93;Days:59;ITU:49;Station:201;Lng:49;Target:62;Remarks:135;"
                                     "P:35;Start:60;Stop:60;\n"
                                     "9750;0000-2400;;J;NHK World Radio Japan;J;EAs;;1;;\n"
                                     "6055;0000-2400;;J;Radio Nikkei 1;J;J;;1;;\n");
        form = std::make_unique<TQTX57MainForm>();
        form->SetProblemReporter([](const QString &, const QStringList &) {});
        serial.Watch(*form);
        form->FormShow();
        ASSERT_TRUE(form->Servers() && form->Servers()->IsListening(TServers::TServer::Remote));
        url = form->Servers()->Url();
        ASSERT_TRUE(qtxtest::WaitUntil([&] { return form->Core().Status() == panelstatus::Connected; }));
        page = browser->NewPage(390, 844, true);
        ASSERT_FALSE(page.isEmpty()) << browser->Error().toStdString();
    }
    void TearDown() override
    {
        if (!page.isEmpty())
            browser->Call(QStringLiteral("Page.close"), {}, page);
        if (form)
            form->close();
        form.reset();
    }

    QJsonValue Js(const QString &expression) { return browser->Evaluate(page, expression); }
    bool WaitFor(const QString &expression) { return browser->WaitFor(page, expression); }
    bool Tap(const QString &selector) { return browser->Tap(page, selector); }
    // The seven digits as the page shows them, 10 MHz first.
    QString Digits()
    {
        return Js(QStringLiteral("[7,6,5,4,3,2,1].map(n => document.getElementById('digit' + n).textContent).join('')"))
            .toString();
    }
    bool WaitForDigits(const QString &digits)
    {
        return qtxtest::WaitUntil([&] { return Digits() == digits; });
    }
    void TypeCode(const QString &code)
    {
        Js(QStringLiteral("document.getElementById('code').value = %1").arg(TChromium::Quote(code)));
        ASSERT_TRUE(Tap(QStringLiteral("#pair")));
    }
    // Opens the page and pairs with the code the panel shows.
    void Pair()
    {
        ASSERT_TRUE(browser->Navigate(page, url)) << browser->Error().toStdString();
        ASSERT_TRUE(WaitFor(QStringLiteral("document.getElementById('code')")));
        TypeCode(form->Servers()->NewCode());
        ASSERT_TRUE(WaitFor(QStringLiteral("document.getElementById('status').textContent.includes('接続しました')")));
    }

    static inline std::unique_ptr<TChromium> browser;
    static inline QString startError;
    TempProgramFolder folder;
    QuietSerialFrame serial;
    PtyReceiver receiver;
    std::unique_ptr<TQTX57MainForm> form;
    QString url;
    QString page;
};

TEST_F(RemotePage, AWrongCodeIsRefusedAndTheRightOneGivesAStrictHttpOnlyCookie)
{
    ASSERT_TRUE(browser->Navigate(page, url));
    // Without a token: the pairing form, nothing of the panel.
    EXPECT_TRUE(Js(QStringLiteral("!document.getElementById('digits') && !!document.getElementById('code')")).toBool());
    EXPECT_FALSE(Js(QStringLiteral("document.body.innerText")).toString().contains(QStringLiteral("7050")));

    const QString code = form->Servers()->NewCode();
    TypeCode(code == QLatin1String("000000") ? QStringLiteral("000001") : QStringLiteral("000000"));
    ASSERT_TRUE(WaitFor(QStringLiteral("document.getElementById('message').textContent.includes('コードが違います')")));
    TypeCode(code);
    ASSERT_TRUE(WaitFor(QStringLiteral("document.getElementById('digits')")));
    const auto cookies = browser->Call(QStringLiteral("Network.getCookies"), {}, page);
    ASSERT_TRUE(cookies);
    const QJsonArray list = cookies->value(QStringLiteral("cookies")).toArray();
    ASSERT_EQ(list.size(), 1);
    EXPECT_TRUE(list[0][QStringLiteral("httpOnly")].toBool());
    EXPECT_EQ(list[0][QStringLiteral("sameSite")].toString(), QStringLiteral("Strict"));
    // The script cannot read it.
    EXPECT_EQ(Js(QStringLiteral("document.cookie")).toString(), QString());
    EXPECT_EQ(form->Servers()->Paired().size(), 1);
}

TEST_F(RemotePage, TapsTuneTheReceiverAndTheReceiverShowsOnThePage)
{
    ASSERT_NO_FATAL_FAILURE(Pair());
    ASSERT_TRUE(WaitForDigits(QStringLiteral(" 705000")));
    EXPECT_TRUE(WaitFor(QStringLiteral("document.getElementById('mode-0').getAttribute('aria-pressed') === 'true'")));

    // Tap the 1 kHz digit, then up: the receiver is tuned one kHz higher.
    ASSERT_TRUE(Tap(QStringLiteral("#digit3")));
    ASSERT_TRUE(Tap(QStringLiteral("#up")));
    const QByteArray raised = *MakeFrame({7'051'000, 0, 2});
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return receiver.emulator.frame() == raised; }))
        << receiver.emulator.frame().constData();
    EXPECT_TRUE(WaitForDigits(QStringLiteral(" 705100")));
    // Quick taps each step, from what the page shows.
    ASSERT_TRUE(Tap(QStringLiteral("#up")));
    ASSERT_TRUE(Tap(QStringLiteral("#up")));
    const QByteArray twice = *MakeFrame({7'053'000, 0, 2});
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return receiver.emulator.frame() == twice; }))
        << receiver.emulator.frame().constData();
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return form->Core().Frequency() == 7'053'000; }));

    // A mode button is a tuning request too.
    ASSERT_TRUE(Tap(QStringLiteral("#mode-3")));
    const QByteArray dsb = *MakeFrame({7'053'000, 3, 2});
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return receiver.emulator.frame() == dsb; })) << receiver.emulator.frame().constData() << " " << dsb.constData();

    // The receiver's own knob: the panel polls it, the page follows.
    receiver.emulator.setFrame(*MakeFrame({9'560'000, 3, 3}));
    ASSERT_TRUE(WaitForDigits(QStringLiteral(" 956000")));
    EXPECT_TRUE(WaitFor(QStringLiteral("document.getElementById('bandwidth-3').getAttribute('aria-pressed') === 'true'")));

    // A memory from the page's list.
    ASSERT_TRUE(Tap(QStringLiteral("#memories li[data-row='1']")));
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return receiver.emulator.frame() == *SettingToFrame("0951000032"); }));

    // SET from the page is the panel's SET.
    ASSERT_TRUE(Tap(QStringLiteral("#set")));
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return form->Core().InSetMode(); }));
    EXPECT_TRUE(form->SETButton->Push());

    // In SET mode a swipe up over the 100 kHz digit, one step for each 30
    // pixels, then one down.
    ASSERT_TRUE(browser->Swipe(page, QStringLiteral("#digit5"), 75));
    const QByteArray swiped = *MakeFrame({9'710'000, 2, 3});
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return receiver.emulator.frame() == swiped; }))
        << receiver.emulator.frame().constData();
    EXPECT_TRUE(WaitForDigits(QStringLiteral(" 971000")));
    ASSERT_TRUE(browser->Swipe(page, QStringLiteral("#digit5"), -35));
    const QByteArray back = *MakeFrame({9'610'000, 2, 3});
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return receiver.emulator.frame() == back; }));
}

TEST_F(RemotePage, TheScheduleOnTheAirIsListedAndATapTunesToIt)
{
    ASSERT_NO_FATAL_FAILURE(Pair());
    ASSERT_TRUE(WaitFor(QStringLiteral("document.querySelectorAll('#onair li[data-row]').length === 2")));
    ASSERT_TRUE(Tap(QStringLiteral("#onair li[data-row]:first-child")));
    const QString tapped = Js(QStringLiteral("document.querySelector('#onair li[data-row]').textContent")).toString();
    const int32_t wanted = tapped.startsWith(QLatin1String("6055")) ? 6'055'000 : 9'750'000;
    ASSERT_TRUE(qtxtest::WaitUntil([&] {
        PanelTuning tuned;
        return ApplyFrame(receiver.emulator.frame(), tuned) && tuned.Frequency == wanted;
    })) << receiver.emulator.frame().constData() << " " << tapped.toStdString();
    EXPECT_TRUE(WaitForDigits(QString::fromLatin1(freqdisplay::CellTexts(wanted))));
}

TEST_F(RemotePage, WhatThePanelRefusesThePageSays)
{
    ASSERT_NO_FATAL_FAILURE(Pair());
    // No memory-scan group: MSCAN is refused with the panel's words.
    ASSERT_TRUE(Tap(QStringLiteral("#mscan")));
    ASSERT_TRUE(WaitFor(QStringLiteral("!document.getElementById('refusal').hidden")));
    EXPECT_EQ(Js(QStringLiteral("document.getElementById('refusal').textContent")).toString(),
              QStringLiteral("メモリースキャンのグループが選ばれていません"));
    EXPECT_FALSE(form->Core().MScanPushed());

    // The line gone: a tap tunes nothing, and the page says why.
    form->Core().ConnectClick(false);
    const QByteArray before = receiver.emulator.frame();
    ASSERT_TRUE(Tap(QStringLiteral("#up")));
    ASSERT_TRUE(WaitFor(QStringLiteral("document.getElementById('refusal').textContent.includes('接続していません')")));
    EXPECT_EQ(receiver.emulator.frame(), before);
}

TEST_F(RemotePage, ARevokedBrowserFallsBackToThePairingForm)
{
    ASSERT_NO_FATAL_FAILURE(Pair());
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return form->Servers()->PageCount() == 1; }));
    form->Servers()->RevokeAll();
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return form->Servers()->PageCount() == 0; }));
    // The page reloads itself and gets the form again.
    ASSERT_TRUE(WaitFor(QStringLiteral("document.getElementById('code')")));
    EXPECT_TRUE(Js(QStringLiteral("!document.getElementById('digits')")).toBool());
}

TEST_F(RemotePage, APageOfAnotherOriginGetsNoSocket)
{
    ASSERT_NO_FATAL_FAILURE(Pair());
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return form->Servers()->PageCount() == 1; }));
    // A page of the same host on another port: another origin, though the
    // browser sends it the cookie (cookies know no ports).
    QTcpServer other;
    ASSERT_TRUE(other.listen(QHostAddress::LocalHost));
    QObject::connect(&other, &QTcpServer::newConnection, [&other] {
        QTcpSocket *socket = other.nextPendingConnection();
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] {
            const QByteArray body = "<!DOCTYPE html><title>other</title>";
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\nContent-Length: "
                          + QByteArray::number(body.size()) + "\r\n\r\n" + body);
            socket->disconnectFromHost();
        });
    });
    ASSERT_TRUE(browser->Navigate(page, QStringLiteral("http://127.0.0.1:%1/").arg(other.serverPort())));
    const QString target = QString(url).replace(QStringLiteral("http://"), QStringLiteral("ws://")) + QStringLiteral("ws");
    const QJsonValue outcome = Js(QStringLiteral("new Promise(done => { const s = new WebSocket(%1);"
                                                 " s.onopen = () => done('open'); s.onclose = () => done('refused');"
                                                 " s.onerror = () => done('refused'); })")
                                      .arg(TChromium::Quote(target)));
    EXPECT_EQ(outcome.toString(), QStringLiteral("refused"));
    EXPECT_EQ(form->Servers()->PageCount(), 0);
}

} // namespace
