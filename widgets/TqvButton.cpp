// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/TqvButton.h"
#include "common/Cp932.h"
#include "widgets/QvButtonLogic.h"
#include "widgets/QvDialogKeys.h"
#include "widgets/QvLayout.h"
#include "widgets/TqvButtonAccessible.h"
#include <QAction>
#include <QChildEvent>
#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QCursor>
#include <QEnterEvent>

// Turns Qt's input, focus and parent events into the button's state, signals and clicks, and keeps
// its face in step with its properties. A left press sets Down and flips Push on a toggle button;
// the release runs Click, which stores the modal result, releases group mates and then raises
// OnClick or triggers the action. Colours taken from a parent are looked up through the chain of
// parent buttons at each read, not cached. A signal handler may delete the button, so several
// paths hold a QPointer to it and stop once it is gone.
TqvButton::TqvButton(QWidget *parent) : QWidget(parent)
{
    Init();
    // While the QWidget base is being built, events cannot reach TqvButton::event, so the parent
    // is handled here. The object name is still empty at this point, and that uses up the one name
    // caption.
    if (parentWidget())
        ParentChanged();
}

TqvButton::TqvButton(const QString &name, QWidget *parent) : QWidget(nullptr)
{
    setObjectName(name);
    Init();
    if (parent)
        setParent(parent); // ParentChange sets the name caption
}

TqvButton::~TqvButton() = default;

void TqvButton::Init()
{
    resize(75, 26);
    setFocusPolicy(Qt::TabFocus);
    // The face covers the whole widget, so Qt need not erase the background before each paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_captionA = new TqvBtnCaption(this);
    m_captionB = new TqvBtnCaption(this);
    m_image = new TqvBtnImage(this);
    // The Ps values start as copies of the normal ones and do not follow later changes to them.
    m_psColor = Color();
    m_psFont = font();
    m_psFontColor = FontColor();
    InstallDialogKeyFilter();
    TqvButtonAccessible::InstallFactory();
}

// ---------------------------------------------------------------- properties

void TqvButton::Repaint()
{
    // s_deferPaint is a count, so TDeferPaint objects can nest: with two alive it is 2, and
    // painting at once resumes only when it is back at 0.
    if (m_painting || s_deferPaint > 0)
        update(); // a nested repaint: the paint in progress uses the new values
    else
        repaint();
}

void TqvButton::SetButtonStyle(TqvButtonStyle value)
{
    if (value != m_buttonStyle) {
        m_buttonStyle = value;
        ApplyShape();
    }
    Repaint();
}

void TqvButton::ApplyShape()
{
    // The mask is built for the current size, so resizeEvent calls this again for round styles.
    // m_shapeApplied makes sure that only a mask set here is cleared.
    if (IsRoundStyle(m_buttonStyle)) {
        setMask(qvlayout::RoundShape(width(), height(), CornerSize()));
        m_shapeApplied = true;
    } else if (m_shapeApplied) {
        clearMask();
        m_shapeApplied = false;
    }
}

void TqvButton::SetGradation(bool value)
{
    if (value == m_gradation)
        return;
    m_gradation = value;
    // One-way: switching gradation off again does not bring ParentColor back.
    if (value)
        m_parentColor = false;
    Repaint();
}

void TqvButton::SetGradBeginColor(TColor value)
{
    if (value == m_gradBeginColor)
        return;
    m_gradBeginColor = value;
    Repaint();
}

void TqvButton::SetGradEndColor(TColor value)
{
    if (value == m_gradEndColor)
        return;
    m_gradEndColor = value;
    Repaint();
}

void TqvButton::SetHasFocus(bool value)
{
    if (value == m_hasFocus)
        return;
    m_hasFocus = value;
    Repaint();
}

void TqvButton::SetImage(const QObject *value)
{
    // Image Assign does not repaint, so the call below is needed. A null or foreign source throws
    // before it is reached.
    m_image->Assign(value);
    Repaint();
}

void TqvButton::SetCaptionA(const QObject *value)
{
    m_captionA->Assign(value);
    Repaint();
}

