// SPDX-License-Identifier: GPL-3.0-or-later
// Refusal tips under a real mouse (XTest on a private X server), with no
// window manager and under openbox: the tip SCAN shows when no range is chosen
// stands over none of the window's controls, and the next click on MSCAN
// starts the memory scan as if the tip were not there.
#include "MainWindowWithEditors.h"

#include "app/QTX57Main.h"
#include "core/PanelRefusals.h"
#include "tests/support/WaitUntil.h"
#include "tests/support/WindowManager.h"
#include "tests/support/XClient.h"
#include "widgets/TqvButton.h"

#include <QComboBox>
#include <QLabel>
#include <QScreen>
#include <QTest>

namespace {

using qtxtest::WaitUntil;

// The bound of every wait: a hang guard for a loaded machine, not a timing check.
constexpr int kBoundMs = 30000;

QPoint Centre(const QWidget *widget)
{
    return widget->mapToGlobal(widget->rect().center());
}

class RefusalTipOnXServer : public MainWindowWithEditors, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(x.isOpen()) << x.error().toStdString();
        if (GetParam()) {
#if defined(__SANITIZE_THREAD__)
            GTEST_SKIP() << "no window manager can be started from a process under ThreadSanitizer";
#endif
            QString error;
            ASSERT_TRUE(manager.start(qEnvironmentVariable("DISPLAY"), &error)) << error.toStdString();
        }
        folder.write("ScanList.def", "40m=070000001207200000\r\n");
        folder.write("MGroupList.def", "001:VOLMET\r\n");
        folder.write("MScanList.def", "Tokyo=08673000220011\r\nNaha=13282000220011\r\n");
        MakeForm();
        form->move(40, 40);
        form->show();
        // A window manager on a loaded machine may take longer than Qt's 5 s.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get(), 30000));
        // Where the server has the window is where Qt has it (a manager
        // reparents and may move it after the expose), with its frame known.
        ASSERT_TRUE(WaitUntil([&] {
            return x.geometry(form->winId()) == form->geometry()
                && (!GetParam() || form->frameGeometry().top() < form->geometry().top());
        }, kBoundMs)) << "server " << x.geometry(form->winId()).y() << ", Qt " << form->geometry().y();
        x.focus(form->winId());
        ASSERT_TRUE(WaitUntil([&] { return form->isActiveWindow(); }, kBoundMs));
    }

    void Click(const QWidget *widget)
    {
        x.moveTo(Centre(widget));
        x.click();
    }

    const QLabel *Tip() const { return form->findChild<QLabel *>(QStringLiteral("RefusalTip")); }

    // The controls of the window the shown tip covers, by name.
    QStringList Covered() const
    {
        QStringList covered;
        for (const QWidget *control : form->findChildren<QWidget *>()) {
            const QRect at(control->mapToGlobal(QPoint(0, 0)), control->size());
            const bool leaf = control->findChildren<QWidget *>().isEmpty();
            if (control != Tip() && control->isVisible() && (leaf || control->focusPolicy() != Qt::NoFocus)
                && at.intersects(Tip()->geometry()))
                covered.append(control->objectName());
        }
        return covered;
    }

    qtxtest::WindowManager manager; // ends after the client and the window
    qtxtest::XClient x{qEnvironmentVariable("DISPLAY")};
};

TEST_P(RefusalTipOnXServer, TheNextClickReachesTheControlAsIfTheTipWereNotThere)
{
    form->ScanList->setCurrentIndex(-1);
    form->MScanList->setCurrentIndex(0);
    Click(form->Scan_Button);
    ASSERT_TRUE(WaitUntil([&] { return Tip() && Tip()->isVisible(); }, kBoundMs));
    EXPECT_EQ(Tip()->text(), panelrefusal::NoRange);
    EXPECT_EQ(Covered().join(u','), QString()) << "tip at " << Tip()->x() << "," << Tip()->y();
    EXPECT_TRUE(Tip()->screen()->availableGeometry().contains(Tip()->geometry()));
    EXPECT_FALSE(form->Core().ScanPushed());

    Click(form->MScan_Button);
    ASSERT_TRUE(WaitUntil([&] { return form->Core().ScanRunning(); }, kBoundMs));
    EXPECT_TRUE(form->Core().MScanPushed());
    EXPECT_TRUE(form->MScan_Button->Push());
    EXPECT_FALSE(Tip()->isVisible());
    ASSERT_TRUE(x.error().isEmpty()) << x.error().toStdString();
}

// The tip DEL shows takes a real click on its undo button (a tip window
// under the manager too), and the deleted memory is back in its row.
TEST_P(RefusalTipOnXServer, TheUndoTipTakesARealClick)
{
    for (const QByteArray &line : {QByteArray("A=0705000020"), QByteArray("B=1420000011")})
        form->Core().AppendLine(TListId::Memories, line);
    form->MemList->setCurrentIndex(0);
    Click(form->DEL_Button);
    ASSERT_TRUE(WaitUntil([&] { return form->Core().Memories().count() == 1; }, kBoundMs));
    const auto *tip = form->findChild<QWidget *>(QStringLiteral("UndoTip"));
    ASSERT_TRUE(tip);
    ASSERT_TRUE(WaitUntil([&] { return tip->isVisible(); }, kBoundMs));
    const auto *undo = tip->findChild<QWidget *>(QStringLiteral("UndoButton"));
    ASSERT_TRUE(undo);
    Click(undo);
    ASSERT_TRUE(WaitUntil([&] { return form->Core().Memories().count() == 2; }, kBoundMs));
    EXPECT_EQ(form->Core().Memories().lines(), (QByteArrayList{"A=0705000020", "B=1420000011"}));
    EXPECT_TRUE(WaitUntil([&] { return !tip->isVisible(); }, kBoundMs));
}

INSTANTIATE_TEST_SUITE_P(RefusalTip, RefusalTipOnXServer, ::testing::Bool(),
                         [](const auto &info) { return info.param ? "UnderOpenbox" : "WithoutWindowManager"; });

} // namespace
