// SPDX-License-Identifier: GPL-3.0-or-later
// The panel button as assistive technology sees it, through QAccessible in
// process: name, role, checked state, and the press action against a real
// mouse click on a twin button.
#include "common/Cp932.h"
#include "widgets/TqvButton.h"
#include <QAccessible>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

class AccessibleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        window->resize(400, 100);
    }
    TqvButton *Add(const QString &name)
    {
        auto *b = new TqvButton(name, window.get());
        b->move(10 + 90 * int(window->findChildren<TqvButton *>().size() - 1), 10);
        return b;
    }
    void Show()
    {
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    static QAccessibleInterface *Of(TqvButton *b) { return QAccessible::queryAccessibleInterface(b); }
    static void Press(TqvButton *b)
    {
        QAccessibleInterface *a = Of(b);
        ASSERT_NE(a, nullptr);
        ASSERT_NE(a->actionInterface(), nullptr);
        a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }
    void Click(TqvButton *b)
    {
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, b->mapTo(window.get(), QPoint(20, 10)));
    }

    std::unique_ptr<QWidget> window;
};

} // namespace

TEST_F(AccessibleTest, NameIsTheDecodedCaptionElseTheObjectName)
{
    TqvButton *b = Add("connect_button");
    QAccessibleInterface *a = Of(b);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text(QAccessible::Name), "connect_button"); // the name caption
    const QString shown = QString::fromUtf8("接続");
    b->CaptionA()->SetCaption(cp932::fromUnicode(shown).value());
    EXPECT_EQ(a->text(QAccessible::Name), shown);
    b->CaptionA()->SetCaption({});
    EXPECT_EQ(a->text(QAccessible::Name), "connect_button");
    b->setAccessibleName("Connect");
    EXPECT_EQ(a->text(QAccessible::Name), "Connect");
    b->SetHint("hint");
    EXPECT_EQ(a->text(QAccessible::Description), "hint");
}

TEST_F(AccessibleTest, RolesAndActionsFollowTheKindOfButton)
{
    TqvButton *push = Add("push");
    TqvButton *toggle = Add("toggle");
    toggle->SetAlternative(true);
    TqvButton *cell = Add("cell");
    cell->SetActivate(false);
    cell->CaptionA()->SetCaption("7");

    EXPECT_EQ(Of(push)->role(), QAccessible::Button);
    EXPECT_FALSE(Of(push)->state().checkable);
    EXPECT_EQ(Of(push)->actionInterface()->actionNames(),
              QStringList{QAccessibleActionInterface::pressAction()});

    EXPECT_EQ(Of(toggle)->role(), QAccessible::Button);
    EXPECT_TRUE(Of(toggle)->state().checkable);
    EXPECT_FALSE(Of(toggle)->state().checked);
    toggle->SetPush(true);
    EXPECT_TRUE(Of(toggle)->state().checked);
    EXPECT_TRUE(Of(toggle)->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::pressAction()));

    // an inert display cell shows its caption and offers nothing to do
    EXPECT_EQ(Of(cell)->role(), QAccessible::StaticText);
    EXPECT_EQ(Of(cell)->text(QAccessible::Name), "7");
    EXPECT_TRUE(Of(cell)->actionInterface()->actionNames().isEmpty());
}

// The press action and a mouse click on a twin leave the same state and
// raise the same clicks, seen at the same Push.
TEST_F(AccessibleTest, PressActsAsAMouseClick)
{
    struct Case {
        const char *what;
        bool alternative;
        int groupIndex;
    };
    const Case cases[] = {{"push", false, 0}, {"toggle", true, 0}, {"group member", true, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        window = std::make_unique<QWidget>();
        window->resize(400, 100);
        // two pairs of a button and its group mate, each pair a group of its own
        TqvButton *pressed = Add("pressed");
        TqvButton *pressedMate = Add("pressed mate");
        TqvButton *clicked = Add("clicked");
        TqvButton *clickedMate = Add("clicked mate");
        int tag = 0;
        for (TqvButton *b : {pressed, pressedMate, clicked, clickedMate}) {
            b->SetAlternative(c.alternative);
            b->SetTag(++tag);
        }
        if (c.groupIndex != 0) {
            pressed->SetGroupIndex(1);
            pressedMate->SetGroupIndex(1);
            clicked->SetGroupIndex(2);
            clickedMate->SetGroupIndex(2);
        }
        Show();
        QList<bool> pushAtPress, pushAtClick;
        QObject::connect(pressed, &TqvButton::OnClick, pressed,
                         [&](TqvButton *s) { pushAtPress.append(s->Push()); });
        QObject::connect(clicked, &TqvButton::OnClick, clicked,
                         [&](TqvButton *s) { pushAtClick.append(s->Push()); });

        for (int round = 0; round < 2; ++round) {
            pressedMate->SetPush(c.alternative);
            clickedMate->SetPush(c.alternative);
            Press(pressed);
            Click(clicked);
            EXPECT_EQ(pressed->Push(), clicked->Push());
            EXPECT_EQ(Of(pressed)->state().checked, clicked->Push());
            EXPECT_EQ(pressedMate->Push(), clickedMate->Push());
            EXPECT_FALSE(pressed->Down());
        }
        // a toggle flipped twice is released; a group member pushed again after
        // its mate released it stays pushed and released the mate
        EXPECT_EQ(pressed->Push(), c.groupIndex != 0);
        EXPECT_EQ(pressedMate->Push(), c.alternative && c.groupIndex == 0);
        EXPECT_EQ(pushAtPress, pushAtClick);
        EXPECT_EQ(pushAtPress.size(), 2);
    }
}

TEST_F(AccessibleTest, DisabledButtonTakesNoPress)
{
    TqvButton *b = Add("b");
    b->SetAlternative(true);
    QSignalSpy clicks(b, &TqvButton::OnClick);
    b->SetEnabled(false);
    EXPECT_TRUE(Of(b)->actionInterface()->actionNames().isEmpty());
    Of(b)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_FALSE(b->Push());
}