void TqvButton::SetCaptionB(const QObject *value)
{
    m_captionB->Assign(value);
    Repaint();
}

void TqvButton::SetCaptionLineSpace(int value)
{
    if (value == m_captionLineSpace)
        return;
    m_captionLineSpace = value;
    Repaint();
}

void TqvButton::SetCaptionTop(int value)
{
    // An equal value leaves centring alone: on a new button SetCaptionTop(0) keeps
    // CaptionVertCenter true, while SetCaptionTop(3) clears it.
    if (value == m_captionTop)
        return;
    m_captionTop = value;
    m_captionVertCenter = false;
    Repaint();
}

void TqvButton::SetCaptionVertCenter(bool value)
{
    if (value == m_captionVertCenter)
        return;
    m_captionVertCenter = value;
    if (value)
        Repaint();
}

void TqvButton::SetFlatFrameType(TqvBtnFrameType value)
{
    if (value == m_flatFrameType)
        return;
    m_flatFrameType = value;
    Repaint();
}

TColor TqvButton::Color() const
{
    // Climbs while each direct parent is a button with ParentColor set. If a clGray button holds
    // B, and B holds C, both with ParentColor, then C asks B, B asks the outer button, and the
    // answer is 0x808080. Without a parent the own colour is used.
    if (m_parentColor) {
        if (const auto *parentButton = qobject_cast<const TqvButton *>(parentWidget()))
            return parentButton->Color();
        if (parentWidget())
            return ValueFromColor(parentWidget()->palette().color(QPalette::Window));
    }
    return m_color;
}

void TqvButton::SetColor(TColor value)
{
    m_color = value;
    m_parentColor = false;
    update();
    NotifyParentColorChanged();
}

void TqvButton::SetParentColor(bool value)
{
    if (value == m_parentColor)
        return;
    m_parentColor = value;
    update();
    NotifyParentColorChanged();
}

// Child buttons that take this button's colour repaint with it.
void TqvButton::NotifyParentColorChanged()
{
    // Direct children only, matching Color(), which looks no further than the direct parent. The
    // walk stops at a button with its own colour, since nothing below it depends on this one.
    for (auto *child : findChildren<TqvButton *>(Qt::FindDirectChildrenOnly)) {
        if (child->ParentColor()) {
            child->update();
            child->NotifyParentColorChanged();
        }
    }
}

void TqvButton::SetFont(const QFont &value)
{
    setFont(value);
    m_parentFont = false;
    update();
}

TColor TqvButton::FontColor() const
{
    if (m_parentFont) {
        if (const auto *parentButton = qobject_cast<const TqvButton *>(parentWidget()))
            return parentButton->FontColor();
        return clWindowText;
    }
    return m_fontColor;
}

void TqvButton::SetFontColor(TColor value)
{
    if (m_parentFont) {
        QFont own = font(); // keep the inherited font, now as this button's own
        // Marking every attribute as set stops Qt from merging later changes of the parent's font
        // into this one.
        own.setResolveMask(QFont::AllPropertiesResolved);
        setFont(own);
    }
    m_fontColor = value;
    m_parentFont = false;
    update();
}

void TqvButton::SetParentFont(bool value)
{
    if (value == m_parentFont)
        return;
    m_parentFont = value;
    // A default QFont has no attribute set, so Qt fills all of them from the parent. Switching off
    // instead copies the parent's colour, so the text colour does not jump.
    if (value)
        setFont(QFont()); // inherit again
    else
        m_fontColor = FontColorOfParent();
    update();
}

TColor TqvButton::FontColorOfParent() const
{
    if (const auto *parentButton = qobject_cast<const TqvButton *>(parentWidget()))
        return parentButton->FontColor();
    return clWindowText;
}

bool TqvButton::TabStop() const
{
    // Tests the tab bit alone, so a wider policy such as Qt::StrongFocus also counts as a tab
    // stop.
    return focusPolicy() & Qt::TabFocus;
}

void TqvButton::SetTabStop(bool value)
{
    setFocusPolicy(value ? Qt::TabFocus : Qt::NoFocus);
}

