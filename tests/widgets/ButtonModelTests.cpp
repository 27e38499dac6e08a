// SPDX-License-Identifier: GPL-3.0-or-later
// Push, click, group release, modal result, name caption and the effects of
// the property setters.
#include "widgets/QvErrors.h"
#include "widgets/TqvButton.h"
#include <QDialog>
#include <QFontMetrics>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Exercises the button's state and property rules by calling its methods directly instead of
// sending input. Signals are watched with spies or connected handlers, and painting through
// PaintCount or the values a paint leaves behind. Tests about groups, modal results and painting
// need a parent window, while most property tests use a lone button. Painted-at-once checks first
// show the window and drain the event queue, or leftover paints would spoil their counts.
struct Form {
    // Owns the buttons through Qt's parent link, so they go when the form goes out of scope.
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    TqvButton *Add(const QString &name, QWidget *parent = nullptr)
    {
        return new TqvButton(name, parent ? parent : window.get());
    }
};

} // namespace

TEST(ButtonDefaults, AsCreated)
{
    // Made without a parent, so the name caption rule has not run yet and NameCaptionSet() is
    // still false at the end.
    TqvButton b;
    EXPECT_EQ(b.size(), QSize(75, 26));
    EXPECT_EQ(b.ButtonStyle(), bsNormal);
    EXPECT_TRUE(b.Gradation());
    EXPECT_EQ(b.GradBeginColor(), 16777215);
    EXPECT_EQ(b.GradEndColor(), 12632256);
    EXPECT_EQ(b.PsGradBeginColor(), 16777215);
    EXPECT_EQ(b.PsGradEndColor(), 12632256);
    EXPECT_EQ(b.Color(), -16777201);
    EXPECT_EQ(b.PsColor(), -16777201);
    EXPECT_TRUE(b.HasFocus());
    EXPECT_TRUE(b.Activate());
    EXPECT_TRUE(b.TabStop());
    EXPECT_TRUE(b.ParentFont());
    EXPECT_FALSE(b.ParentColor());
    EXPECT_EQ(b.CaptionLineSpace(), 4);
    EXPECT_TRUE(b.CaptionVertCenter());
    EXPECT_EQ(b.Led_OnColor(), 32768);
    EXPECT_EQ(b.Led_OffColor(), 255);
    EXPECT_EQ(b.Led_Size(), 0);
    EXPECT_EQ(b.CornerSize(), 10);
    EXPECT_EQ(b.Image()->Left(), 10);
    EXPECT_TRUE(b.Image()->VertCenter());
    EXPECT_FALSE(b.Image()->HorzCenter());
    EXPECT_TRUE(b.Image()->Visible());
    EXPECT_EQ(b.CaptionA()->Alignment(), taCenter);
    EXPECT_EQ(b.PsFont(), b.Font());
    EXPECT_FALSE(b.NameCaptionSet());
}

TEST(ButtonPush, SetPushTrueClicksOnceSetPushFalseIsSilent)
{
    Form f;
    TqvButton *b = f.Add("b");
    QSignalSpy clicks(b, &TqvButton::OnClick);
    b->SetPush(true);
    EXPECT_TRUE(b->Push());
    EXPECT_EQ(clicks.count(), 1);
    b->SetPush(true); // already pushed: nothing
    // OnClick marks the change to pushed, not the call, so setting the same value again adds none.
    EXPECT_EQ(clicks.count(), 1);
    b->SetPush(false);
    EXPECT_FALSE(b->Push());
    b->SetPush(false);
    EXPECT_EQ(clicks.count(), 1);
}

TEST(ButtonPush, SetPushFalsePaintsAtOnce)
{
    Form f;
    TqvButton *b = f.Add("b");
    f.window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.window.get()));
    b->SetPush(true);
    // Runs the paints still queued by the show and the push, so that the count taken next stands
    // still.
    QCoreApplication::processEvents();
    const int before = b->PaintCount();
    b->SetPush(false);
    EXPECT_EQ(b->PaintCount(), before + 1); // painted inside the call, not queued
    b->SetPush(false);
    // Already released, so there is no change and no paint.
    EXPECT_EQ(b->PaintCount(), before + 1);
}

