// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/WindowSystem.h"

#include <QGuiApplication>

namespace {

// The platform Qt is asked for: "-platform NAME" on the command line, else
// QT_QPA_PLATFORM; empty when neither names one.
QString AskedPlatform(const QStringList &arguments, const QProcessEnvironment &environment)
{
    // Starts past the program name and stops one short of the end, so a trailing "-platform"
    // without a value is ignored; the first pair found wins over the environment.
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("-platform") || arguments[i] == QLatin1String("--platform"))
            return arguments[i + 1];
    }
    return environment.value(QStringLiteral("QT_QPA_PLATFORM"));
}

} // namespace

// For example, "offscreen" gives false even with no display set, while "xcb" with both display
// variables empty gives true.
bool NoWindowSystem(const QStringList &arguments, const QProcessEnvironment &environment)
{
    const QString platform = AskedPlatform(arguments, environment);
    if (platform.isEmpty()) {
        if (environment.value(QStringLiteral("XDG_SESSION_TYPE")) == QLatin1String("wayland"))
            return false;
    } else if (platform != QLatin1String("xcb")) {
        return false;
    }
    // A variable that is unset and one set to nothing count the same.
    return environment.value(QStringLiteral("DISPLAY")).isEmpty()
           && environment.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty();
}

bool WindowsSeen()
{
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}
