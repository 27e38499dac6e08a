// SPDX-License-Identifier: GPL-3.0-or-later
// gtest entry point for tests on a real X server: each run starts a private
// Xvfb (tests/support/XvfbServer.h), runs the tests there on the xcb platform
// with a QApplication, and ends the server. Listing the tests starts no server.
// Built with QTX_TEST_WINDOW_MANAGER, it starts openbox on the server too
// (tests/support/WindowManager.h), so the windows are framed as on a desktop.
#include "tests/support/WindowManager.h"
#include "tests/support/XvfbServer.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    qtxtest::XvfbServer server;
    QString error;
    if (!server.start(&error, QStringLiteral("1280x1024x24"))) {
        std::fprintf(stderr, "no private X server: %s\n", qPrintable(error));
        return 1;
    }
#ifdef QTX_TEST_WINDOW_MANAGER
    qtxtest::WindowManager windowManager;
    if (!qtxtest::StartOnNewServer(windowManager, server.display(), &error)) {
        std::fprintf(stderr, "no window manager: %s\n", qPrintable(error));
        return 1;
    }
#endif
    ::setenv("DISPLAY", qPrintable(server.display()), 1);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    int result = 0;
    {
        QApplication app(argc, argv);
        result = RUN_ALL_TESTS();
    }
    return result;
}
