// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/WindowPlacement.h"

#include "common/EditorPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <optional>

namespace {

constexpr char kPlacerName[] = "qtx_frame_placer";
constexpr int kLookMs = 50;
constexpr int kLooks = 40;

// The frame a window manager on X says it gave the window
// (_NET_FRAME_EXTENTS, read at each call: Qt keeps the first it saw); none
// off X, or where the window manager has said nothing.
std::optional<QMargins> DeclaredFrame(const QWidget *window)
{
    const auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection || !window->windowHandle())
        return std::nullopt;
    static const char name[] = "_NET_FRAME_EXTENTS";
    xcb_intern_atom_reply_t *atom
        = xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, sizeof name - 1, name), nullptr);
    if (!atom)
        return std::nullopt;
    const xcb_atom_t extents = atom->atom;
    free(atom);
    if (extents == XCB_ATOM_NONE)
        return std::nullopt;
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, xcb_window_t(window->winId()), extents, XCB_ATOM_CARDINAL, 0, 4),
        nullptr);
    std::optional<QMargins> margins;
    if (reply && reply->type == XCB_ATOM_CARDINAL && reply->format == 32 && xcb_get_property_value_length(reply) == 16) {
        const auto *v = static_cast<const uint32_t *>(xcb_get_property_value(reply));
        // left, right, top, bottom
        if (v[0] || v[1] || v[2] || v[3])
            margins = QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
    }
    free(reply);
    return margins;
}

// The window's frame margins: as the window manager declares them, else as
// Qt knows them; none while nothing frames the window (or Qt sees a frame in
// the middle of a reparent).
std::optional<QMargins> KnownFrame(const QWidget *window)
{
    if (const std::optional<QMargins> declared = DeclaredFrame(window))
        return declared;
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    if (frame == client || !frame.contains(client))
        return std::nullopt;
    return QMargins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                    frame.bottom() - client.bottom());
}

// The frame a window manager gave the last window whose frame Qt knew; the
// estimate for a window whose owner's frame Qt does not know just then (a
// frame in the middle of a move or reparent).
QMargins &LastKnownFrame()
{
    static QMargins margins;
    return margins;
}

std::optional<QMargins> Remembered(std::optional<QMargins> frame)
{
    if (frame)
        LastKnownFrame() = *frame;
    return frame;
}

bool Shown(const QWidget *window)
{
    return window->windowHandle() && window->windowHandle()->isExposed();
}

// Puts the window's client area where a frame of the given margins has its
// corner at the place by the owner.
void Place(QWidget *window, const QMargins &margins, const QWidget *ownerWindow, TPlaceBy how)
{
    const QSize size = window->size().grownBy(margins);
    const std::optional<QMargins> ownerMargins = KnownFrame(ownerWindow);
    const QRect owner = ownerMargins ? ownerWindow->geometry().marginsAdded(*ownerMargins) : ownerWindow->geometry();
    const QRect available = ownerWindow->screen()->availableGeometry();
    const QPoint corner = how == TPlaceBy::Beside ? PlaceBeside(owner, size, available)
                                                  : PlaceCentred(owner, size, available);
    const QRect client(corner + QPoint(margins.left(), margins.top()), window->size());
    if (client != window->geometry())
        window->setGeometry(client);
}

// Places the window once more whenever Qt comes to know a frame other than
// the one it was placed by (at an expose, move, resize or activation, and in
// steps of kLookMs for kLooks steps, as a window manager may frame a window
// well after it is shown), until the user first takes the window (a click or
// key in it, a change of state such as maximizing) or it is hidden: a drag is
// never undone.
class TFramePlacer : public QObject {
public:
    TFramePlacer(QWidget *window, const QWidget *ownerWindow, TPlaceBy how, const QMargins &estimate)
        : QObject(window), m_window(window), m_owner(ownerWindow), m_how(how), m_margins(estimate)
    {
        setObjectName(QLatin1String(kPlacerName));
        window->installEventFilter(this);
        window->windowHandle()->installEventFilter(this);
        m_look.setInterval(kLookMs);
        connect(&m_look, &QTimer::timeout, this, &TFramePlacer::Look);
        m_look.start();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::WindowStateChange:
            if (m_window->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
                Done();
            break;
        case QEvent::Hide:
        case QEvent::MouseButtonPress:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::KeyPress:
            Done();
            break;
        case QEvent::Expose:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowActivate:
            Look();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void Look()
    {
        if (++m_looks > kLooks)
            m_look.stop();
        if (!Shown(m_window))
            return;
        const std::optional<QMargins> frame = Remembered(KnownFrame(m_window));
        if (frame && *frame != m_margins && m_owner && m_owner->screen()) {
            m_margins = *frame;
            Place(m_window, *frame, m_owner, m_how);
        }
    }

    void Done()
    {
        m_look.stop();
        m_window->removeEventFilter(this);
        if (m_window->windowHandle())
            m_window->windowHandle()->removeEventFilter(this);
        deleteLater();
    }

    QWidget *m_window;
    QPointer<const QWidget> m_owner;
    TPlaceBy m_how;
    QMargins m_margins; // of the frame it was placed by
    QTimer m_look;
    int m_looks = 0;
};

} // namespace

void PlaceWindow(QWidget *window, const QWidget *owner, TPlaceBy how)
{
    if (!window || !owner)
        return;
    const QWidget *ownerWindow = owner->window();
    if (!ownerWindow->screen())
        return;
    for (QObject *earlier : window->findChildren<QObject *>(QLatin1String(kPlacerName), Qt::FindDirectChildrenOnly))
        delete earlier;
    // A window on the screen has its frame; one that opens is framed after
    // its map, and is taken to get one as thick as its owner's.
    if (Shown(window)) {
        Place(window, Remembered(KnownFrame(window)).value_or(QMargins()), ownerWindow, how);
        return;
    }
    const QMargins estimate = Remembered(KnownFrame(ownerWindow)).value_or(LastKnownFrame());
    window->winId(); // its window, whose expose is watched
    Place(window, estimate, ownerWindow, how);
    new TFramePlacer(window, ownerWindow, how, estimate);
}
