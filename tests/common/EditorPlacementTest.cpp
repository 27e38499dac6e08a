// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/EditorPlacement.h"

#include <gtest/gtest.h>

namespace {

// Placement is tested as pure geometry, with rectangles for the owner and the usable screen and a
// 400 by 300 editor. Beside the owner the order is right, left, below, above, then centred, and
// the result is moved back onto the screen.
TEST(EditorPlacement, BesideTheOwnerAndWhollyOnTheScreen)
{
    const QRect screen(0, 0, 1920, 1080);
    const QSize editor(400, 300);
    struct Case { const char *what; QRect owner; QRect available; QPoint expected; };
    // An owner ending at 1900 leaves 20 pixels on the right, so the editor goes to 1200 - 400 =
    // 800.
    const Case cases[] = {
        {"right", {100, 100, 800, 170}, screen, {900, 100}},
        {"left when the right is full", {1200, 100, 700, 170}, screen, {800, 100}},
        {"below when neither side has room", {0, 100, 1920, 170}, screen, {0, 270}},
        {"above", {0, 800, 1920, 170}, screen, {0, 500}},
        {"slid up to stay on the screen", {100, 900, 800, 170}, screen, {900, 780}},
        {"on a second screen", {2000, 100, 800, 170}, {1920, 0, 1280, 1024}, {2800, 100}},
        {"centred when nothing fits", {0, 0, 1920, 1080}, screen, {760, 390}},
        {"larger than the screen", {0, 0, 200, 100}, {0, 0, 300, 200}, {0, 0}},
    };
    for (const Case &c : cases) {
        const QPoint at = PlaceBeside(c.owner, editor, c.available);
        EXPECT_EQ(at, c.expected) << c.what;
        // An editor larger than the screen cannot lie inside it.
        if (editor.width() <= c.available.width() && editor.height() <= c.available.height()) {
            EXPECT_TRUE(c.available.contains(QRect(at, editor))) << c.what;
        }
    }
}

TEST(EditorPlacement, CentredOnTheOwnerAndWhollyOnTheScreen)
{
    const QRect screen(0, 0, 1920, 1080);
    const QSize editor(400, 300);
    struct Case { QRect owner; QPoint expected; };
    // First case: x is 100 + (800 - 400) / 2 = 300 and y is 100 + (170 - 300) / 2 = 35.
    const Case cases[] = {
        {{100, 100, 800, 170}, {300, 35}},
        {{1700, 950, 800, 170}, {1520, 780}},
        {{-500, -200, 400, 100}, {0, 0}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PlaceCentred(c.owner, editor, screen), c.expected);
}

} // namespace
