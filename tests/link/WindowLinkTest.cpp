// SPDX-License-Identifier: GPL-3.0-or-later
// The TRCV button of the main window over a real session bus: which clicks
// and which changes reach a recording sibling, and the panel's own name.
#include "LinkTestSupport.h"
#include "tests/app/AppTestSupport.h"

#include "app/QTX57Main.h"
#include "app/TransceiverLink.h"
#include "widgets/TqvButton.h"
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QTest>
#include <memory>

namespace {

class WindowLink : public ::testing::Test {
protected:
    void Open(int type)
    {
        folder.write("QTX57_controller.ini", "[QTX57]\r\nFREQUENCY=7050000\r\nMODE=2\r\n[TRCV]\r\nTYPE="
                                                 + QByteArray::number(type) + "\r\n");
        ASSERT_TRUE(sibling.start());
        form = std::make_unique<TQTX57MainForm>();
        form->SetProblemReporter([](const QString &, const QStringList &) {});
        form->Core().SetMode(2);
        ASSERT_TRUE(qtxtest::WaitUntil([&] { return form->Link()->Target() == sibling.name(); }));
    }
    // The frames that reached the sibling, once it holds count records.
    QByteArrayList Frames(qsizetype count)
    {
        qtxtest::WaitUntil([&] { return sibling.records.size() >= count; }, 3000);
        QCoreApplication::processEvents();
        QByteArrayList frames;
        for (const Record &r : sibling.records)
            frames.append(r.data);
        return frames;
    }

    QuietSerialFrame serial;
    TempProgramFolder folder;
    RecordingSibling sibling{QStringLiteral("TVQ4100MainForm")};
    std::unique_ptr<TQTX57MainForm> form;
};

const QByteArray kFrame("000507002\0", 10);    // 7 050 000 Hz CW 300 Hz
const QByteArray kReceived("058407020\0", 10); // the status line's tuning

TEST_F(WindowLink, TogglingTypeSendsOnClicksAndOnNewStatusLinesWhilePushed)
{
    Open(2);
    QTest::mouseClick(form->tune_button, Qt::LeftButton);
    EXPECT_TRUE(form->tune_button->Push());
    form->HandleReply("058407020\r");
    form->HandleReply("058407020\r"); // the same line: once
    QTest::mouseClick(form->tune_button, Qt::LeftButton);
    EXPECT_FALSE(form->tune_button->Push());
    form->HandleReply("051024121\r"); // released: nothing
    EXPECT_EQ(Frames(3), (QByteArrayList{kFrame, kReceived, kReceived}));
    EXPECT_EQ(sibling.records.first().dwData, 570u);
}

TEST_F(WindowLink, MomentaryTypeSendsOncePerClickOnly)
{
    Open(1);
    QTest::mouseClick(form->tune_button, Qt::LeftButton);
    EXPECT_FALSE(form->tune_button->Push());
    form->HandleReply("058407020\r");
    QTest::mouseClick(form->tune_button, Qt::LeftButton);
    EXPECT_EQ(Frames(2), (QByteArrayList{kFrame, kReceived}));
}

TEST_F(WindowLink, OwnNameAnswersZeroAndChangesNothing)
{
    Open(2);
    BusPeer peer;
    QDBusMessage call = QDBusMessage::createMethodCall(TrcvBus::WindowName("TQTX57MainForm"), "/",
                                                       TrcvBus::Interface, TrcvBus::Method);
    call << quint64(1) << quint32(570) << QByteArray("051024121\0", 10);
    // The panel answers from this thread's event loop: wait with it running.
    const QDBusPendingCall pending = peer.bus().asyncCall(call, 5000);
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return pending.isFinished(); }));
    const QDBusMessage reply = pending.reply();
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    EXPECT_EQ(reply.arguments().value(0).toUInt(), 0u);
    QCoreApplication::processEvents();
    EXPECT_EQ(form->Core().Frequency(), 7'050'000);
    EXPECT_TRUE(sibling.records.isEmpty());
}

} // namespace
