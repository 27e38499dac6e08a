// SPDX-License-Identifier: GPL-3.0-or-later
// SIGTERM while the real program waits in a modal box (a question the user
// has not answered, the box of a save that failed at a menu quit): the box
// is answered as its Cancel would be, what can be saved is saved, and the
// program ends with status 0 within 10 s.
#include "PanelOnXServer.h"

#include <QFile>
#include <csignal>
#include <sys/stat.h>

namespace {

constexpr int kEndMs = 10000; // what a service manager waits before SIGKILL

class SignalDuringBox : public PanelOnXServer {
protected:
    void WriteProgramFiles() override
    {
        WriteProgramFile("QTX57_controller.ini", "[QTX57]\r\nMEMORY=K9\r\n");
        WriteProgramFile("MemList.def", "K9=0705000020\r\n");
    }

    // The panel's own windows and its boxes: the box is the second one.
    bool BoxOpen() const { return x->countWindows("qtx57_controller") >= 2; }
};

TEST_F(SignalDuringBox, UnansweredQuestionEndsWithStatusZero)
{
    x->moveTo(WindowOrigin() + QPoint(260 + 22, 123 + 13)); // MW over the existing K9
    x->click();
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return BoxOpen(); }, kBoundMs)) << "no question came";

    SignalPanel(SIGTERM);
    ASSERT_TRUE(WaitForPanelEnd(kEndMs)) << "SIGTERM left the panel in its box";
    EXPECT_EQ(PanelExitCode(), 0);
    EXPECT_EQ(ReadProgramFile("MemList.def"), "K9=0705000020\r\n"); // the question was not answered yes
    EXPECT_TRUE(ReadProgramFile("QTX57_controller.ini").contains("MEMORY=K9"));
}

TEST_F(SignalDuringBox, BoxOfAFailedSaveAtAMenuQuitEndsWithStatusZero)
{
    ASSERT_EQ(::chmod(QFile::encodeName(ProgramFile("MemList.def")).constData(), 0444), 0);
    x->moveTo(WindowOrigin() + QPoint(500, 60));
    x->click(3); // the context menu
    x->key("Up"); // the two server switches at the bottom, then quit above them
    x->key("Up");
    x->key("Up");
    x->key("Return");
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return x->findWindow("次のファイルを保存できませんでした") != 0; }, kBoundMs))
            << "no box of the failed save";

    SignalPanel(SIGTERM);
    ASSERT_TRUE(WaitForPanelEnd(kEndMs)) << "SIGTERM left the panel in its box";
    EXPECT_EQ(PanelExitCode(), 0);
    EXPECT_EQ(ReadProgramFile("MemList.def"), "K9=0705000020\r\n");
}

} // namespace
