// SPDX-License-Identifier: GPL-3.0-or-later
// The remote page's window over a core, its server and its pairings: Apply
// starts and stops the server and keeps the settings in the core, an address
// that is not loopback is warned of, a port that cannot be had is said and
// leaves the page off, the code shows with its time, a paired browser can be
// revoked.
#include "ServersOnCore.h"
#include "app/CoreRigctlPanel.h"
#include "app/RemoteForm.h"
#include "core/PanelCore.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Each test sets the form's widgets, applies or clicks, and then checks both sides of the result:
// what the form shows and what the core or the servers hold. The fixture builds a new core,
// servers and form for every test, wired together by reference. Expectations are read straight
// after each call with no waiting, so the form has to bring its widgets up to date before that
// call returns.
class RemoteFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The form is given a reference to *on.servers, so an empty pointer has to stop here; a
        // fatal failure in SetUp keeps the test body from running.
        ASSERT_TRUE(on.servers);
        form = std::make_unique<TRemoteForm>(core, *on.servers);
    }
    bool Listening() const { return on.servers->IsListening(TServers::TServer::Remote); }

    // The order matters: each member is built from those above it, and destruction runs in
    // reverse, so the form goes before the servers and core it refers to.
    TPanelCore core;
    TCoreRigctlPanel tuning{core};
    ServersOnCore on{core, tuning};
    std::unique_ptr<TRemoteForm> form;
};

TEST_F(RemoteFormTest, ApplyOpensAndClosesThePageAndKeepsTheSettings)
{
    EXPECT_FALSE(form->EnabledBox->isChecked());
    EXPECT_EQ(form->AddressEdit->text(), QStringLiteral("127.0.0.1"));
    EXPECT_TRUE(form->WarningLabel->isHidden());

    QTcpServer probe; // a free port
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const quint16 port = probe.serverPort();
    // Apply has to bind this port itself, so the probe lets go of it first.
    probe.close();
    form->EnabledBox->setChecked(true);
    form->PortEdit->setValue(port);
    ASSERT_TRUE(form->ApplyClick());
    EXPECT_TRUE(Listening());
    EXPECT_TRUE(form->UrlLabel->text().contains(QStringLiteral("http://127.0.0.1:%1/").arg(port)));
    EXPECT_EQ(core.RemoteSettings(), (TRemoteSettings{true, "127.0.0.1", port}));

    form->EnabledBox->setChecked(false);
    ASSERT_TRUE(form->ApplyClick());
    EXPECT_FALSE(Listening());
    EXPECT_FALSE(core.RemoteSettings().Enabled);
}

TEST_F(RemoteFormTest, AnAddressBeyondLoopbackIsWarnedOf)
{
    const struct {
        const char *address;
        bool warned;
    } cases[] = {{"127.0.0.1", false}, {"localhost", false}, {"::1", false}, {"", false},
                 {"192.168.1.20", true}, {"0.0.0.0", true}, {"::", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.address);
        form->AddressEdit->setText(QString::fromLatin1(c.address));
        EXPECT_EQ(!form->WarningLabel->isHidden(), c.warned);
    }
}

TEST_F(RemoteFormTest, APortInUseIsSaidAndLeavesThePageOff)
{
    // Stays listening until the test ends, so the port is occupied for both attempts below.
    QTcpServer taken;
    ASSERT_TRUE(taken.listen(QHostAddress::LocalHost));
    form->EnabledBox->setChecked(true);
    form->PortEdit->setValue(taken.serverPort());
    EXPECT_FALSE(form->ApplyClick());
    EXPECT_FALSE(Listening());
    EXPECT_FALSE(form->EnabledBox->isChecked());
    EXPECT_FALSE(core.RemoteSettings().Enabled);
    EXPECT_TRUE(form->ProblemLabel->text().startsWith(QStringLiteral("リモート操作のページを開けません")));

    form->AddressEdit->setText(QStringLiteral("not an address"));
    // The failed Apply unticked the box, so it is ticked again. The port is still the taken one;
    // the address quoted in the message is what tells this failure from the first.
    form->EnabledBox->setChecked(true);
    EXPECT_FALSE(form->ApplyClick());
    EXPECT_TRUE(form->ProblemLabel->text().contains(QStringLiteral("not an address")));
}

TEST_F(RemoteFormTest, TheCodeShowsAndAPairedBrowserCanBeRevoked)
{
    EXPECT_EQ(form->CodeLabel->text(), QStringLiteral("------"));
    QTest::mouseClick(form->CodeButton, Qt::LeftButton);
    const std::optional<QString> code = on.servers->Code();
    ASSERT_TRUE(code);
    // The time left follows this prefix and depends on the clock, so only the fixed part is
    // compared.
    EXPECT_TRUE(form->CodeLabel->text().startsWith(*code + QStringLiteral("（あと")));

    const QByteArray token = on.servers->Pair(QStringLiteral("a"), code->toLatin1(), QStringLiteral("Phone"));
    EXPECT_EQ(form->CodeLabel->text(), QStringLiteral("------")); // used up
    ASSERT_EQ(form->PairedList->count(), 1);
    EXPECT_TRUE(form->PairedList->item(0)->text().endsWith(QStringLiteral("Phone")));
    form->PairedList->setCurrentRow(0);
    QTest::mouseClick(form->RevokeButton, Qt::LeftButton);
    EXPECT_EQ(form->PairedList->count(), 0);
    // An empty list is not enough: the servers themselves must refuse the token.
    EXPECT_FALSE(on.servers->Valid(token));
}

} // namespace
