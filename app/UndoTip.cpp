// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/UndoTip.h"

#include "app/RefusalTip.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolTip>

namespace {

// Shows a small tip window with a text and an undo button, and runs the caller's callback when the
// button is clicked. ShowUndoTip finds or creates the one tip of a window and hands it the text
// and callback; Show then places it, starts the expiry timer and installs an application-wide
// event filter. The ways out shown here all go through hide(), so hideEvent is the one place that
// removes the filter and stops the timer.
constexpr int kShownMs = 10000;

class TUndoTip : public QFrame {
    Q_OBJECT
public:
    explicit TUndoTip(QWidget *window) : QFrame(window, Qt::ToolTip)
    {
        setObjectName(QStringLiteral("UndoTip"));
        // Together with the button's NoFocus policy this leaves the keyboard focus where the user
        // was working.
        setAttribute(Qt::WA_ShowWithoutActivating);
        setPalette(QToolTip::palette());
        setForegroundRole(QPalette::ToolTipText);
        setBackgroundRole(QPalette::ToolTipBase);
        setAutoFillBackground(true);
        setFrameStyle(QFrame::Box | QFrame::Plain);
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(4, 2, 2, 2);
        m_text = new QLabel(this);
        // Markup characters in the text are shown literally.
        m_text->setTextFormat(Qt::PlainText);
        layout->addWidget(m_text);
        m_button = new QPushButton(tr("元に戻す (Ctrl+Z)"), this);
        m_button->setObjectName(QStringLiteral("UndoButton"));
        m_button->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(m_button);
        connect(m_button, &QPushButton::clicked, this, &TUndoTip::Undo);
        m_expiry.setSingleShot(true);
        m_expiry.setInterval(kShownMs);
        connect(&m_expiry, &QTimer::timeout, this, &QWidget::hide);
    }

    void Show(const QWidget *at, const QString &text, std::function<void()> undo)
    {
        m_undo = std::move(undo);
        m_text->setText(text);
        // Must follow setText and precede move: the placement below uses size(), which has to fit
        // the new text.
        adjustSize();
        const QWidget *window = at->window();
        const QRect control(at->mapToGlobal(QPoint(0, 0)), at->size());
        const QScreen *screen = at->screen();
        // Without a screen the room is the tip's size at the control's corner, widened to hold the
        // control: a 200x30 tip for an 80x20 control gives 200x30.
        const QRect room = screen ? screen->availableGeometry() : QRect(control.topLeft(), size()).united(control);
        move(RefusalTipPlace(control, window->frameGeometry(), size(), room, RefusalTipControls(window, this))
                 .topLeft());
        show();
        raise();
        // Starting a running timer restarts it, so a reused tip gets its full time again.
        m_expiry.start();
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto *w = qobject_cast<QWidget *>(watched);
            if (!w || (w != this && !isAncestorOf(w)))
                hide();
        } else if (event->type() == QEvent::Hide && watched == parent()) {
            // The tip is a top-level window of its own, so it does not vanish with its parent by
            // itself.
            hide();
        }
        // The filter only observes; the event still reaches its receiver.
        return false;
    }

    void hideEvent(QHideEvent *event) override
    {
        qApp->removeEventFilter(this);
        m_expiry.stop();
        QFrame::hideEvent(event);
    }

private:
    void Undo()
    {
        // The callback is taken out before it runs, so it may itself show a new tip, which assigns
        // m_undo, without destroying the function being executed.
        const std::function<void()> undo = std::exchange(m_undo, {});
        hide();
        if (undo)
            undo();
    }

    QLabel *m_text = nullptr;
    QPushButton *m_button = nullptr;
    std::function<void()> m_undo;
    QTimer m_expiry;
};

TUndoTip *TipOf(QWidget *window)
{
    // Direct children only, so a tip belonging to a nested child window is not taken for this
    // one's.
    return window->findChild<TUndoTip *>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace

void ShowUndoTip(QWidget *at, const QString &text, std::function<void()> undo)
{
    QWidget *window = at->window();
    TUndoTip *tip = TipOf(window);
    if (!tip)
        tip = new TUndoTip(window);
    tip->Show(at, text, std::move(undo));
}

void HideUndoTip(QWidget *window)
{
    if (TUndoTip *tip = TipOf(window))
        tip->hide();
}

#include "UndoTip.moc"
