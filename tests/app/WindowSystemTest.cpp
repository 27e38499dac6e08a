// SPDX-License-Identifier: GPL-3.0-or-later
// Whether Qt's platform could reach a window system: decided before the
// application object exists, from the command line and the environment.
#include "app/WindowSystem.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowSystem, OnlyAnX11PlatformWithNoServerNamedHasNone)
{
    const struct {
        QStringList arguments; // after the program name
        QStringList environment;
        bool none;
    } cases[] = {
        {{}, {}, true},
        {{}, {"QT_QPA_PLATFORM=xcb"}, true},
        {{"-platform", "xcb"}, {"QT_QPA_PLATFORM=offscreen"}, true},
        {{}, {"DISPLAY=:0"}, false},
        {{}, {"WAYLAND_DISPLAY=wayland-0"}, false},
        {{}, {"QT_QPA_PLATFORM=xcb", "WAYLAND_DISPLAY=wayland-0"}, false}, // Qt's to judge
        {{}, {"QT_QPA_PLATFORM=offscreen"}, false},
        {{}, {"QT_QPA_PLATFORM=xcb;offscreen"}, false},
        {{"-platform", "minimal"}, {"QT_QPA_PLATFORM=xcb"}, false},
        {{"--platform", "minimal"}, {}, false},
        {{}, {"XDG_SESSION_TYPE=wayland"}, false},
        {{}, {"XDG_SESSION_TYPE=x11"}, true},
        {{"-platform"}, {}, true}, // no name follows
    };
    for (const auto &c : cases) {
        QProcessEnvironment environment;
        for (const QString &entry : c.environment)
            environment.insert(entry.section('=', 0, 0), entry.section('=', 1));
        const QStringList arguments = QStringList{"qtx57_controller"} + c.arguments;
        EXPECT_EQ(NoWindowSystem(arguments, environment), c.none)
            << arguments.join(' ').toStdString() << " / " << c.environment.join(' ').toStdString();
    }
}

} // namespace
