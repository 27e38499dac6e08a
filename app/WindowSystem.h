// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether the program has a window system to show its windows on.
//
// NoWindowSystem answers before the application object is made: Qt would
// load its X11 platform (none asked for, or "xcb", outside a Wayland
// session) and neither DISPLAY nor WAYLAND_DISPLAY names a server, so making
// a QApplication would end the program. A platform asked for by name, or a
// Wayland session, is left to Qt.
//
// WindowsSeen answers once the QGuiApplication exists: the offscreen and the
// minimal platforms show their windows to nobody.
#include <QProcessEnvironment>
#include <QStringList>

bool NoWindowSystem(const QStringList &arguments, const QProcessEnvironment &environment);
bool WindowsSeen();
