// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the port box shows names wider than itself (device paths such as
// /dev/serial/by-id/usb-..., or a pty link under /run/user): its field shows
// a text that does not fit with the middle elided, beginning and end intact,
// and has the whole text as tooltip; its list opens wide enough for the
// longest name.
//
// The field shows the text itself while the user edits it: from a key or a
// click in the field until the field loses focus or an item of the list is
// chosen. Focus alone (the window opening with the box first in line, a
// Tab into it) leaves the text elided.
#include <QLineEdit>
#include <QString>

class QComboBox;

class TPortField : public QLineEdit {
public:
    // box: the combo box the field is for (its chosen items end editing).
    explicit TPortField(QComboBox *box);

    // The width the field has for its text.
    int TextWidth() const;
    // Whether the user is editing the text (it is shown as it stands then).
    bool Editing() const { return Editing_; }
    // What the field shows: the text itself while it is edited or fits,
    // otherwise the text elided in the middle to TextWidth().
    QString DisplayedText() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    bool Fits() const;
    QRect TextRect() const;
    void SetEditing(bool editing);
    void PaintElided();
    void UpdateToolTip();

    bool Editing_ = false;
};

// Makes box's list as wide as its widest item (the screen's width at most),
// eliding in the middle what still does not fit, each item with its whole
// text as tooltip. Called again after the items change.
void FitPortList(QComboBox *box);
