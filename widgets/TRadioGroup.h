// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The radio group of the main window and the editors: a captioned group box of
// radio buttons, one column, with an item index: -1 while no button is checked,
// else the index of the checked one. Setting the index clamps it into
// -1 ... count-1, so stored or received codes past the last item select the last.
//
// The buttons take their places in one of two ways: FillBox shares the box's
// height below the caption among them (a box placed by geometry, as on the
// main window); SizeToItems stacks them in a layout and the box asks for the
// room they need (a box in the editors' layouts).
#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;
class QVBoxLayout;

class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    enum class TArrangement { FillBox, SizeToItems };

    explicit TRadioGroup(QWidget *parent = nullptr, TArrangement arrangement = TArrangement::FillBox);

    void SetItems(const QStringList &items);
    int Count() const { return int(m_buttons.size()); }
    QRadioButton *Button(int index) const { return m_buttons.at(index); }

    int ItemIndex() const;
    void SetItemIndex(int index);

signals:
    // The user checked item index (not raised by SetItemIndex).
    void Clicked(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void LayOutButtons();

    QButtonGroup *m_group;
    QVBoxLayout *m_layout = nullptr; // SizeToItems only
    QList<QRadioButton *> m_buttons;
};
