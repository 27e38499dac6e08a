// SPDX-License-Identifier: GPL-3.0-or-later
// Mouse, keyboard, focus and pointer enter/leave, driven by real input events
// through the window (offscreen platform).
#include "widgets/TqvButton.h"
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A shown window with buttons laid out in a row at known places.
class InputTest : public ::testing::Test {
protected:
    // Leaves the window hidden, so that a test can add and set up its buttons before Show() brings
    // them all up together.
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        window->resize(400, 200);
    }
    // The new button is already among the window's children when they are counted, hence the - 1:
    // the first lands at x = 10, the second at 100. The search goes to any depth, so buttons
    // inside other widgets move the next place on too.
    TqvButton *Add(const QString &name, QWidget *parent = nullptr)
    {
        auto *b = new TqvButton(name, parent ? parent : window.get());
        b->move(10 + 90 * int(window->findChildren<TqvButton *>().size() - 1), 10);
        return b;
    }
    // A failed ASSERT here leaves just this helper; the calling test goes on.
    void Show()
    {
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    // Valid after Show(), since a plain widget gets its QWindow when it is first shown. Events
    // sent to the window take Qt's own route to the widget, with its hit testing, mouse grab and
    // focus handling.
    QWindow *Handle() { return window->windowHandle(); }
    // QTest's window overloads take window coordinates, so a point given in the widget's own has
    // to be mapped first.
    static QPoint In(QWidget *w, QPoint local = QPoint(20, 10)) { return w->mapTo(w->window(), local); }

    std::unique_ptr<QWidget> window;
};

} // namespace

TEST_F(InputTest, ToggleFlipsAtPressAndClicksAtRelease)
{
    TqvButton *b = Add("toggle");
    b->SetAlternative(true);
    Show();
    QList<bool> pushAtClick;
    QObject::connect(b, &TqvButton::OnClick, b, [&](TqvButton *s) { pushAtClick.append(s->Push()); });

    QTest::mousePress(Handle(), Qt::LeftButton, {}, In(b));
    EXPECT_TRUE(b->Push());
    EXPECT_TRUE(b->Down());
    // The flip has happened, but OnClick waits for the release, so a handler sees the new Push.
    EXPECT_TRUE(pushAtClick.isEmpty());
    QTest::mouseRelease(Handle(), Qt::LeftButton, {}, In(b));
    EXPECT_EQ(pushAtClick, QList<bool>{true});
    EXPECT_FALSE(b->Down());
    EXPECT_TRUE(b->hasFocus());

    QTest::mouseClick(Handle(), Qt::LeftButton, {}, In(b));
    // The click that lets the toggle up raises OnClick as well, unlike a SetPush(false) call,
    // which is silent.
    EXPECT_EQ(pushAtClick, (QList<bool>{true, false}));
}

TEST_F(InputTest, ReleaseOutsideKeepsFlipAndDoesNotClick)
{
    TqvButton *b = Add("toggle");
    b->SetAlternative(true);
    Show();
    QSignalSpy clicks(b, &TqvButton::OnClick);
    QSignalSpy ups(b, &TqvButton::OnMouseUp);
    QTest::mousePress(Handle(), Qt::LeftButton, {}, In(b));
    QTest::mouseMove(Handle(), QPoint(300, 150));
    // The point is well outside the button, but the press grabbed the mouse, so the release still
    // goes to the button: OnMouseUp is raised and Down ends, without a click.
    QTest::mouseRelease(Handle(), Qt::LeftButton, {}, QPoint(300, 150));
    EXPECT_TRUE(b->Push());
    EXPECT_FALSE(b->Down());
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_EQ(ups.count(), 1);
}

