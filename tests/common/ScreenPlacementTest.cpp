// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ScreenPlacement.h"

#include <gtest/gtest.h>

namespace {

// Checks how PlaceInside fits a frame into a screen area: one loop runs a table of cases, where
// each row gives a frame, an area and the rectangle expected back. The size stays as it is and
// only the position may change; an empty QRect as the area leaves the frame where it was.
struct PlacementCase {
    const char *what;
    QRect frame, area, placed;
};

TEST(ScreenPlacement, FramesMoveTheLeastIntoTheArea)
{
    const QRect screen(0, 0, 1920, 1080);
    const QRect right(1920, 0, 1280, 1024); // a second screen beside the first
    const QRect panel(0, 27, 1920, 1053);   // a top panel takes 27 pixels
    // Past a far edge, the position becomes the area's end less the frame's size: x 3300 goes to
    // 1920 + 1280 - 183 = 3017, y 900 to 1024 - 360 = 664.
    const PlacementCase cases[] = {
        {"inside stays", {100, 100, 183, 360}, screen, {100, 100, 183, 360}},
        {"above the top (centred on a window at 0,0)", {300, -93, 183, 360}, screen, {300, 0, 183, 360}},
        {"below a top panel", {300, 10, 183, 360}, panel, {300, 27, 183, 360}},
        {"past the right edge", {1800, 50, 183, 360}, screen, {1737, 50, 183, 360}},
        {"past the bottom", {10, 900, 183, 360}, screen, {10, 720, 183, 360}},
        {"left and above", {-50, -50, 183, 360}, screen, {0, 0, 183, 360}},
        {"on the second screen", {1900, 100, 183, 360}, right, {1920, 100, 183, 360}},
        {"past the second screen", {3300, 900, 183, 360}, right, {3017, 664, 183, 360}},
        {"wider than the area: left edge in", {-10, 0, 2000, 100}, screen, {0, 0, 2000, 100}},
        {"taller than the area: top in", {0, 50, 100, 1200}, screen, {0, 0, 100, 1200}},
        {"exactly the area", {0, 0, 1920, 1080}, screen, {0, 0, 1920, 1080}},
        {"no area: unchanged", {-5, -5, 10, 10}, QRect(), {-5, -5, 10, 10}},
    };
    for (const PlacementCase &c : cases)
        EXPECT_EQ(PlaceInside(c.frame, c.area), c.placed) << c.what;
}

} // namespace