// ---------------------------------------------------------------- push and click

void TqvButton::SetPush(bool value)
{
    if (value == m_push)
        return;
    m_push = value;
    TqvButtonAccessible::NotifyCheckedChanged(this);
    // Setting Push to true acts as a full click, with modal result, group release and OnClick.
    // Setting it to false only repaints, which lets Click release group mates without starting
    // clicks of their own.
    if (value)
        Click();
    else
        Repaint();
}

QWidget *TqvButton::Form() const
{
    // window() of a parentless widget is the widget itself; without this test the button would
    // become its own form.
    return parentWidget() ? window() : nullptr;
}

// The order matters: the modal result is stored and the group mates are released before the
// handler runs, so the handler sees the new state. Only then may the dialog close.
void TqvButton::Click()
{
    m_down = false;
    QWidget *form = Form();
    if (form) {
        form->setProperty("modalResult", m_modalResult);
        if (auto *dialog = qobject_cast<QDialog *>(form))
            dialog->setResult(m_modalResult);
        if (m_activate && m_groupIndex != 0) {
            // Depth first, each parent's children in creation order.
            const auto buttons = form->findChildren<TqvButton *>();
            for (TqvButton *mate : buttons) {
                // Mates sharing this button's Tag stay as they are, which also leaves out the
                // button itself. With GroupIndex 1 and tags 1, 2, 2, clicking a button tagged 2
                // releases only the one tagged 1.
                if (mate->Tag() != m_tag && mate->GroupIndex() == m_groupIndex)
                    mate->SetPush(false);
            }
        }
    }
    const QPointer<TqvButton> self(this);
    PlainClick();
    if (!self)
        return;
    update();
    // Reads the dialog's current result, not m_modalResult, so an OnClick handler can keep the
    // dialog open with setResult(0) or close it with another code.
    if (auto *dialog = qobject_cast<QDialog *>(form); dialog && dialog->isVisible()
                                                     && dialog->result() != 0)
        dialog->done(dialog->result());
}

void TqvButton::PressClick()
{
    // Flips m_push directly: SetPush(true) would run Click by itself, and the call below would
    // make it a second click.
    if (m_alternative) {
        m_push = !m_push;
        TqvButtonAccessible::NotifyCheckedChanged(this);
    }
    Click();
}

void TqvButton::PlainClick()
{
    // Any connection to OnClick, from whatever receiver, takes precedence over the linked action.
    const bool handled = isSignalConnected(QMetaMethod::fromSignal(&TqvButton::OnClick));
    if (m_action && !handled)
        m_action->trigger();
    else
        emit OnClick(this);
}

TShiftState TqvButton::CurrentShiftState()
{
    // Asks for the live state, since a leave event carries neither modifier keys nor mouse
    // buttons.
    return qvlogic::ShiftStateFrom(QGuiApplication::queryKeyboardModifiers(),
                                   QGuiApplication::mouseButtons());
}

// ---------------------------------------------------------------- keyboard

bool TqvButton::DialogKey(int key, Qt::KeyboardModifiers modifiers)
{
    if (!qvlogic::TakesDialogKey(key, modifiers, hasFocus(), m_cancel, m_hasFocus))
        return false;
    // The full Click, unlike Enter in keyPressEvent. It may delete the button, so no member is
    // touched afterwards.
    Click();
    return true;
}

void TqvButton::keyPressEvent(QKeyEvent *e)
{
    const QPointer<TqvButton> self(this);
    emit OnKeyDown(this, e->key(), qvlogic::ShiftStateFrom(e->modifiers(),
                                                           QGuiApplication::mouseButtons()));
    if (!self)
        return;
    // An Enter that arrives here raises only the plain click: no modal result is stored and no
    // group mate released. It also ends here, without OnKeyPress.
    if (isEnabled() && qvlogic::IsEnterKey(e->key())) {
        e->accept();
        PlainClick();
        return;
    }
    // Keys such as the arrows or Shift produce no text and so raise OnKeyDown alone.
    if (!e->text().isEmpty())
        emit OnKeyPress(this, e->text());
    QWidget::keyPressEvent(e);
}

