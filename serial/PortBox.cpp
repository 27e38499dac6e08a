// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/PortBox.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

namespace {

// The space QLineEdit keeps on each side of its text, inside its contents.
constexpr int LineEditTextMargin = 2;

// A modifier held alone changes no text, so keyPressEvent leaves the field elided for it; the key
// that follows, such as the C of Ctrl+C, starts the edit.
bool isModifierKey(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Meta || key == Qt::Key_Alt ||
           key == Qt::Key_AltGr;
}

} // namespace

TPortField::TPortField(QComboBox *box) : QLineEdit(box)
{
    connect(this, &QLineEdit::textChanged, this, &TPortField::UpdateToolTip);
    // activated comes from the user's choice in the list, even of the item already current; a
    // change of index made by the program does not end an edit.
    connect(box, &QComboBox::activated, this, [this] { SetEditing(false); });
}

QRect TPortField::TextRect() const
{
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    // With contents 100 pixels wide and no text margins, 2 pixels go on each side and TextWidth()
    // is 96.
    return contents.marginsRemoved(textMargins()).adjusted(LineEditTextMargin, 0, -LineEditTextMargin, 0);
}

int TPortField::TextWidth() const
{
    return TextRect().width();
}

// As QLineEdit measures it: the text and the cursor after it, with a pixel to spare.
bool TPortField::Fits() const
{
    const int cursor = style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this);
    return fontMetrics().horizontalAdvance(text()) + cursor + 1 <= TextWidth();
}

QString TPortField::DisplayedText() const
{
    // paintEvent tests the same condition; the two must stay in step, or the field would paint
    // something other than what this returns.
    if (Editing_ || Fits())
        return text();
    return fontMetrics().elidedText(text(), Qt::ElideMiddle, TextWidth());
}

void TPortField::SetEditing(bool editing)
{
    if (Editing_ == editing)
        return;
    Editing_ = editing;
    update();
}

void TPortField::paintEvent(QPaintEvent *event)
{
    if (Editing_ || Fits())
        QLineEdit::paintEvent(event);
    else
        PaintElided();
}

// The panel as QLineEdit draws it, then the elided text: highlighted when all
// of it is selected (as after a Tab into the box), so typing is seen to
// replace it.
void TPortField::PaintElided()
{
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);

    const QRect area = TextRect();
    const QString shown = DisplayedText();
    const int flags = int(QStyle::visualAlignment(layoutDirection(), alignment()));
    // A partial selection is drawn plain: its positions count characters of the whole text and
    // have no exact place in the elided one.
    const bool selected = hasFocus() && hasSelectedText() && selectedText() == text();
    if (selected) {
        // Measured with the flags used for drawing, so the highlight lies under the shown text and
        // not across the whole field.
        const QRect textBounds = painter.boundingRect(area, flags, shown);
        painter.fillRect(textBounds, palette().brush(QPalette::Highlight));
        painter.setPen(palette().color(QPalette::HighlightedText));
    } else {
        painter.setPen(palette().color(QPalette::Text));
    }
    painter.drawText(area, flags, shown);
}

void TPortField::keyPressEvent(QKeyEvent *event)
{
    if (!isModifierKey(event->key()))
        SetEditing(true);
    QLineEdit::keyPressEvent(event);
}

void TPortField::inputMethodEvent(QInputMethodEvent *event)
{
    // Composed text arrives here rather than as key presses, so it has to start an edit by itself.
    SetEditing(true);
    QLineEdit::inputMethodEvent(event);
}

void TPortField::mousePressEvent(QMouseEvent *event)
{
    // QLineEdit places the cursor by the whole text, so the whole text has to be on show from this
    // click on.
    SetEditing(true);
    QLineEdit::mousePressEvent(event);
}

void TPortField::mouseDoubleClickEvent(QMouseEvent *event)
{
    SetEditing(true);
    QLineEdit::mouseDoubleClickEvent(event);
}

// The box's own list taking focus leaves an edit going; anything else ends it.
void TPortField::focusOutEvent(QFocusEvent *event)
{
    if (event->reason() != Qt::PopupFocusReason)
        SetEditing(false);
    QLineEdit::focusOutEvent(event);
}

void TPortField::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    UpdateToolTip();
}

void TPortField::changeEvent(QEvent *event)
{
    QLineEdit::changeEvent(event);
    // Either change can alter the text's width or the room for it, and with that the answer of
    // Fits().
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        UpdateToolTip();
}

void TPortField::UpdateToolTip()
{
    setToolTip(Fits() ? QString() : text());
}

void FitPortList(QComboBox *box)
{
    QAbstractItemView *view = box->view();
    view->setTextElideMode(Qt::ElideMiddle);
    for (int i = 0; i < box->count(); ++i)
        box->setItemData(i, box->itemText(i), Qt::ToolTipRole);
    // The hint covers the widest item; the frame is added for both sides because it takes its room
    // from the items.
    int width = view->sizeHintForColumn(0) + 2 * view->frameWidth();
    // The scroll bar also takes room from the items, but appears only when the list is longer than
    // the box shows at once: with a limit of 10, from the 11th item on.
    if (box->count() > box->maxVisibleItems())
        width += view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
    if (const QScreen *screen = box->screen())
        width = std::min(width, screen->availableGeometry().width());
    // A minimum, not a fixed width, so the list can still be wider than its items need. It is
    // computed afresh on each call and shrinks again when long names go.
    view->setMinimumWidth(width);
}
