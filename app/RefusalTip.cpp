// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RefusalTip.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QToolTip>
#include <algorithm>

namespace {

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

    void Show(const QWidget *at, const QString &text)
    {
        setText(text);
        adjustSize();
        move(PlaceBy(at, size()));
        show();
        raise();
        m_expiry.start();
        qApp->installEventFilter(this); // once: a second install moves it to the front
    }

protected:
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
    // Global top-left of a tip of size beside control at: below it, or above
    // it where the screen ends; always inside the screen across.
    static QPoint PlaceBy(const QWidget *at, QSize size)
    {
        const QRect control(at->mapToGlobal(QPoint(0, 0)), at->size());
        QPoint place(control.left(), control.bottom() + 1 + kGap);
        const QScreen *screen = at->screen();
        if (!screen)
            return place;
        const QRect room = screen->availableGeometry();
        if (place.y() + size.height() > room.bottom() + 1)
            place.setY(control.top() - kGap - size.height());
        place.setX(std::clamp(place.x(), room.left(), std::max(room.left(), room.right() + 1 - size.width())));
        return place;
    }

    QTimer m_expiry;
};

} // namespace

void ShowRefusal(QWidget *at, const QString &text)
{
    QWidget *window = at->window();
    auto *tip = window->findChild<TRefusalTip *>(QString(), Qt::FindDirectChildrenOnly);
    if (!tip)
        tip = new TRefusalTip(window);
    tip->Show(at, text);
}

#include "RefusalTip.moc"
