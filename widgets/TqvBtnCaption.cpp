// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/TqvBtnCaption.h"
#include "widgets/QvErrors.h"
#include "widgets/TqvButton.h"
#include "widgets/TqvButtonAccessible.h"

// Holds the text, alignment and margins of one caption line and reports changes to the button that
// owns it. Each setter returns early on an equal value, so setting the same value again costs no
// repaint. The owner is also the QObject parent, so the button deletes its captions.
TqvBtnCaption::TqvBtnCaption(TqvButton *owner) : QObject(owner), m_owner(owner) {}

void TqvBtnCaption::RepaintOwner()
{
    if (m_owner)
        m_owner->Repaint();
}

void TqvBtnCaption::NotifyNameChanged()
{
    // Caption B changes silently here: only caption A counts as the button's name.
    if (m_owner && m_owner->CaptionA() == this)
        TqvButtonAccessible::NotifyNameChanged(m_owner);
}

void TqvBtnCaption::SetCaption(const QByteArray &value)
{
    if (value == m_caption)
        return;
    m_caption = value;
    NotifyNameChanged();
    RepaintOwner();
}

void TqvBtnCaption::SetAlignment(TqvBtnAlignment value)
{
    if (value == m_alignment)
        return;
    m_alignment = value;
    RepaintOwner();
}

void TqvBtnCaption::SetLeft(int value)
{
    if (value == m_left)
        return;
    m_left = value;
    RepaintOwner();
}

void TqvBtnCaption::SetRight(int value)
{
    if (value == m_right)
        return;
    m_right = value;
    RepaintOwner();
}

void TqvBtnCaption::Assign(const QObject *source)
{
    const auto *other = qobject_cast<const TqvBtnCaption *>(source);
    if (!other) {
        const char *kind = source ? source->metaObject()->className() : "nil";
        throw EqvAssignError(QStringLiteral("Cannot assign a %1 to a TqvBtnCaption")
                                 .arg(QLatin1String(kind)));
    }
    // Fields are copied directly rather than through the setters, so four changes cost one
    // repaint. A failed cast has thrown by now, leaving this caption untouched.
    m_alignment = other->m_alignment;
    m_caption = other->m_caption;
    m_left = other->m_left;
    m_right = other->m_right;
    NotifyNameChanged();
    RepaintOwner();
}
