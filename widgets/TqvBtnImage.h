// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The picture on a panel button's face and its placement.
#include "widgets/TPicture.h"
#include <QObject>

class TqvButton;

class TqvBtnImage : public QObject {
    Q_OBJECT
public:
    explicit TqvBtnImage(TqvButton *owner);

    TqvButton *Owner() const { return m_owner; }

    const TPicture &Picture() const { return m_picture; }
    // Copies a bitmap or an icon and repaints; a graphic of any other kind or
    // an empty picture leaves the own picture empty, with no repaint.
    void SetPicture(const TPicture &value);
    int Left() const { return m_left; }
    void SetLeft(int value);   // also switches HorzCenter off
    int Top() const { return m_top; }
    void SetTop(int value);    // also switches VertCenter off
    bool TransParent() const { return m_transParent; }
    void SetTransParent(bool value);
    bool Visible() const { return m_visible; }
    void SetVisible(bool value);
    bool VertCenter() const { return m_vertCenter; }
    void SetVertCenter(bool value);
    bool HorzCenter() const { return m_horzCenter; }
    void SetHorzCenter(bool value);
    bool Stretch() const { return m_stretch; }
    void SetStretch(bool value);

    // Copies picture and placement from another image object, with no
    // repaint; any other kind of source throws EqvAssignError.
    void Assign(const QObject *source);

    // Replaces the picture as it stands (used by image file loading).
    void ReplacePicture(const TPicture &value) { m_picture = value; }

private:
    void RepaintOwner();

    TqvButton *m_owner;
    TPicture m_picture;
    int m_left = 10;
    int m_top = 0;
    bool m_transParent = false;
    bool m_visible = true;
    bool m_vertCenter = true;
    bool m_horzCenter = false;
    bool m_stretch = false;
};
