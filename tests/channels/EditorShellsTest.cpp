/*
 * Builds the three editor windows without giving them any lists and checks that construction alone
 * yields top-level windows that carry their Japanese captions and are not yet shown.
 */
#include "channels/MScan.h"
#include "channels/MemEdit.h"
#include "channels/Scan.h"

#include <gtest/gtest.h>

namespace {

TEST(EditorWindows, AreHiddenWindowsWithTheirCaptions)
{
    TMemEditForm memEdit;
    TSCANForm scan;
    TMScanForm mscan;
    const std::pair<QWidget *, QString> windows[] = {
        {&memEdit, QStringLiteral("メモリー編集")},
        {&scan, QStringLiteral("スキャン・データの設定")},
        {&mscan, QStringLiteral("メモリースキャンの編集")},
    };
    for (const auto &[window, caption] : windows) {
        EXPECT_EQ(window->windowTitle(), caption);
        EXPECT_TRUE(window->isWindow());
        EXPECT_FALSE(window->isVisible());
    }
}

} // namespace
