// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One caption line of a panel button: its cp932 text, alignment and margins.
// Every setter stores a changed value and repaints the owning button at once.
#include "widgets/QvTypes.h"
#include <QByteArray>
#include <QObject>

class TqvButton;

class TqvBtnCaption : public QObject {
    Q_OBJECT
public:
    explicit TqvBtnCaption(TqvButton *owner);

    TqvButton *Owner() const { return m_owner; }

    const QByteArray &Caption() const { return m_caption; }
    void SetCaption(const QByteArray &value);
    TqvBtnAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TqvBtnAlignment value);
    int Left() const { return m_left; }
    void SetLeft(int value);
    int Right() const { return m_right; }
    void SetRight(int value);

    // Copies caption, alignment and margins from another caption and repaints
    // the owner; any other kind of source throws EqvAssignError.
    void Assign(const QObject *source);

private:
    void RepaintOwner();
    void NotifyNameChanged(); // of the owner, for caption A

    TqvButton *m_owner;
    QByteArray m_caption;
    TqvBtnAlignment m_alignment = taCenter;
    int m_left = 0;
    int m_right = 0;
};
