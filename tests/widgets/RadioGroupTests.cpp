// SPDX-License-Identifier: GPL-3.0-or-later
// The radio group: its item index in both arrangements, the user's click, and
// where each arrangement puts the buttons.
#include "widgets/TRadioGroup.h"
#include <QRadioButton>
#include <QTest>
#include <climits>
#include <gtest/gtest.h>

namespace {

using TArrangement = TRadioGroup::TArrangement;

TEST(RadioGroup, ItemIndexClampsIntoTheItems)
{
    for (TArrangement arrangement : {TArrangement::FillBox, TArrangement::SizeToItems}) {
        TRadioGroup group(nullptr, arrangement);
        group.SetItems({"LSB", "USB", "CW"});
        EXPECT_EQ(group.ItemIndex(), -1);
        const std::pair<int, int> cases[] = {{1, 1}, {7, 2}, {-5, -1}, {0, 0}, {-1, -1}, {INT_MAX, 2}, {INT_MIN, -1}};
        for (auto [value, index] : cases) {
            group.SetItemIndex(value);
            EXPECT_EQ(group.ItemIndex(), index) << value;
            for (int i = 0; i < group.Count(); ++i)
                EXPECT_EQ(group.Button(i)->isChecked(), i == index) << value << " button " << i;
        }
    }
}

TEST(RadioGroup, UserClickIsReportedAndExclusive)
{
    TRadioGroup group;
    group.SetItems({"300Hz", "1KHz"});
    group.resize(85, 145);
    int clicked = -1;
    QObject::connect(&group, &TRadioGroup::Clicked, [&](int index) { clicked = index; });
    group.SetItemIndex(0);
    group.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&group));
    QTest::mouseClick(group.Button(1), Qt::LeftButton, {}, QPoint(8, group.Button(1)->height() / 2));
    EXPECT_EQ(clicked, 1);
    EXPECT_EQ(group.ItemIndex(), 1);
    EXPECT_FALSE(group.Button(0)->isChecked());
}

// A box placed by geometry: the buttons share its height below the caption,
// again after every resize.
TEST(RadioGroup, FillBoxSharesTheBoxHeight)
{
    TRadioGroup group;
    group.SetItems({"LSB", "USB", "CW", "DSB", "FSK", "FAX"});
    group.resize(85, 145);
    group.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&group));
    for (int height : {145, 220}) {
        group.resize(85, height);
        const int itemHeight = (height - 18) / 6;
        for (int i = 0; i < group.Count(); ++i)
            EXPECT_EQ(group.Button(i)->geometry(), QRect(8, 14 + i * itemHeight, 73, itemHeight))
                << height << " button " << i;
    }
}

// A box in a layout: it asks for room for every button, and they stand one
// below the other inside it.
TEST(RadioGroup, SizeToItemsHoldsEveryButton)
{
    TRadioGroup group(nullptr, TArrangement::SizeToItems);
    group.setTitle(QStringLiteral("MODE"));
    group.SetItems({"LSB", "USB", "CW", "DSB", "FSK", "FAX"});
    group.resize(group.sizeHint());
    group.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&group));
    int below = 0;
    for (int i = 0; i < group.Count(); ++i) {
        const QRect button = group.Button(i)->geometry();
        EXPECT_TRUE(group.contentsRect().contains(button)) << i;
        EXPECT_GE(button.height(), group.Button(i)->sizeHint().height()) << i;
        EXPECT_GE(button.top(), below) << i;
        below = button.bottom() + 1;
    }
}

} // namespace
