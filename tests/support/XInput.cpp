/*
 * Injects pointer and key events into the X server through XTest, over a connection opened at
 * construction and closed with the object. The sending methods use that connection unchecked, so
 * Ready() must have returned true first. They queue their events in order and flush, without
 * waiting for the server to process them.
 */
#include "tests/support/XInput.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace qtxtest {

XInput::XInput() : m_display(XOpenDisplay(nullptr))
{
    int event = 0, error = 0, major = 0, minor = 0;
    // Without a connection the query is skipped and Ready() stays false.
    m_xtest = m_display && XTestQueryExtension(m_display, &event, &error, &major, &minor);
}

XInput::~XInput()
{
    if (m_display)
        XCloseDisplay(m_display);
}

bool XInput::Ready() const
{
    return m_xtest;
}

void XInput::MoveTo(QPoint global)
{
    XTestFakeMotionEvent(m_display, -1, global.x(), global.y(), CurrentTime);
    XFlush(m_display);
}

void XInput::Click(QPoint global, unsigned int button)
{
    XTestFakeMotionEvent(m_display, -1, global.x(), global.y(), CurrentTime);
    XTestFakeButtonEvent(m_display, button, True, CurrentTime);
    XTestFakeButtonEvent(m_display, button, False, CurrentTime);
    XFlush(m_display);
}

void XInput::Key(unsigned long keysym)
{
    const KeyCode code = XKeysymToKeycode(m_display, keysym);
    XTestFakeKeyEvent(m_display, code, True, CurrentTime);
    XTestFakeKeyEvent(m_display, code, False, CurrentTime);
    XFlush(m_display);
}

} // namespace qtxtest
