// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A test's own connection to an X server: finds the top-level windows of the
// program under test and sends it real input through the XTest extension, as
// a user's mouse and keyboard would. Every call waits until the server has
// taken the request; what the program makes of it comes later, so tests wait
// for the effect (tests/support/WaitUntil.h).
//
// Xvfb runs no window manager: no window is active until focus() makes it so,
// as a window manager does for a new window or on a click. Until then keys go
// to the window under the pointer (PointerRoot), which Qt takes for an inactive
// window: its shortcuts do not fire and no widget has the focus.
//
// Keys are named by their keysym names ("Left", "Return", "Page_Up", "a", "1").
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

#include <functional>

struct _XDisplay;

namespace qtxtest {

class XClient {
public:
    using WindowId = unsigned long; // an X window; 0 for none

    explicit XClient(const QString &display);
    ~XClient();
    XClient(const XClient &) = delete;
    XClient &operator=(const XClient &) = delete;

    // False when the server could not be reached or lacks XTest; error() says which.
    bool isOpen() const { return m_display != nullptr; }
    const QString &error() const { return m_error; }

    // A mapped top-level window whose title contains text, or whose WM_CLASS
    // instance or class name is text; 0 when there is none. Under a window
    // manager the program's windows sit inside its frames: they are found too.
    WindowId findWindow(const QString &text) const;
    // How many mapped top-level windows findWindow(text) could give.
    int countWindows(const QString &text) const;
    // The window's rectangle in screen coordinates; empty when it is gone.
    QRect geometry(WindowId window) const;
    // The rectangle of what holds the window on the screen: the window
    // manager's frame around it (title bar and borders included), or the
    // window itself, with its border, when nothing frames it.
    QRect frameGeometry(WindowId window) const;
    // Gives the window the keyboard focus; Qt makes it the active window.
    void focus(WindowId window);
    // Minimizes the window as a window manager does on the user's click:
    // unmapped, its WM_STATE iconic.
    void iconify(WindowId window);

    void moveTo(QPoint screen);
    void buttonDown(int button = 1);
    void buttonUp(int button = 1);
    void click(int button = 1);
    // A press afterMs after the server's previous input from this client, held
    // holdMs: the server keeps the times (XTest's delay), so the call returns
    // at once and the program sees exactly that spacing, whatever the load.
    void timedPress(int button, unsigned long afterMs, unsigned long holdMs);
    void keyDown(const char *keysym);
    void keyUp(const char *keysym);
    void key(const char *keysym);
    // Each character a key of its own (characters typed without Shift).
    void type(const QString &text);
    // Types one character that may have no key on the keyboard, as an input
    // method or xdotool does: a spare key is bound to it for the keystroke.
    // settle() runs after the binding and after the keystroke, so that the
    // program takes the new mapping before the key and the key before the
    // mapping is undone.
    void typeUnbound(QChar character, const std::function<void()> &settle);

private:
    void keyEvent(const char *keysym, bool down);
    QList<WindowId> windowsWith(const QString &text) const;

    _XDisplay *m_display = nullptr;
    QString m_error;
};

} // namespace qtxtest