TEST(ButtonGroup, ReleasesMatesWithAnotherTagOnly)
{
    Form f;
    QWidget *panel = new QWidget(f.window.get());
    TqvButton *clicked = f.Add("clicked");
    TqvButton *sameTag = f.Add("sameTag", panel);    // nested: found at any depth
    TqvButton *otherTag = f.Add("otherTag", panel);
    TqvButton *otherGroup = f.Add("otherGroup");
    for (TqvButton *b : {sameTag, otherTag, otherGroup})
        b->SetPush(true); // pushed while in no group
    // Grouped after the pushes, because inside a group pushing one button may release others. The
    // clicked button and sameTag both keep the default tag.
    for (TqvButton *b : {clicked, sameTag, otherTag})
        b->SetGroupIndex(1);
    otherGroup->SetGroupIndex(2);
    otherTag->SetTag(7);
    // Its tag differs from the clicked button's as well, so the group index is the one thing that
    // spares it.
    otherGroup->SetTag(7);
    QSignalSpy otherClicks(otherTag, &TqvButton::OnClick);

    clicked->SetPush(true);
    EXPECT_TRUE(sameTag->Push());
    EXPECT_FALSE(otherTag->Push());
    EXPECT_TRUE(otherGroup->Push());
    // Being released by a mate is as silent as SetPush(false).
    EXPECT_EQ(otherClicks.count(), 0);
}

TEST(ButtonGroup, NoReleaseWithoutActivateOrGroup)
{
    Form f;
    TqvButton *a = f.Add("a");
    TqvButton *mate = f.Add("mate");
    // Gives the mate a tag other than a's, without which no click of a could release it and the
    // checks for no release would prove nothing.
    mate->SetTag(1);
    a->SetGroupIndex(1);
    mate->SetGroupIndex(1);
    mate->SetPush(true);
    a->SetActivate(false);
    a->Click();
    EXPECT_TRUE(mate->Push());
    // Activate goes back on before the groups are cleared, so that group 0 alone explains why the
    // mate stays pushed.
    a->SetActivate(true);
    a->SetGroupIndex(0);
    mate->SetGroupIndex(0);
    a->Click();
    EXPECT_TRUE(mate->Push()); // group 0 is no group
    a->SetGroupIndex(1);
    mate->SetGroupIndex(1);
    a->Click(); // a click that is not a push still releases
    EXPECT_FALSE(mate->Push());
}

TEST(ButtonClick, ClearsDownAndStoresModalResult)
{
    Form f;
    // The button sits in a plain widget inside the window, so the result has to find its way past
    // the direct parent to the form.
    TqvButton *b = f.Add("b", new QWidget(f.window.get()));
    // A value other than 0, so that storing the default result of 0 shows.
    f.window->setProperty("modalResult", 5);
    b->Click();
    EXPECT_EQ(f.window->property("modalResult").toInt(), 0); // also 0 is stored
    b->SetModalResult(2);
    b->Click();
    EXPECT_EQ(f.window->property("modalResult").toInt(), 2);

    TqvButton lone; // no parent: no form
    lone.SetModalResult(3);
    QSignalSpy clicks(&lone, &TqvButton::OnClick);
    // With no form to take the result, the click is still raised.
    lone.Click();
    EXPECT_EQ(clicks.count(), 1);
}

TEST(ButtonClick, ModalResultClosesVisibleDialog)
{
    QDialog dialog;
    TqvButton *ok = new TqvButton("ok", &dialog);
    ok->SetModalResult(QDialog::Accepted);
    QSignalSpy finished(&dialog, &QDialog::finished);
    // Shown without exec(), so Click() returns here with the dialog already closed and finished
    // emitted.
    dialog.show();
    ok->Click();
    EXPECT_FALSE(dialog.isVisible());
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.at(0).at(0).toInt(), int(QDialog::Accepted));

    TqvButton *none = new TqvButton("none", &dialog);
    dialog.show();
    // QDialog::Rejected is 0 too, so this button cannot reject a dialog through its modal result.
    none->Click();
    EXPECT_TRUE(dialog.isVisible()); // modal result 0 closes nothing
}

TEST(ButtonClick, LinkedActionRunsUnlessOnClickIsConnected)
{
    TqvButton b;
    QAction action;
    // The spy watches the action: one on OnClick would itself be a connection to that signal and
    // could change the case under test.
    QSignalSpy triggered(&action, &QAction::triggered);
    b.SetAction(&action);
    b.Click();
    EXPECT_EQ(triggered.count(), 1);
    int clicks = 0;
    QObject::connect(&b, &TqvButton::OnClick, &b, [&](TqvButton *) { ++clicks; });
    b.Click();
    EXPECT_EQ(clicks, 1);
    // Still 1: with a handler connected, the click went to the handler and the action was left
    // out.
    EXPECT_EQ(triggered.count(), 1);
}

