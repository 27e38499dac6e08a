#pragma once
// A private X server for a test (Xvfb on a display number it picks itself,
// unix socket only) and a client of it that finds top-level windows by title
// and types on them through XTest, as a user's keyboard does.
#include <QByteArray>
#include <QProcess>
#include <QString>

struct _XDisplay;

class XvfbDisplay {
public:
    XvfbDisplay();
    ~XvfbDisplay();
    XvfbDisplay(const XvfbDisplay &) = delete;
    XvfbDisplay &operator=(const XvfbDisplay &) = delete;

    bool IsUp() const { return m_client != nullptr; }
    QString Error() const { return m_error; }
    // ":N", for DISPLAY.
    QString Name() const { return m_name; }

    // A viewable top-level window whose _NET_WM_NAME (or WM_NAME) is title; 0 when none is.
    unsigned long FindWindow(const QByteArray &title) const;
    // Puts the pointer in the middle of the window and presses and releases
    // the key (a keysym name such as "Return").
    bool PressKey(unsigned long window, const char *keysymName) const;

private:
    QByteArray Title(unsigned long window) const;

    QProcess m_server;
    QString m_name;
    QString m_error;
    _XDisplay *m_client = nullptr;
};
