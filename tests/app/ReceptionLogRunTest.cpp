// SPDX-License-Identifier: GPL-3.0-or-later
// The reception log in the real program on a real X server: Ctrl+L on the
// panel opens the entry window filled from the receiver's tuning, the
// listener types a SINPO and Enter saves it; a kill -9 right after the save
// loses nothing, and the next start reads the entry back from the file.
#include "PanelOnXServer.h"

#include "log/ReceptionLog.h"

#include <csignal>

namespace {

class ReceptionLogRun : public PanelOnXServer {
protected:
    QStringList SimArguments() const override { return {"--frame", "000579033"}; } // 9.750.00 DSB 6 kHz

    QList<TLogEntry> EntriesInTheFile() const
    {
        TReceptionLog log;
        return log.Open(ProgramFile(TReceptionLog::kFileName)) ? log.Entries() : QList<TLogEntry>();
    }
};

TEST_F(ReceptionLogRun, AnEntrySavedWithTheKeysIsThereAfterAKill)
{
    // The panel has shown the receiver's tuning before the entry takes it.
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return LogText().contains(" TX 000579033"); }, kBoundMs));
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return LogText().count(" RX R") >= 3; }, kBoundMs));
    x->keyDown("Control_L");
    x->key("l");
    x->keyUp("Control_L");
    qtxtest::XClient::WindowId entryWindow = 0;
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return (entryWindow = x->findWindow(QStringLiteral("受信ログに記録"))) != 0; },
                                   kBoundMs))
        << "no entry window";
    x->focus(entryWindow);
    x->type("45444"); // the report field has the focus
    x->key("Return");
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return !EntriesInTheFile().isEmpty(); }, kBoundMs)) << "nothing saved";

    SignalPanel(SIGKILL);
    ASSERT_TRUE(WaitForPanelEnd(kBoundMs));
    const QList<TLogEntry> entries = EntriesInTheFile();
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].Hertz, 9750000);
    EXPECT_EQ(entries[0].Mode, 3);
    EXPECT_EQ(entries[0].Bandwidth, 3);
    EXPECT_EQ(entries[0].Report, "45444");
    EXPECT_EQ(entries[0].HeardUtc.timeSpec(), Qt::UTC);
}

} // namespace
