// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/TRadioGroup.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {
constexpr int kCaptionHeight = 14; // FillBox: room for the group caption above the items
constexpr int kMargin = 4;
} // namespace

TRadioGroup::TRadioGroup(QWidget *parent, TArrangement arrangement)
    : QGroupBox(parent), m_group(new QButtonGroup(this))
{
    if (arrangement == TArrangement::SizeToItems)
        m_layout = new QVBoxLayout(this);
    connect(m_group, &QButtonGroup::idClicked, this, &TRadioGroup::Clicked);
}

void TRadioGroup::SetItems(const QStringList &items)
{
    qDeleteAll(m_buttons);
    m_buttons.clear();
    for (int i = 0; i < items.size(); ++i) {
        auto *button = new QRadioButton(items.at(i), this);
        m_group->addButton(button, i);
        if (m_layout)
            m_layout->addWidget(button);
        m_buttons.append(button);
    }
    LayOutButtons();
}

int TRadioGroup::ItemIndex() const
{
    return m_group->checkedId();
}

void TRadioGroup::SetItemIndex(int index)
{
    index = std::clamp(index, -1, Count() - 1);
    if (index >= 0) {
        m_buttons.at(index)->setChecked(true);
        return;
    }
    // An exclusive group never lets its last checked button go, so lift the
    // exclusion for the moment of unchecking.
    if (QAbstractButton *checked = m_group->checkedButton()) {
        m_group->setExclusive(false);
        checked->setChecked(false);
        m_group->setExclusive(true);
    }
}

void TRadioGroup::resizeEvent(QResizeEvent *event)
{
    QGroupBox::resizeEvent(event);
    LayOutButtons();
}

// FillBox: items share the height below the caption equally, one column.
void TRadioGroup::LayOutButtons()
{
    if (m_layout || m_buttons.isEmpty())
        return;
    const int itemHeight = std::max(1, (height() - kCaptionHeight - kMargin) / Count());
    for (int i = 0; i < Count(); ++i)
        m_buttons.at(i)->setGeometry(kMargin * 2, kCaptionHeight + i * itemHeight,
                                     width() - kMargin * 3, itemHeight);
}
