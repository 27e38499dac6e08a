// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/XClient.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <memory>
#include <utility>

namespace qtxtest {

namespace {

// A window can go between finding it and asking about it; that is no reason
// for Xlib's default handler to end the test.
int IgnoreError(Display *, XErrorEvent *)
{
    // Xlib ignores this value. Calls that wait for a reply still report the failure through their
    // own return value, which the functions below check.
    return 0;
}

struct XFreeDeleter {
    void operator()(void *data) const
    {
        if (data)
            XFree(data);
    }
};

// _NET_WM_NAME (UTF-8) when set, else WM_NAME.
QString WindowTitle(Display *display, Window window)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, rest = 0;
    unsigned char *data = nullptr;
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    // The length counts 32-bit units, so at most 4096 bytes of the title are read. Success is also
    // returned for a missing property, hence the checks of type and format below.
    if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &count, &rest,
                           &data) == Success) {
        const std::unique_ptr<unsigned char, XFreeDeleter> owned(data);
        if (data && type == utf8 && format == 8)
            return QString::fromUtf8(reinterpret_cast<const char *>(data), int(count));
    }
    char *name = nullptr;
    if (!XFetchName(display, window, &name))
        return {};
    const std::unique_ptr<char, XFreeDeleter> owned(name);
    return QString::fromLatin1(name);
}

bool HasClass(Display *display, Window window, const QByteArray &name)
{
    // Either the instance or the class name may match, but it must be equal to the text, while a
    // title only has to contain it.
    XClassHint hint{};
    if (!XGetClassHint(display, window, &hint))
        return false;
    const std::unique_ptr<char, XFreeDeleter> instance(hint.res_name), cls(hint.res_class);
    return (hint.res_name && name == hint.res_name) || (hint.res_class && name == hint.res_class);
}

// The viewable windows at most depth levels under parent that match, in
// stacking order, a match's own children left out.
void FindUnder(Display *display, Window parent, const QString &text, int depth, QList<unsigned long> *found)
{
    Window root = 0, up = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, parent, &root, &up, &children, &count))
        return;
    const std::unique_ptr<Window, XFreeDeleter> owned(children);
    // XQueryTree lists children from the bottom of the stack to the top, and matches are appended
    // in that order.
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes{};
        // A window below an unmapped one is never viewable, so skipping the whole subtree loses no
        // match.
        if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable)
            continue;
        if (WindowTitle(display, children[i]).contains(text) || HasClass(display, children[i], text.toLocal8Bit()))
            found->append(children[i]);
        else if (depth > 1)
            FindUnder(display, children[i], text, depth - 1, found);
    }
}

} // namespace

XClient::XClient(const QString &display)
{
    // The handler belongs to the process, not to this connection: it covers every display the
    // process has open and stays after this object is gone.
    XSetErrorHandler(IgnoreError);
    m_display = XOpenDisplay(display.toLocal8Bit().constData());
    int event = 0, error = 0, major = 0, minor = 0;
    if (!m_display) {
        m_error = QStringLiteral("cannot open display ") + display;
    } else if (!XTestQueryExtension(m_display, &event, &error, &major, &minor)) {
        m_error = QStringLiteral("no XTest extension on ") + display;
        // Nulling the pointer keeps the destructor from closing the display twice. The other
        // methods use m_display unchecked, so they need a client whose constructor succeeded.
        XCloseDisplay(std::exchange(m_display, nullptr));
    }
}

XClient::~XClient()
{
    if (m_display)
        XCloseDisplay(m_display);
}

XClient::WindowId XClient::findWindow(const QString &text) const
{
    const QList<WindowId> found = windowsWith(text);
    // With several matches this is the first one found, from the bottom of the stack; 0 stands for
    // none.
    return found.isEmpty() ? 0 : found.first();
}

int XClient::countWindows(const QString &text) const
{
    return int(windowsWith(text).size());
}

QList<XClient::WindowId> XClient::windowsWith(const QString &text) const
{
    // A frame holds the client two levels down at most (openbox: frame, client).
    QList<WindowId> found;
    FindUnder(m_display, DefaultRootWindow(m_display), text, 3, &found);
    return found;
}

QRect XClient::frameGeometry(WindowId window) const
{
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    Window top = window;
    // Climbs until the parent is the root. For a client inside a frame the first round moves top
    // to the frame and the second stops there; a window without a frame stops in the first round.
    while (XQueryTree(m_display, top, &root, &parent, &children, &count)) {
        if (children)
            XFree(children);
        if (!parent || parent == root)
            break;
        top = parent;
    }
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(m_display, top, &attributes))
        return {};
    const int border = attributes.border_width;
    // X gives the outer corner but a size without the border, so both sides are added: width 100
    // with border 1 makes 102.
    return QRect(attributes.x, attributes.y, attributes.width + 2 * border, attributes.height + 2 * border);
}

QRect XClient::geometry(WindowId window) const
{
    XWindowAttributes attributes{};
    int x = 0, y = 0;
    Window child = 0;
    // The attributes' own x and y are relative to the parent, which may be a frame, so the
    // window's origin is translated to root coordinates. The border is not included, unlike in
    // frameGeometry().
    if (!XGetWindowAttributes(m_display, window, &attributes)
        || !XTranslateCoordinates(m_display, window, attributes.root, 0, 0, &x, &y, &child))
        return {};
    return QRect(x, y, attributes.width, attributes.height);
}

