#pragma once
// A captioned group of radio buttons with an item index: -1 while no button is
// checked, else the index of the checked one. Setting the index clamps it into
// -1 ... count-1, so stored or received codes past the last item select the last.
#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit TRadioGroup(QWidget *parent = nullptr);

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
    QList<QRadioButton *> m_buttons;
};