TEST(ButtonNameCaption, SetOnceAtFirstParent)
{
    QWidget first, second;
    TqvButton *named = new TqvButton("qvButton1", &first);
    EXPECT_EQ(named->CaptionA()->Caption(), QByteArray("qvButton1"));
    EXPECT_TRUE(named->NameCaptionSet());
    named->CaptionA()->SetCaption("stored");
    // A change of parent does not run the rule again, so a caption set in between survives.
    named->setParent(&second);
    EXPECT_EQ(named->CaptionA()->Caption(), QByteArray("stored"));

    // made without a parent: the caption comes with the first setParent
    TqvButton *later = new TqvButton;
    later->setObjectName("later");
    EXPECT_TRUE(later->CaptionA()->Caption().isEmpty());
    later->setParent(&first);
    EXPECT_EQ(later->CaptionA()->Caption(), QByteArray("later"));

    // the plain parent constructor runs the rule with the name it has then
    TqvButton *unnamed = new TqvButton(&first);
    // The rule counts as done even though the name was empty and gave no caption.
    EXPECT_TRUE(unnamed->NameCaptionSet());
    EXPECT_TRUE(unnamed->CaptionA()->Caption().isEmpty());
}

TEST(ButtonProperties, CaptionTopAndVertCenter)
{
    TqvButton b;
    // Setting a top by hand switches centring off, so it has to be turned on again for the checks
    // below.
    b.SetCaptionTop(5);
    EXPECT_EQ(b.CaptionTop(), 5);
    EXPECT_FALSE(b.CaptionVertCenter());
    b.SetCaptionVertCenter(true);
    EXPECT_TRUE(b.CaptionVertCenter());
    b.resize(75, 60);
    b.CaptionA()->SetCaption("A");
    // Called for its side effect: painting works out the centred position and stores it as
    // CaptionTop.
    b.FaceImage();
    // the paint stored the centred top of the one line
    QImage surface(1, 1, QImage::Format_RGB32);
    // The metrics are taken for an image, since font sizes can depend on the paint device; the 1x1
    // surface serves nothing else.
    const int lineHeight = QFontMetrics(b.font(), &surface).height();
    // With a line height of 17, say, this is 43 / 2 + 1 = 22 in whole numbers.
    EXPECT_EQ(b.CaptionTop(), (60 - lineHeight) / 2 + 1);
    // The paint stores the top without switching centring off, as SetCaptionTop() would.
    EXPECT_TRUE(b.CaptionVertCenter());
    // with caption B as well, the top of the pair
    b.CaptionB()->SetCaption("B");
    b.FaceImage();
    // With a line height of 17 and the default line space of 4, the pair starts at (60 - 34 - 4) /
    // 2 = 11; the extra 1 of the single line is not added.
    EXPECT_EQ(b.CaptionTop(), (60 - 2 * lineHeight - b.CaptionLineSpace()) / 2);
}

TEST(ButtonProperties, ImagePlacementSetters)
{
    TqvButton b;
    TqvBtnImage *image = b.Image();
    image->SetHorzCenter(true);
    image->SetLeft(10); // unchanged value: HorzCenter stays
    EXPECT_TRUE(image->HorzCenter());
    image->SetLeft(11);
    EXPECT_FALSE(image->HorzCenter());
    // Top works with VertCenter as Left does with HorzCenter. VertCenter is on by default, so it
    // needs no setting first.
    image->SetTop(0);
    EXPECT_TRUE(image->VertCenter());
    image->SetTop(3);
    EXPECT_FALSE(image->VertCenter());
}

TEST(ButtonProperties, PictureKinds)
{
    TqvButton b;
    QImage pixels(4, 3, QImage::Format_RGB32);
    pixels.fill(Qt::red);
    b.Image()->SetPicture(TPicture::Bitmap(pixels));
    EXPECT_EQ(b.Image()->Picture().kind(), TPicture::pkBitmap);
    EXPECT_EQ(b.Image()->Picture().width(), 4);
    b.Image()->SetPicture(TPicture::Icon(pixels));
    EXPECT_EQ(b.Image()->Picture().kind(), TPicture::pkIcon);
    // A picture of another kind is not kept, though it comes with pixels, and it clears the icon
    // that was there.
    b.Image()->SetPicture(TPicture::Other("jpeg", pixels));
    EXPECT_TRUE(b.Image()->Picture().isEmpty());
    EXPECT_EQ(b.Image()->Picture().kind(), TPicture::pkNone);
    b.Image()->SetPicture(TPicture::Bitmap(pixels));
    // Assigning a picture to itself must not empty it before it is read.
    b.Image()->SetPicture(b.Image()->Picture()); // its own holder: nothing
    EXPECT_EQ(b.Image()->Picture().width(), 4);
}

