// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/TqvBtnImage.h"
#include "widgets/QvErrors.h"
#include "widgets/TqvButton.h"

// Stores a button's picture with its placement flags and repaints the owner when a change should
// show at once. Explicit positions and centring are tied together: a new Left or Top ends centring
// on that axis. Assign and switching a placement flag off only store values, so the caller or the
// next paint brings the face up to date.
TqvBtnImage::TqvBtnImage(TqvButton *owner) : QObject(owner), m_owner(owner) {}

void TqvBtnImage::RepaintOwner()
{
    if (m_owner)
        m_owner->Repaint();
}

void TqvBtnImage::SetPicture(const TPicture &value)
{
    // Picture() hands out a reference to this very member, so it can come back as the argument.
    if (&value == &m_picture)
        return;
    const bool drawable = value.kind() == TPicture::pkBitmap || value.kind() == TPicture::pkIcon;
    // isEmpty also catches a bitmap or icon that was made from a null image.
    if (!drawable || value.isEmpty()) {
        m_picture = TPicture();
        return;
    }
    m_picture = value;
    RepaintOwner();
}

void TqvBtnImage::SetLeft(int value)
{
    if (value == m_left)
        return;
    m_left = value;
    m_horzCenter = false;
    RepaintOwner();
}

void TqvBtnImage::SetTop(int value)
{
    // An equal value returns before centring is touched: on a new image SetTop(0) leaves
    // VertCenter true, while SetTop(5) clears it.
    if (value == m_top)
        return;
    m_top = value;
    m_vertCenter = false;
    RepaintOwner();
}

void TqvBtnImage::SetTransParent(bool value)
{
    if (value == m_transParent)
        return;
    m_transParent = value;
    RepaintOwner();
}

void TqvBtnImage::SetVisible(bool value)
{
    if (value == m_visible)
        return;
    m_visible = value;
    RepaintOwner();
}

void TqvBtnImage::SetVertCenter(bool value)
{
    if (value == m_vertCenter)
        return;
    m_vertCenter = value;
    if (value)
        RepaintOwner();
}

void TqvBtnImage::SetHorzCenter(bool value)
{
    if (value == m_horzCenter)
        return;
    m_horzCenter = value;
    if (value)
        RepaintOwner();
}

void TqvBtnImage::SetStretch(bool value)
{
    if (value == m_stretch)
        return;
    m_stretch = value;
    if (value)
        RepaintOwner();
}

void TqvBtnImage::Assign(const QObject *source)
{
    const auto *other = qobject_cast<const TqvBtnImage *>(source);
    if (!other) {
        const char *kind = source ? source->metaObject()->className() : "nil";
        throw EqvAssignError(QStringLiteral("Cannot assign a %1 to a TqvBtnImage")
                                 .arg(QLatin1String(kind)));
    }
    if (other == this)
        return;
    // Copied field by field because SetLeft and SetTop would clear the centring flags just taken
    // from the source.
    m_picture = other->m_picture;
    m_transParent = other->m_transParent;
    m_vertCenter = other->m_vertCenter;
    m_horzCenter = other->m_horzCenter;
    m_stretch = other->m_stretch;
    m_top = other->m_top;
    m_left = other->m_left;
    m_visible = other->m_visible;
}
