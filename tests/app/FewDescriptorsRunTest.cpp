// SPDX-License-Identifier: GPL-3.0-or-later
// The real program with few descriptors (a low RLIMIT_NOFILE) and more
// rigctld clients than it could hold: the server keeps the program's reserve
// free, so a new client is still served, the memory editor's file dialog
// opens and closes, and SIGTERM ends the program with status 0.
#include "LoopbackClient.h"
#include "PanelOnXServer.h"

#include <QFile>
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

#include <vector>

namespace {

constexpr rlim_t kLimit = 128;
constexpr int kClients = 300;

class FewDescriptors : public PanelOnXServer {
protected:
    void WriteProgramFiles() override
    {
        WriteProgramFile("QTX57_controller.ini", "[RIGCTLD]\r\nEnabled=1\r\nAddress=127.0.0.1\r\nPort="
                                                     + QByteArray::number(m_port) + "\r\n");
        WriteProgramFile("MemList.def", "K9=0705000020\r\n");
    }
    void InPanelProcess() const override
    {
        const rlimit low{kLimit, kLimit};
        ::setrlimit(RLIMIT_NOFILE, &low);
    }
    void TearDown() override
    {
        for (int fd : m_clients)
            ::close(fd);
        PanelOnXServer::TearDown();
    }

    // A frequency asked on a new connection; empty when none came.
    QByteArray AskFrequency() const { return qtxtest::AskLoopbackFrequency(m_port); }

    quint16 m_port = qtxtest::UnusedLoopbackPort();
    std::vector<int> m_clients;
};

TEST_F(FewDescriptors, ClientsLeaveTheProgramItsReserve)
{
    ASSERT_NE(m_port, 0);
    ASSERT_FALSE(AskFrequency().isEmpty()) << "the server does not answer";
    for (int i = 0; i < kClients; ++i) {
        const int fd = qtxtest::ConnectLoopback(m_port); // the kernel takes each, whether the program can or not
        ASSERT_GE(fd, 0) << i;
        m_clients.push_back(fd);
    }
    EXPECT_EQ(AskFrequency(), "7050000\n"); // the client quiet for longest made room

    x->moveTo(WindowOrigin() + QPoint(500, 60));
    x->click(3); // the context menu: its second item opens the memory editor
    x->key("Down");
    x->key("Down");
    x->key("Return");
    qtxtest::XClient::WindowId editor = 0;
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return (editor = x->findWindow("メモリー編集")) != 0; }, kBoundMs));
    x->moveTo(x->geometry(editor).topLeft() + QPoint(355, 330)); // 読み込み...
    x->click();
    qtxtest::XClient::WindowId dialog = 0;
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return (dialog = x->findWindow("メモリーの読み込み")) != 0; }, kBoundMs))
            << "no file dialog";
    x->focus(dialog); // as a window manager does for a new window
    x->key("Escape");
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return x->findWindow("メモリーの読み込み") == 0; }, kBoundMs));
    EXPECT_EQ(AskFrequency(), "7050000\n");

    SignalPanel(SIGTERM);
    ASSERT_TRUE(WaitForPanelEnd(10000));
    EXPECT_EQ(PanelExitCode(), 0);
}

} // namespace
