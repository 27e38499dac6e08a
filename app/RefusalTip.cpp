// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RefusalTip.h"

#include <QCoreApplication>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QToolTip>
#include <algorithm>

namespace {

// Shows a refusal as a small tip window and works out where it can stand. ShowRefusal finds or
// creates the window's one tip and calls its Show, which sizes the label to the text, asks PlaceBy
// for a spot, then arms the expiry timer and an application-wide event filter. PlaceBy turns
// widgets into screen rectangles and leaves the choice to RefusalTipPlace, which works on plain
// geometry. Expiry, a mouse press and the window's hiding all end in hideEvent, which drops filter
// and timer together.
constexpr int kShownMs = 6000;
constexpr int kGap = 2; // between the control and the tip

class TRefusalTip : public QLabel {
    Q_OBJECT
public:
    explicit TRefusalTip(QWidget *window)
        : QLabel(window, Qt::ToolTip | Qt::WindowTransparentForInput)
    {
        setObjectName(QStringLiteral("RefusalTip"));
        setAttribute(Qt::WA_ShowWithoutActivating);
        setFocusPolicy(Qt::NoFocus);
        setPalette(QToolTip::palette());
        setFont(QToolTip::font());
        setForegroundRole(QPalette::ToolTipText);
        setBackgroundRole(QPalette::ToolTipBase);
        setAutoFillBackground(true);
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setMargin(3);
        setTextFormat(Qt::PlainText);
        m_expiry.setSingleShot(true);
        m_expiry.setInterval(kShownMs);
        connect(&m_expiry, &QTimer::timeout, this, &QWidget::hide);
    }

    // The text is set and the label sized before PlaceBy runs, because the place depends on the
    // final size. A tip that is already up is simply moved.
    void Show(const QWidget *at, const QString &text)
    {
        setText(text);
        adjustSize();
        move(PlaceBy(at, size()));
        show();
        raise();
        // Starting a running timer restarts it, so a new refusal gets its full time.
        m_expiry.start();
        qApp->installEventFilter(this); // once: a second install moves it to the front
    }

protected:
    // Sees the events of the whole application. Returning false lets the press go on to its
    // control; a Hide counts only when it comes from the tip's own window, since other widgets
    // hide in normal use.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress || (event->type() == QEvent::Hide && watched == parent()))
            hide();
        return false;
    }

    void hideEvent(QHideEvent *event) override
    {
        qApp->removeEventFilter(this);
        m_expiry.stop();
        QLabel::hideEvent(event);
    }

private:
    static QPoint PlaceBy(const QWidget *at, QSize size)
    {
        const QWidget *window = at->window();
        const QRect control(at->mapToGlobal(QPoint(0, 0)), at->size());
        const QScreen *screen = at->screen();
        // Without a screen the room is made just large enough to hold both the control and a tip
        // at its corner.
        const QRect room = screen ? screen->availableGeometry() : QRect(control.topLeft(), size).united(control);
        return RefusalTipPlace(control, window->frameGeometry(), size, room,
                               RefusalTipControls(window, window->findChild<TRefusalTip *>()))
            .topLeft();
    }

    QTimer m_expiry;
};

// Moved across (and down) into room where it sticks out.
QRect Inside(QRect place, const QRect &room)
{
    // QRect::right() is left + width - 1, hence the + 1: in a room 0 to 1919 a tip 300 wide starts
    // at 1620 at most. The inner max keeps clamp's bounds in order when the tip is larger than the
    // room; it then starts at the room's edge.
    place.moveLeft(std::clamp(place.left(), room.left(), std::max(room.left(), room.right() + 1 - place.width())));
    place.moveTop(std::clamp(place.top(), room.top(), std::max(room.top(), room.bottom() + 1 - place.height())));
    return place;
}

bool CoversAny(const QRect &place, const QList<QRect> &controls)
{
    return std::any_of(controls.begin(), controls.end(), [&](const QRect &c) { return c.intersects(place); });
}

// Below, above, right and left of box, kGap away, starting at its left or top.
QList<QRect> Beside(const QRect &box, QSize size)
{
    // bottom() is the last row inside the box: for a top of 100 and a height of 20 it is 119, so
    // the tip starts at 122 and rows 120 and 121 stay free.
    return {QRect(QPoint(box.left(), box.bottom() + 1 + kGap), size),
            QRect(QPoint(box.left(), box.top() - kGap - size.height()), size),
            QRect(QPoint(box.right() + 1 + kGap, box.top()), size),
            QRect(QPoint(box.left() - kGap - size.width(), box.top()), size)};
}

} // namespace

QList<QRect> RefusalTipControls(const QWidget *window, const QWidget *tip)
{
    QList<QRect> controls;
    for (const QWidget *widget : window->findChildren<QWidget *>()) {
        if (widget == tip || widget->window() != window || !widget->isVisible())
            continue; // a tip, a box and what they hold are windows of their own
        const auto inner = widget->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
        const bool holdsShown = std::any_of(inner.begin(), inner.end(), [](const QWidget *w) {
            return !w->isWindow() && w->isVisible();
        });
        // A plain container with shown children is left out, or its whole area would block the
        // tip; its children are listed instead.
        if (widget->focusPolicy() != Qt::NoFocus || !holdsShown)
            controls.append(QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()));
    }
    return controls;
}

QRect RefusalTipPlace(const QRect &control, const QRect &window, QSize size, const QRect &screen,
                      const QList<QRect> &controls)
{
    const QList<QRect> places = Beside(control, size) + Beside(window, size);
    for (const QRect &wanted : places) {
        // Moving a place inside the screen can push it back over the control. With a control at
        // the bottom edge the place below slides up onto it, CoversAny rejects it if the control
        // is listed, and the place above is tried next.
        const QRect place = Inside(wanted, screen);
        if (screen.contains(place) && !CoversAny(place, controls))
            return place;
    }
    return Inside(places.first(), screen);
}

void ShowRefusal(QWidget *at, const QString &text)
{
    QWidget *window = at->window();
    // Direct children only: a dialog owned by this window is also among its descendants, and a tip
    // belonging to that dialog must not be taken for this window's.
    auto *tip = window->findChild<TRefusalTip *>(QString(), Qt::FindDirectChildrenOnly);
    if (!tip)
        tip = new TRefusalTip(window);
    // The core's refusals are Japanese; shown in the language spoken.
    tip->Show(at, QCoreApplication::translate("panelrefusal", text.toUtf8().constData()));
}

#include "RefusalTip.moc"
