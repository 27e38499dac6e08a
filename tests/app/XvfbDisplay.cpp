/*
 * Runs a private X server as a child process, reads the display number it picks from its standard
 * output and opens an Xlib connection to it, all within the constructor. A failure at any step
 * leaves an error text and a null connection, which the window search and the key press test
 * before they call Xlib. A test finds a window id by title and hands it to the key press, which
 * injects input at the server, so the program under test gets ordinary key events. On destruction
 * the connection closes before the server is stopped.
 */
#include "XvfbDisplay.h"

#include <QStandardPaths>
// Xlib last: its macros (None, Bool, Status) clash with Qt's names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace {

constexpr int kStartBoundMs = 30000;

} // namespace

XvfbDisplay::XvfbDisplay()
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty()) {
        m_error = QStringLiteral("Xvfb is not installed");
        return;
    }
    // -displayfd: the server takes a free display number and writes it once it accepts clients.
    m_server.setProgram(xvfb);
    // Descriptor 1 is the server's standard output, which QProcess pipes back here; -noreset keeps
    // the server from resetting when its last client leaves.
    m_server.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                           QStringLiteral("tcp"), QStringLiteral("-noreset"), QStringLiteral("-screen"),
                           QStringLiteral("0"), QStringLiteral("1024x768x24")});
    m_server.setStandardErrorFile(QProcess::nullDevice());
    m_server.start();
    if (!m_server.waitForStarted(kStartBoundMs)) {
        m_error = QStringLiteral("Xvfb did not start");
        return;
    }
    // A read may deliver only part of the line, so the wait repeats until a newline arrives; it
    // also ends when the server exits or 30 seconds pass without output.
    while (!m_server.canReadLine() && m_server.waitForReadyRead(kStartBoundMs)) {
    }
    const QByteArray number = m_server.readLine().trimmed();
    if (number.isEmpty()) {
        m_error = QStringLiteral("Xvfb named no display");
        return;
    }
    m_name = QLatin1Char(':') + QString::fromLatin1(number);
    m_client = XOpenDisplay(m_name.toLatin1().constData());
    if (!m_client)
        m_error = QStringLiteral("cannot connect to ") + m_name;
}

XvfbDisplay::~XvfbDisplay()
{
    if (m_client)
        XCloseDisplay(m_client);
    // SIGTERM first lets the server remove its lock file and socket; the last wait collects the
    // process after a kill.
    if (m_server.state() != QProcess::NotRunning) {
        m_server.terminate();
        if (!m_server.waitForFinished(10000))
            m_server.kill();
        m_server.waitForFinished(10000);
    }
}

QByteArray XvfbDisplay::Title(unsigned long window) const
{
    for (const char *name : {"_NET_WM_NAME", "WM_NAME"}) {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char *data = nullptr;
        const Atom property = XInternAtom(m_client, name, False);
        // The length counts 32-bit units, so at most 4096 bytes come back. A missing property
        // yields null data and the loop tries the older name.
        if (XGetWindowProperty(m_client, window, property, 0, 1024, False, AnyPropertyType, &type, &format, &count,
                               &after, &data) == Success && data) {
            // The item count equals the byte count only for format 8; other formats are read as an
            // empty title.
            const QByteArray title(reinterpret_cast<const char *>(data), format == 8 ? qsizetype(count) : 0);
            XFree(data);
            if (!title.isEmpty())
                return title;
        }
    }
    return QByteArray();
}

unsigned long XvfbDisplay::FindWindow(const QByteArray &title) const
{
    if (!m_client)
        return 0;
    Window root = 0, parent = 0;
    Window *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(m_client, DefaultRootWindow(m_client), &root, &parent, &children, &count))
        return 0;
    unsigned long found = 0;
    // XQueryTree lists children from the bottom of the stack up, so of several windows with equal
    // titles the lowest is returned.
    for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(m_client, children[i], &attributes) && attributes.map_state == IsViewable
            && Title(children[i]) == title)
            found = children[i];
    }
    if (children)
        XFree(children);
    return found;
}

bool XvfbDisplay::PressKey(unsigned long window, const char *keysymName) const
{
    XWindowAttributes attributes;
    if (!m_client || !XGetWindowAttributes(m_client, window, &attributes))
        return false;
    // An unknown name becomes NoSymbol and then key code 0. No modifier is pressed, so "A" types
    // the same as "a".
    const KeyCode key = XKeysymToKeycode(m_client, XStringToKeysym(keysymName));
    if (!key)
        return false;
    // While the focus is PointerRoot, X sends keys to the window under the pointer, so the pointer
    // has to move before the key goes down.
    XTestFakeMotionEvent(m_client, -1, attributes.x + attributes.width / 2, attributes.y + attributes.height / 2, 0);
    XTestFakeKeyEvent(m_client, key, True, 0);
    XTestFakeKeyEvent(m_client, key, False, 0);
    // Returns once the server has processed the events; the receiving program may still have them
    // queued.
    XSync(m_client, False);
    return true;
}
