#pragma once
// Real input for tests on the X server: pointer moves, clicks and keys go in
// through the XTEST extension, so the program gets them from the server as a
// user's, with focus, grabs and popups doing what they do for a user.
#include <QPoint>

struct _XDisplay;

namespace qtxtest {

class XInput {
public:
    XInput();  // a connection to $DISPLAY
    ~XInput();
    XInput(const XInput &) = delete;
    XInput &operator=(const XInput &) = delete;

    // False when the server is not there or has no XTEST.
    bool Ready() const;
    // Moves the pointer to global (screen) coordinates.
    void MoveTo(QPoint global);
    // Moves the pointer there and clicks the button.
    void Click(QPoint global, unsigned int button = 1);
    // Presses and releases the key of an X keysym (XK_Tab, XK_End, ...).
    void Key(unsigned long keysym);

private:
    _XDisplay *m_display = nullptr;
    bool m_xtest = false;
};

} // namespace qtxtest