void XClient::focus(WindowId window)
{
    // If the window later stops being viewable, focus reverts to the pointer root. XSync returns
    // once the server has handled the request.
    XSetInputFocus(m_display, window, RevertToPointerRoot, CurrentTime);
    XSync(m_display, False);
}

void XClient::iconify(WindowId window)
{
    const Atom wmState = XInternAtom(m_display, "WM_STATE", False);
    // Xlib takes format 32 data as an array of long, even where long has 64 bits. The state is
    // written before the unmapping, so whoever reads it on the unmap event finds it iconic
    // already.
    const long state[2] = {IconicState, None};
    XChangeProperty(m_display, window, wmState, wmState, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(state), 2);
    XUnmapWindow(m_display, window);
    XSync(m_display, False);
}

void XClient::moveTo(QPoint screen)
{
    // Screen -1 means the one the pointer is on. The last argument of the XTest calls is a delay
    // in milliseconds; CurrentTime is 0, so the event comes at once.
    XTestFakeMotionEvent(m_display, -1, screen.x(), screen.y(), CurrentTime);
    XSync(m_display, False);
}

void XClient::buttonDown(int button)
{
    XTestFakeButtonEvent(m_display, unsigned(button), True, CurrentTime);
    XSync(m_display, False);
}

void XClient::buttonUp(int button)
{
    XTestFakeButtonEvent(m_display, unsigned(button), False, CurrentTime);
    XSync(m_display, False);
}

void XClient::timedPress(int button, unsigned long afterMs, unsigned long holdMs)
{
    // Each delay counts from the event before: afterMs 200 and holdMs 50 press after 200 ms and
    // release at 250. XFlush only sends the requests, where XSync would block until both were
    // done; later requests on this connection wait behind them.
    XTestFakeButtonEvent(m_display, unsigned(button), True, afterMs);
    XTestFakeButtonEvent(m_display, unsigned(button), False, holdMs);
    XFlush(m_display);
}

void XClient::click(int button)
{
    buttonDown(button);
    buttonUp(button);
}

void XClient::keyEvent(const char *keysym, bool down)
{
    // Only the key is sent, without modifiers: "A" usually finds the same key as "a", so a capital
    // needs Shift held through keyDown(). An unknown name also ends in code 0.
    const KeyCode code = XKeysymToKeycode(m_display, XStringToKeysym(keysym));
    if (code == 0) {
        m_error = QStringLiteral("no key for ") + QLatin1String(keysym);
        return;
    }
    XTestFakeKeyEvent(m_display, code, down ? True : False, CurrentTime);
    XSync(m_display, False);
}

void XClient::keyDown(const char *keysym)
{
    keyEvent(keysym, true);
}

void XClient::keyUp(const char *keysym)
{
    keyEvent(keysym, false);
}

void XClient::key(const char *keysym)
{
    keyDown(keysym);
    keyUp(keysym);
}

void XClient::typeUnbound(QChar character, const std::function<void()> &settle)
{
    const char16_t unicode = character.unicode();
    // Latin-1 characters are their own keysyms; others take the Unicode form, so U+20AC becomes
    // 0x010020AC.
    const KeySym keysym = unicode < 0x100 ? KeySym(unicode) : KeySym(0x01000000 | unicode);
    int low = 0, high = 0, perCode = 0;
    XDisplayKeycodes(m_display, &low, &high);
    const std::unique_ptr<KeySym, XFreeDeleter> map(
        XGetKeyboardMapping(m_display, KeyCode(low), high - low + 1, &perCode));
    int spare = 0;
    for (int code = high; code >= low && !spare; --code) {
        // The map is flat, perCode entries for each keycode from low on: with low 8, code 10
        // starts at entry 2 * perCode. Keycodes start at 8, so 0 can mean that no spare was found.
        const KeySym *syms = map.get() + (code - low) * perCode;
        if (std::all_of(syms, syms + perCode, [](KeySym sym) { return sym == NoSymbol; }))
            spare = code;
    }
    if (!spare) {
        m_error = QStringLiteral("no spare key");
        return;
    }
    // The same keysym on both levels gives the character with or without Shift.
    KeySym bound[2] = {keysym, keysym};
    XChangeKeyboardMapping(m_display, spare, 2, bound, 1);
    XSync(m_display, False);
    // Other clients learn of the new mapping through an event; settle() lets the receiver take it
    // in before the key arrives.
    settle();
    XTestFakeKeyEvent(m_display, unsigned(spare), True, CurrentTime);
    XTestFakeKeyEvent(m_display, unsigned(spare), False, CurrentTime);
    XSync(m_display, False);
    // The receiver looks the keycode up in its own copy of the mapping, so it must have handled
    // the key before the binding is removed. Unbinding also leaves the code spare for the next
    // call.
    settle();
    KeySym none[2] = {NoSymbol, NoSymbol};
    XChangeKeyboardMapping(m_display, spare, 2, none, 1);
    XSync(m_display, False);
}

void XClient::type(const QString &text)
{
    // Each character serves as a keysym name, which suits letters and digits. A space is named
    // "space", so " " finds no key: m_error is set and typing goes on with the next character.
    for (const QChar c : text)
        key(QString(c).toLatin1().constData());
}

} // namespace qtxtest