TEST(ButtonProperties, AssignCopiesAndRefusesOtherKinds)
{
    TqvButton source, target;
    source.CaptionB()->SetCaption("B");
    source.CaptionB()->SetAlignment(taEven);
    source.CaptionB()->SetLeft(3);
    source.CaptionB()->SetRight(4);
    // Caption B of one button is copied into caption A of another: both captions are of one kind,
    // so the slot does not matter.
    target.SetCaptionA(source.CaptionB());
    EXPECT_EQ(target.CaptionA()->Caption(), QByteArray("B"));
    EXPECT_EQ(target.CaptionA()->Alignment(), taEven);
    EXPECT_EQ(target.CaptionA()->Left(), 3);
    EXPECT_EQ(target.CaptionA()->Right(), 4);

    source.Image()->SetStretch(true);
    // Setting a top also switches VertCenter off in the source, and the copy must carry that over.
    source.Image()->SetTop(7);
    target.SetImage(source.Image());
    EXPECT_TRUE(target.Image()->Stretch());
    EXPECT_EQ(target.Image()->Top(), 7);
    EXPECT_FALSE(target.Image()->VertCenter());

    EXPECT_THROW(target.SetCaptionA(source.Image()), EqvAssignError);
    EXPECT_THROW(target.SetImage(source.CaptionA()), EqvAssignError);
    EXPECT_THROW(target.SetCaptionB(nullptr), EqvAssignError);
    // A refused assignment throws and leaves the earlier caption in place.
    EXPECT_EQ(target.CaptionA()->Caption(), QByteArray("B")); // unchanged
}

TEST(ButtonProperties, ButtonStyleRepaintsEveryTimeAndShapesTheWindow)
{
    QWidget window;
    TqvButton *b = new TqvButton("b", &window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Drains the paints of the show, so that each style change below accounts for exactly one.
    QCoreApplication::processEvents();
    const int before = b->PaintCount();
    b->SetButtonStyle(bsRoundRect);
    EXPECT_EQ(b->PaintCount(), before + 1); // painted at once
    EXPECT_FALSE(b->mask().isEmpty());
    // The corner pixel is cut away by the rounding.
    EXPECT_FALSE(b->mask().contains(QPoint(0, 0)));
    const QRegion shape = b->mask();
    b->SetButtonStyle(bsRoundRect); // the same style paints again, same shape
    EXPECT_EQ(b->PaintCount(), before + 2);
    EXPECT_EQ(b->mask(), shape);
    b->resize(100, 40);
    // The first mask was made for a width of 75, so x = 99 can be inside only if the resize built
    // a new one. The corner at (99, 39) is still cut off.
    EXPECT_TRUE(b->mask().contains(QPoint(99, 20))); // made anew for the size
    EXPECT_FALSE(b->mask().contains(QPoint(99, 39)));
    b->SetButtonStyle(bsFlat);
    // An empty mask means no shape is set and the widget is a full rectangle again.
    EXPECT_TRUE(b->mask().isEmpty());
}

TEST(ButtonProperties, GradationSwitchesParentColorOff)
{
    TqvButton b;
    // Gradation is on by default, so it goes off first to make the later call a real change.
    b.SetGradation(false);
    b.SetParentColor(true);
    b.SetGradation(true);
    EXPECT_FALSE(b.ParentColor());
}

TEST(ButtonProperties, ParentColorAndParentFontFollowTheParentButton)
{
    TqvButton parent;
    TqvButton *child = new TqvButton("child", &parent);
    parent.SetColor(RgbColor(1, 2, 3));
    parent.SetFontColor(RgbColor(200, 0, 0));
    // Takes over the colour the parent already has. The font colour needs no such call, because
    // ParentFont is on from the start.
    child->SetParentColor(true);
    EXPECT_EQ(child->Color(), RgbColor(1, 2, 3));
    EXPECT_EQ(child->FontColor(), RgbColor(200, 0, 0));
    // A colour of its own ends the following, and the font colour below does the same for
    // ParentFont.
    child->SetColor(RgbColor(9, 9, 9));
    EXPECT_FALSE(child->ParentColor());
    EXPECT_EQ(child->Color(), RgbColor(9, 9, 9));
    child->SetFontColor(RgbColor(0, 0, 200));
    EXPECT_FALSE(child->ParentFont());
    EXPECT_EQ(child->FontColor(), RgbColor(0, 0, 200));
}