TEST_F(InputTest, DoubleClickOnToggle)
{
    TqvButton *b = Add("toggle");
    b->SetAlternative(true);
    Show();
    QList<bool> pushAtClick;
    QObject::connect(b, &TqvButton::OnClick, b, [&](TqvButton *s) { pushAtClick.append(s->Push()); });
    QSignalSpy doubles(b, &TqvButton::OnDblClick);
    QTest::mouseDClick(Handle(), Qt::LeftButton, {}, In(b));
    // The first press flips Push to true and its release clicks. The second press flips it back
    // and counts as the double click, and no second OnClick follows.
    EXPECT_EQ(pushAtClick, QList<bool>{true});
    EXPECT_EQ(doubles.count(), 1);
    EXPECT_FALSE(b->Push());
    EXPECT_FALSE(b->Down());
}

TEST_F(InputTest, RightPressOnlyRaisesMouseDown)
{
    auto *edit = new QLineEdit(window.get());
    edit->move(10, 100);
    TqvButton *b = Add("toggle");
    // Made a toggle so that the Push check below means something: a left press would have flipped
    // it.
    b->SetAlternative(true);
    Show();
    edit->setFocus();
    QSignalSpy downs(b, &TqvButton::OnMouseDown);
    QSignalSpy clicks(b, &TqvButton::OnClick);
    QTest::mouseClick(Handle(), Qt::RightButton, Qt::ShiftModifier, In(b, QPoint(5, 6)));
    ASSERT_EQ(downs.count(), 1);
    // Argument 0 is the sender; the button, the shift state and the position follow. The state
    // names the pressed button along with the modifier keys, and x and y are in the button's own
    // coordinates.
    EXPECT_EQ(downs.at(0).at(1).value<Qt::MouseButton>(), Qt::RightButton);
    EXPECT_EQ(downs.at(0).at(2).value<TShiftState>(), TShiftState(ssShift | ssRight));
    EXPECT_EQ(downs.at(0).at(3).toInt(), 5);
    EXPECT_EQ(downs.at(0).at(4).toInt(), 6);
    EXPECT_FALSE(b->Push());
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_FALSE(b->hasFocus());
}