void TqvButton::keyReleaseEvent(QKeyEvent *e)
{
    if (qvlogic::IsEnterKey(e->key())) {
        m_down = false;
        update();
    }
    QWidget::keyReleaseEvent(e);
}

// ---------------------------------------------------------------- mouse

void TqvButton::LeftPress(bool secondOfDouble)
{
    // The focus policy covers only the Tab key, so a click has to take the focus explicitly.
    if (m_hasFocus)
        setFocus(Qt::MouseFocusReason);
    m_down = true;
    m_leftPressed = true;
    m_secondPressOfDouble = secondOfDouble;
    // Push flips at the press so the face shows it at once; going round SetPush keeps Click for
    // the release.
    if (m_alternative) {
        m_push = !m_push;
        TqvButtonAccessible::NotifyCheckedChanged(this);
    }
    Repaint();
}

void TqvButton::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton)
        LeftPress(false);
    const QPoint p = e->position().toPoint();
    emit OnMouseDown(this, e->button(), qvlogic::ShiftStateFrom(e->modifiers(), e->buttons()),
                     p.x(), p.y());
}

// Qt delivers the second press of a double click as a press followed by this
// event; the press has flipped Push already, so here only the double click is
// raised and the coming release is kept from clicking.
void TqvButton::mouseDoubleClickEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton) {
        mousePressEvent(e);
        return;
    }
    const QPointer<TqvButton> self(this);
    // Read before OnDblClick is raised, because its handler may change the press state.
    const bool pressSeen = m_leftPressed;
    m_secondPressOfDouble = true;
    emit OnDblClick(this);
    if (!self || pressSeen)
        return;
    // no press came first (it went elsewhere): this is the press
    LeftPress(true);
    const QPoint p = e->position().toPoint();
    emit OnMouseDown(this, e->button(),
                     qvlogic::ShiftStateFrom(e->modifiers(), e->buttons()) | ssDouble, p.x(),
                     p.y());
}

void TqvButton::mouseReleaseEvent(QMouseEvent *e)
{
    const QPointer<TqvButton> self(this);
    const QPoint p = e->position().toPoint();
    if (e->button() == Qt::LeftButton) {
        // A click needs a left press seen by this button, not the second of a double click, and a
        // release inside the rectangle. The result is taken before both flags are reset, and they
        // are reset before Click, whose handler may run its own event loop or delete the button.
        const bool click = m_leftPressed && !m_secondPressOfDouble && rect().contains(p);
        m_leftPressed = false;
        m_secondPressOfDouble = false;
        if (click) {
            Click();
            if (!self)
                return;
        }
        m_down = false;
        Repaint();
    }
    emit OnMouseUp(this, e->button(), qvlogic::ShiftStateFrom(e->modifiers(), e->buttons()),
                   p.x(), p.y());
}

void TqvButton::mouseMoveEvent(QMouseEvent *e)
{
    const QPoint p = e->position().toPoint();
    emit OnMouseMove(this, qvlogic::ShiftStateFrom(e->modifiers(), e->buttons()), p.x(), p.y());
}

void TqvButton::contextMenuEvent(QContextMenuEvent *e)
{
    if (m_popupMenu) {
        m_popupMenu->popup(e->globalPos());
        e->accept();
        return;
    }
    QWidget::contextMenuEvent(e);
}

// ---------------------------------------------------------------- enter and leave

void TqvButton::PointerEntered(const QEvent *e)
{
    // The position where the pointer came in, else where it is now.
    const QPoint global = e->type() == QEvent::Enter
                              ? static_cast<const QEnterEvent *>(e)->globalPosition().toPoint()
                              : QCursor::pos();
    // The event may belong to a child widget, so the position goes through global coordinates to
    // become relative to the button.
    const QPoint p = mapFromGlobal(global);
    DoMouseEnter(CurrentShiftState(), p.x(), p.y());
}

