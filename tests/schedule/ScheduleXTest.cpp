// SPDX-License-Identifier: GPL-3.0-or-later
// The schedule window on a real X server with real input (XTest): a click on
// a row only selects it; a double click on it tunes there; Return on the
// current row tunes there too; a minimized window comes back when opened again.
#include "../app/FakeReceiverPort.h"
#include "tests/support/WaitUntil.h"
#include "tests/support/XClient.h"

#include "app/ScheduleForm.h"
#include "core/PanelCore.h"
#include "core/Protocol.h"
#include "schedule/ScheduleModel.h"
#include <QApplication>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using qtxtest::WaitUntil;

// SetUp connects a core to a fake port, loads a small schedule at a fixed time and brings the real
// window to the front; the tests then send pointer and key input through the X client. Effects
// arrive through the event loop, so they are awaited with WaitUntil, and tuning is read from the
// frames in port.sent. A fatal failure in SetUp skips the test body.
class ScheduleXTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(input.isOpen()) << input.error().toStdString();
        core.SetPort(&port);
        ConnectAnswered(core, port);
        model.SetClock([] { return QDateTime(QDate(2026, 12, 28), QTime(12, 30), Qt::UTC); });
        ASSERT_TRUE(model.Load(QStringLiteral(QTX_SCHEDULE_DATA "/sked-b26.csv")));
        form.move(100, 100);
        form.ShowSchedule();
        // Qt calls the form visible as soon as it is shown, while the X window may appear later,
        // and the focus call needs that window.
        ASSERT_TRUE(WaitUntil([&] { return form.isVisible() && input.findWindow(TScheduleForm::kTitle); }));
        input.focus(input.findWindow(TScheduleForm::kTitle));
        ASSERT_TRUE(WaitUntil([&] { return form.isActiveWindow(); }));
    }

    // Maps the station cell from viewport to screen coordinates for the pointer. The row has to be
    // scrolled into view; an unknown station fails the test and gives the point 0,0.
    QPoint RowCentre(const QString &station) const
    {
        for (int row = 0; row < model.rowCount(); ++row)
            if (model.Text(row, TScheduleModel::Station) == station) {
                const QRect cell = form.ScheduleGrid->visualRect(model.index(row, TScheduleModel::Station));
                return form.ScheduleGrid->viewport()->mapToGlobal(cell.center());
            }
        ADD_FAILURE() << "no row " << station.toStdString();
        return {};
    }

    qtxtest::XClient input{qEnvironmentVariable("DISPLAY")};
    FakeReceiverPort port;
    TPanelCore core;
    TScheduleModel model{core};
    TScheduleForm form{model};
};

} // namespace

TEST_F(ScheduleXTest, AClickSelectsADoubleClickTunes)
{
    input.moveTo(RowCentre(QStringLiteral("Every Day Radio")));
    input.click();
    ASSERT_TRUE(WaitUntil([&] { return form.ScheduleGrid->selectionModel()->selectedRows().size() == 1; }));
    // Outlasts the double-click interval, so a delayed tune would show up below and the next
    // clicks cannot pair with this one.
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    EXPECT_TRUE(port.sent.isEmpty());

    input.moveTo(RowCentre(QStringLiteral("JXN Marine Norway")));
    input.click();
    // No wait between the clicks, so that they count as a double click.
    input.click();
    ASSERT_TRUE(WaitUntil([&] { return !port.sent.isEmpty(); }));
    // Comparing the whole list also proves that the row was tuned only once.
    EXPECT_EQ(port.sent, (QByteArrayList{MakeFrame({16'400, 3, 3}).value() + "\rR"}));
}

TEST_F(ScheduleXTest, ReturnOnTheCurrentRowTunes)
{
    input.moveTo(RowCentre(QStringLiteral("Digit Days Radio")));
    input.click();
    // Keys go to the widget with focus, so the grid must have it before Down is sent.
    ASSERT_TRUE(WaitUntil([&] { return form.ScheduleGrid->hasFocus(); }));
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    input.key("Down"); // to the next row, "Every Day Radio"
    input.key("Return");
    ASSERT_TRUE(WaitUntil([&] { return !port.sent.isEmpty(); }));
    // Relies on "Every Day Radio" standing right below "Digit Days Radio" in the grid's order.
    EXPECT_EQ(port.sent, (QByteArrayList{MakeFrame({7'355'000, 3, 3}).value() + "\rR"}));
}

TEST_F(ScheduleXTest, AMinimizedWindowComesBackWhenOpenedAgain)
{
    input.iconify(form.winId());
    // Waits for both Qt's state and the X server, so that reopening starts from a window that is
    // really gone.
    ASSERT_TRUE(WaitUntil([&] { return form.isMinimized() && !input.findWindow(TScheduleForm::kTitle); }));
    form.ShowSchedule(); // as the menu item does
    EXPECT_TRUE(WaitUntil([&] { return !form.isMinimized() && input.findWindow(TScheduleForm::kTitle); }));
}
