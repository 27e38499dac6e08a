// SPDX-License-Identifier: GPL-3.0-or-later
// The panel's toggle buttons under a real mouse (XTest on a private X server):
// after two or three quick presses, at any spacing within the double-click
// time, the panel is in the state the button shows.
#include "MainWindowWithEditors.h"

#include "app/QTX57Main.h"
#include "tests/support/WaitUntil.h"
#include "tests/support/XClient.h"
#include "widgets/TqvButton.h"

#include <QApplication>
#include <QComboBox>
#include <QSignalSpy>
#include <QTest>

namespace {

using qtxtest::WaitUntil;

struct Presses {
    const char *name;
    const char *button; // SET or SCAN
    int count;
    int spacingMs;
};

void PrintTo(const Presses &p, std::ostream *out)
{
    *out << p.name;
}

class ToggleButtonsOnXServer : public MainWindowWithEditors, public ::testing::WithParamInterface<Presses> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(x.isOpen()) << x.error().toStdString();
        ASSERT_LT(GetParam().spacingMs, QApplication::doubleClickInterval());
        folder.write("ScanList.def", "40m=070000001207200000\r\n");
        MakeForm();
        form->move(20, 20);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        x.focus(form->winId());
        ASSERT_TRUE(WaitUntil([&] { return form->isActiveWindow(); }));
        form->ScanList->setCurrentIndex(0);
    }

    TqvButton *Button() const { return qstrcmp(GetParam().button, "SET") == 0 ? form->SETButton : form->Scan_Button; }
    bool CoreState() const
    {
        return qstrcmp(GetParam().button, "SET") == 0 ? form->Core().InSetMode() : form->Core().ScanPushed();
    }

    qtxtest::XClient x{qEnvironmentVariable("DISPLAY")};
};

// Each press held 15 ms as a finger does, the spacing kept by the X server;
// the release of the last one is the last event, so once the button has seen
// it every press has been taken.
TEST_P(ToggleButtonsOnXServer, PanelFollowsWhatTheButtonShows)
{
    TqvButton *button = Button();
    QSignalSpy clicks(button, &TqvButton::OnClick);
    QSignalSpy doubles(button, &TqvButton::OnDblClick);
    QSignalSpy ups(button, &TqvButton::OnMouseUp);
    x.moveTo(button->mapToGlobal(button->rect().center()));
    for (int i = 0; i < GetParam().count; ++i)
        x.timedPress(1, i ? GetParam().spacingMs : 0, 15);
    ASSERT_TRUE(WaitUntil([&] { return ups.count() == GetParam().count; }));
    EXPECT_EQ(doubles.count(), 1);
    EXPECT_EQ(clicks.count(), GetParam().count - 1);
    EXPECT_EQ(button->Push(), GetParam().count % 2 == 1);
    EXPECT_EQ(CoreState(), button->Push());
}

INSTANTIATE_TEST_SUITE_P(Panel, ToggleButtonsOnXServer,
    ::testing::Values(Presses{"SetTwiceAt50ms", "SET", 2, 50}, Presses{"SetTwiceAt120ms", "SET", 2, 120},
                      Presses{"SetTwiceAt200ms", "SET", 2, 200}, Presses{"SetThreeTimesAt80ms", "SET", 3, 80},
                      Presses{"ScanTwiceAt100ms", "SCAN", 2, 100}, Presses{"ScanThreeTimesAt150ms", "SCAN", 3, 150}),
    [](const ::testing::TestParamInfo<Presses> &info) { return std::string(info.param.name); });

} // namespace
