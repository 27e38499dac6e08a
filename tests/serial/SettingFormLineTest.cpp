// The settings window against a real pty: the receiver emulator, and a bare
// pty the test writes to, reaching the line handler through the component.
#include "tests/serial/SerialFrameFixture.h"
#include "tests/support/PtyPair.h"
#include "tests/tools/SimRunner.h"

#include "serial/Setting.h"

#include <unistd.h>

#include <vector>

namespace {

// Opens a settings form on a pty path and checks which received bytes come out of its line handler
// as lines. openForm has to run first, because it creates the form and installs the handler that
// appends to lines. After that the tests either send commands through the form or write to the pty
// master, and waitForLines watches the result. Its count runs from the start of the test, so the
// expected number grows with each exchange.
class SettingFormLineTest : public SerialFrameTest {
protected:
    void openForm(const QString &port)
    {
        // Written before the form is constructed, so the port name is in place whenever the form
        // reads it.
        writeFile("Serial1.INI", settingsText(QFile::encodeName(port)));
        form = std::make_unique<TSettingForm>();
        form->SetLineHandler([this](const QByteArray &line) { lines.push_back(line); });
        ASSERT_TRUE(form->TSetSerialFrame1->OpenPort()) << messages.join('\n').toStdString();
    }

    bool send(const QByteArray &text) { return form->TSetSerialFrame1->CommX1->SendText(text); }
    bool waitForLines(size_t count)
    {
        return qtxtest::WaitUntil([&] { return lines.size() >= count; });
    }

    std::unique_ptr<TSettingForm> form;
    std::vector<QByteArray> lines;
};

TEST_F(SettingFormLineTest, HandshakeAndStatusFromTheEmulator)
{
    SimRunner sim;
    QString error;
    ASSERT_TRUE(sim.start({"--frame", "051024121"}, &error)) << error.toStdString();
    openForm(sim.path());

    ASSERT_TRUE(send("Q"));
    ASSERT_TRUE(waitForLines(1));
    // This answer counts as a line although it has no CR, unlike the status lines below.
    EXPECT_EQ(lines[0], "C");

    ASSERT_TRUE(send("R"));
    ASSERT_TRUE(waitForLines(2));
    EXPECT_EQ(lines[1], "051024121\r");

    // Tune and ask in one send, as a memory recall does.
    ASSERT_TRUE(send("005253012\rR"));
    ASSERT_TRUE(waitForLines(3));
    EXPECT_EQ(lines[2], "005253012\r");
    // Nothing may stay buffered after the CR, or it would be glued to the front of the next
    // answer.
    EXPECT_TRUE(form->PendingLine().isEmpty());

    // Disconnect and connect again: the emulator keeps serving the line.
    form->TSetSerialFrame1->ClosePort();
    EXPECT_FALSE(form->TSetSerialFrame1->PortOpen());
    ASSERT_TRUE(form->TSetSerialFrame1->OpenPort()) << messages.join('\n').toStdString();
    ASSERT_TRUE(send("R"));
    ASSERT_TRUE(waitForLines(4));
    EXPECT_EQ(lines[3], "005253012\r");
    // Exactly four: reopening the port must not deliver an earlier line again.
    EXPECT_EQ(lines.size(), 4u);
    // The form goes first, while the emulator still serves the other end.
    form.reset();
    EXPECT_EQ(sim.stop(), 0);
}

TEST_F(SettingFormLineTest, LineSplitOverSeveralReceipts)
{
    qtxtest::PtyPair pty;
    ASSERT_TRUE(pty.IsOpen()) << pty.Error().toStdString();
    const int master = pty.Master();
    const QString slavePath = pty.Path();
    openForm(slavePath);

    ASSERT_EQ(write(master, "0584", 4), 4);
    // Waiting here makes the split real: without it both pieces could arrive in one receipt.
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return form->PendingLine() == "0584"; })) << form->PendingLine().constData();
    EXPECT_TRUE(lines.empty());
    ASSERT_EQ(write(master, "07020", 5), 5);
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return form->PendingLine() == "058407020"; }));
    ASSERT_EQ(write(master, "\r", 1), 1);
    ASSERT_TRUE(waitForLines(1));
    EXPECT_EQ(lines[0], "058407020\r");

    // Garbage without CR is dropped once it passes 20 characters.
    const QByteArray garbage(25, '\x7f');
    ASSERT_EQ(write(master, garbage.constData(), garbage.size()), garbage.size());
    // The buffer is emptied at the 21st character, so 25 leave 25 - 21 = 4, which wait for a CR
    // like any other partial line.
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return form->PendingLine().size() == 4; }));
    ASSERT_EQ(write(master, "\r", 1), 1);
    ASSERT_TRUE(waitForLines(2));
    EXPECT_EQ(lines[1], QByteArray(4, '\x7f') + "\r");

    form.reset();
}

} // namespace