void TqvButton::PointerLeft()
{
    const QPoint p = mapFromGlobal(QCursor::pos());
    DoMouseLeave(CurrentShiftState(), p.x(), p.y());
}

void TqvButton::DoMouseEnter(TShiftState shift, int x, int y)
{
    const QPointer<TqvButton> self(this);
    emit OnMouseEnter(this, shift, x, y);
    if (self && m_leftPressed)
        Repaint();
}

void TqvButton::DoMouseLeave(TShiftState shift, int x, int y)
{
    const QPointer<TqvButton> self(this);
    emit OnMouseLeave(this, shift, x, y);
    // Only Down ends here. m_leftPressed stays set, and it is what mouseReleaseEvent tests for a
    // click.
    if (self)
        m_down = false;
}

// Enter and leave of every descendant widget count as the button's own: the
// button watches its whole subtree, following children as they come and go.
void TqvButton::WatchSubtree(QObject *object)
{
    // Installing the same filter twice does not make it run twice, so watching an object again
    // does no harm.
    object->installEventFilter(this);
    for (QObject *child : object->children())
        WatchSubtree(child);
}

void TqvButton::UnwatchSubtree(QObject *object)
{
    object->removeEventFilter(this);
    for (QObject *child : object->children())
        UnwatchSubtree(child);
}

bool TqvButton::eventFilter(QObject *watched, QEvent *e)
{
    switch (e->type()) {
    case QEvent::Enter:
        // Captions, the image and other plain QObjects are watched as well, but only widgets have
        // a pointer to enter or leave them.
        if (watched->isWidgetType())
            PointerEntered(e);
        break;
    case QEvent::Leave:
        if (watched->isWidgetType())
            PointerLeft();
        break;
    case QEvent::ChildAdded:
        // A child may still be under construction here, with no children yet; those it gets later
        // arrive through its own ChildAdded, which this filter also sees.
        WatchSubtree(static_cast<QChildEvent *>(e)->child());
        break;
    case QEvent::ChildRemoved:
        UnwatchSubtree(static_cast<QChildEvent *>(e)->child());
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, e);
}

// ---------------------------------------------------------------- notifications

void TqvButton::ParentChanged()
{
    // ParentChange also comes when the parent is taken away; that must not use up the one name
    // caption.
    if (!parentWidget() || m_nameCaptionSet)
        return;
    m_nameCaptionSet = true;
    const QString name = objectName();
    // A name that cp932 cannot express falls back to its Latin-1 bytes.
    m_captionA->SetCaption(cp932::fromUnicode(name).value_or(name.toLatin1()));
}

bool TqvButton::event(QEvent *e)
{
    switch (e->type()) {
    case QEvent::ParentChange:
        ParentChanged();
        break;
    case QEvent::Enter:
        PointerEntered(e);
        break;
    case QEvent::Leave:
        PointerLeft();
        break;
    case QEvent::ChildAdded:
        WatchSubtree(static_cast<QChildEvent *>(e)->child());
        break;
    case QEvent::ChildRemoved:
        UnwatchSubtree(static_cast<QChildEvent *>(e)->child());
        break;
    case QEvent::EnabledChange:
        update();
        break;
    case QEvent::PaletteChange:
        // With ParentColor the face may use the parent's window colour, which changes with the
        // palette.
        if (m_parentColor)
            update();
        break;
    default:
        break;
    }
    return QWidget::event(e);
}

void TqvButton::focusInEvent(QFocusEvent *)
{
    // With HasFocus false, gaining the focus causes neither a signal nor a repaint; the base
    // handler, which would repaint, is not called.
    if (!m_hasFocus)
        return;
    emit OnEnter(this);
    update();
}

void TqvButton::focusOutEvent(QFocusEvent *)
{
    if (!m_hasFocus)
        return;
    emit OnExit(this);
    update();
}

void TqvButton::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // The mask must match the new size before painting, or the old outline would clip the face.
    // OnResize comes last, so its handlers find the button already reshaped.
    if (IsRoundStyle(m_buttonStyle))
        ApplyShape();
    Repaint();
    emit OnResize(this);
}
