// SPDX-License-Identifier: GPL-3.0-or-later
// Where a refusal tip goes: beside its control where that covers no control,
// else beside the window, always on the screen.
#include "app/RefusalTip.h"

#include <gtest/gtest.h>

namespace {

struct Place {
    const char *what;
    QRect control;
    QList<QRect> controls;
    QRect window;
    QPoint want;
};

TEST(RefusalTipPlace, TakesTheFirstFreePlaceOnTheScreen)
{
    const QRect screen(0, 0, 1000, 800);
    const QSize tip(120, 20);
    const QRect button(100, 100, 50, 30);
    const QRect below(100, 135, 50, 30); // a control just below the button
    const QRect window(90, 90, 300, 200);
    const Place places[] = {
        {"nothing below", button, {button}, window, {100, 132}},
        {"a control below: above", button, {button, below}, window, {100, 78}},
        {"a control below, the screen's top above: right", QRect(100, 0, 50, 30), {QRect(100, 0, 50, 30), QRect(100, 32, 50, 30)},
         QRect(90, 0, 300, 200), {152, 0}},
        {"controls all round: below the window",
         button,
         {button, below, QRect(100, 50, 50, 48), QRect(152, 100, 200, 30), QRect(0, 100, 98, 30)},
         window,
         {90, 292}},
        {"the screen's end below: the tip comes up above the control", QRect(100, 770, 50, 30), {QRect(100, 770, 50, 30)},
         QRect(90, 600, 300, 200), {100, 748}},
        {"the screen's end across: moved in", QRect(950, 100, 50, 30), {QRect(950, 100, 50, 30)},
         QRect(700, 90, 300, 200), {880, 132}},
    };
    for (const Place &p : places) {
        const QRect got = RefusalTipPlace(p.control, p.window, tip, screen, p.controls);
        EXPECT_EQ(got.topLeft(), p.want) << p.what;
        EXPECT_EQ(got.size(), tip) << p.what;
    }
}

// A window that fills the screen leaves no free place: the tip goes below
// its control, inside the screen.
TEST(RefusalTipPlace, WithNoFreePlaceStandsBelowTheControl)
{
    const QRect screen(0, 0, 400, 300);
    QList<QRect> everywhere;
    for (int y = 0; y < 300; y += 20)
        everywhere.append(QRect(0, y, 400, 18));
    const QRect got = RefusalTipPlace(QRect(10, 100, 50, 18), screen, QSize(120, 20), screen, everywhere);
    EXPECT_EQ(got, QRect(10, 120, 120, 20));
}

} // namespace