TEST_F(InputTest, InactiveToggleStillFlipsAndClicks)
{
    TqvButton *b = Add("cell");
    b->SetAlternative(true);
    // Activate off stops neither the flip nor the click of a toggle; what it does stop is the
    // release of group mates.
    b->SetActivate(false);
    Show();
    QSignalSpy clicks(b, &TqvButton::OnClick);
    QTest::mouseClick(Handle(), Qt::LeftButton, {}, In(b));
    EXPECT_TRUE(b->Push());
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(InputTest, EnterRunsFullClickShiftEnterOnlyPlainClick)
{
    TqvButton *b = Add("b");
    TqvButton *mate = Add("mate");
    b->SetGroupIndex(1);
    mate->SetGroupIndex(1);
    // The tags must differ, because a mate with the same tag is not released. The mate's Push then
    // tells a full Click, which releases it, from a plain one, which does not.
    mate->SetTag(1);
    Show();
    QSignalSpy clicks(b, &TqvButton::OnClick);
    int returnKeyDowns = 0;
    // Counts Return alone, so that the Shift key's own key down cannot disturb the result.
    QObject::connect(b, &TqvButton::OnKeyDown, b, [&](TqvButton *, int key, TShiftState) {
        returnKeyDowns += key == Qt::Key_Return;
    });
    b->setFocus();

    mate->SetPush(true);
    QTest::keyClick(Handle(), Qt::Key_Return);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_FALSE(mate->Push()); // group release: the full Click
    EXPECT_EQ(returnKeyDowns, 0); // taken as a dialog key before key down

    // The first Enter released the mate, so it has to be pushed again before the second case.
    mate->SetPush(true);
    QTest::keyClick(Handle(), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(clicks.count(), 2);
    EXPECT_TRUE(mate->Push()); // plain click: no release
    EXPECT_EQ(returnKeyDowns, 1);
}

TEST_F(InputTest, EnterOnFocusedButtonWithoutHasFocusIsPlainClick)
{
    TqvButton *b = Add("b");
    TqvButton *mate = Add("mate");
    b->SetGroupIndex(1);
    mate->SetGroupIndex(1);
    mate->SetTag(1);
    Show();
    b->setFocus();
    // Real focus is given first and stays, so Enter still reaches the button. With HasFocus off it
    // raises OnClick but skips the group release, as Shift+Enter does. Key_Enter is the keypad's
    // key, so this covers the other of the two Enter keys.
    b->SetHasFocus(false);
    mate->SetPush(true);
    QSignalSpy clicks(b, &TqvButton::OnClick);
    QTest::keyClick(Handle(), Qt::Key_Enter);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_TRUE(mate->Push());
}

TEST_F(InputTest, EscClicksCancelButtonEvenDisabledOrHidden)
{
    auto *edit = new QLineEdit(window.get());
    edit->move(10, 100);
    TqvButton *cancel = Add("cancel");
    cancel->SetCancel(true);
    Show();
    // Focus sits in the edit, so the button gets Esc through its Cancel setting and not as the
    // focused widget.
    edit->setFocus();
    QSignalSpy clicks(cancel, &TqvButton::OnClick);

    QTest::keyClick(Handle(), Qt::Key_Escape);
    EXPECT_EQ(clicks.count(), 1);
    cancel->setEnabled(false);
    QTest::keyClick(Handle(), Qt::Key_Escape);
    EXPECT_EQ(clicks.count(), 2);
    // Enabled again before hiding, so that each state is tried by itself.
    cancel->setEnabled(true);
    cancel->hide();
    QTest::keyClick(Handle(), Qt::Key_Escape);
    EXPECT_EQ(clicks.count(), 3);
    QTest::keyClick(Handle(), Qt::Key_Escape, Qt::ControlModifier);
    EXPECT_EQ(clicks.count(), 3);
    // The button is still hidden, which did not stop Esc above, so the missing click comes from
    // HasFocus being off.
    cancel->SetHasFocus(false);
    QTest::keyClick(Handle(), Qt::Key_Escape);
    EXPECT_EQ(clicks.count(), 3);
    // Enter goes to the focused edit, not to a button
    QTest::keyClick(Handle(), Qt::Key_Return);
    EXPECT_EQ(clicks.count(), 3);
}

TEST_F(InputTest, EnterKeyReleaseEndsDown)
{
    TqvButton *b = Add("b");
    Show();
    QTest::mousePress(Handle(), Qt::LeftButton, {}, In(b));
    ASSERT_TRUE(b->Down());
    // Sent without a key press before it: the release of Return alone is enough to end Down, even
    // though the mouse button is still held.
    QTest::keyRelease(Handle(), Qt::Key_Return);
    EXPECT_FALSE(b->Down());
    // Ends the mouse press, so that no button stays held after the test.
    QTest::mouseRelease(Handle(), Qt::LeftButton, {}, In(b));
}

TEST_F(InputTest, NoFocusAndNoEnterExitWithoutHasFocus)
{
    auto *edit = new QLineEdit(window.get());
    edit->move(10, 100);
    TqvButton *b = Add("cell");
    b->SetHasFocus(false);
    Show();
    edit->setFocus();
    QSignalSpy enters(b, &TqvButton::OnEnter);
    QSignalSpy exits(b, &TqvButton::OnExit);
    QTest::mouseClick(Handle(), Qt::LeftButton, {}, In(b));
    EXPECT_TRUE(edit->hasFocus());
    // focus by Tab still arrives, but raises nothing
    QTest::keyClick(Handle(), Qt::Key_Tab);
    ASSERT_TRUE(b->hasFocus());
    // The edit and the button are the two stops in the Tab order, so a second Tab takes the focus
    // back to the edit.
    QTest::keyClick(Handle(), Qt::Key_Tab);
    EXPECT_FALSE(b->hasFocus());
    EXPECT_EQ(enters.count(), 0);
    EXPECT_EQ(exits.count(), 0);

    // With HasFocus back on, the same click takes the focus and raises OnEnter, and moving the
    // focus away raises OnExit.
    b->SetHasFocus(true);
    QTest::mouseClick(Handle(), Qt::LeftButton, {}, In(b));
    EXPECT_TRUE(b->hasFocus());
    EXPECT_EQ(enters.count(), 1);
    edit->setFocus();
    EXPECT_EQ(exits.count(), 1);
}

TEST_F(InputTest, EnterAndLeaveAlsoForChildren)
{
    TqvButton *panel = Add("panel");
    panel->resize(200, 80);
    auto *cell = new TqvButton("cell", panel);
    cell->setGeometry(50, 20, 40, 30);
    auto *label = new QLabel("x", panel); // a child that is no button
    label->setGeometry(120, 20, 40, 30);
    Show();
    // Parks the pointer outside the panel before the spies exist, so that the next move is a true
    // enter and the counts start from zero.
    QTest::mouseMove(Handle(), QPoint(350, 150));

    QSignalSpy enters(panel, &TqvButton::OnMouseEnter);
    QSignalSpy leaves(panel, &TqvButton::OnMouseLeave);
    QSignalSpy cellEnters(cell, &TqvButton::OnMouseEnter);

    QTest::mouseMove(Handle(), In(panel, QPoint(10, 10)));
    ASSERT_EQ(enters.count(), 1);
    EXPECT_EQ(enters.at(0).at(2).toInt(), 10);
    EXPECT_EQ(enters.at(0).at(3).toInt(), 10);
    QTest::mouseMove(Handle(), In(cell, QPoint(5, 5)));
    // Going onto the cell raises the panel's OnMouseEnter again as well as the cell's own. The x
    // below is the cell's left edge plus the local point: 50 + 5 = 55.
    EXPECT_EQ(enters.count(), 2);
    EXPECT_EQ(cellEnters.count(), 1);
    EXPECT_EQ(enters.at(1).at(2).toInt(), 55); // in the panel's coordinates
    QTest::mouseMove(Handle(), In(panel, QPoint(10, 10)));
    EXPECT_EQ(leaves.count(), 1); // left the cell
    QTest::mouseMove(Handle(), In(label, QPoint(5, 5)));
    // Third enter: the panel, the cell and now the label. Coming back from the cell to the bare
    // panel added none, as the pointer had never left the panel.
    EXPECT_EQ(enters.count(), 3);
    QTest::mouseMove(Handle(), QPoint(350, 150));
    EXPECT_EQ(leaves.count(), 3); // the label, then the panel

    // a child added later is watched too
    auto *late = new QLabel("late", label);
    late->setGeometry(0, 0, 20, 20);
    // A child added to a visible parent stays hidden until it is shown, and a hidden one gets no
    // pointer events.
    late->show();
    QTest::mouseMove(Handle(), In(late, QPoint(3, 3)));
    EXPECT_GE(enters.count(), 5); // panel, label, late: all the panel's own
}

TEST_F(InputTest, LeaveEndsDownAndEnterReportsShiftState)
{
    TqvButton *b = Add("b");
    Show();
    QTest::mouseMove(Handle(), QPoint(350, 150));
    QSignalSpy enters(b, &TqvButton::OnMouseEnter);
    // the pointer comes in with Ctrl held
    QTest::keyPress(Handle(), Qt::Key_Control, Qt::ControlModifier);
    // QTest::mouseMove takes no modifiers, so the lower-level call is used to carry Ctrl with the
    // move.
    QTest::mouseEvent(QTest::MouseMove, Handle(), Qt::NoButton, Qt::ControlModifier, In(b));
    ASSERT_EQ(enters.count(), 1);
    EXPECT_EQ(enters.at(0).at(1).value<TShiftState>(), TShiftState(ssCtrl));
    // Lets Ctrl go, so that the press below comes without a modifier.
    QTest::keyRelease(Handle(), Qt::Key_Control);

    // a leave while the press lasts ends Down (Qt itself holds the leave of
    // a pressed widget back until the release, so it is sent here)
    QSignalSpy leaves(b, &TqvButton::OnMouseLeave);
    QTest::mousePress(Handle(), Qt::LeftButton, {}, In(b));
    ASSERT_TRUE(b->Down());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(b, &leave);
    EXPECT_EQ(leaves.count(), 1);
    EXPECT_FALSE(b->Down());
    QTest::mouseRelease(Handle(), Qt::LeftButton, {}, In(b));
}
