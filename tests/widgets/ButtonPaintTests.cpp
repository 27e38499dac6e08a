// SPDX-License-Identifier: GPL-3.0-or-later
// The face painted into its off-screen image, checked pixel by pixel.
#include "widgets/QvLayout.h"
#include "widgets/TqvButton.h"
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Sets up one button with known colours, sizes and states, has it compose its face into an image,
// and compares the pixels with expected values. The fixture builds a fresh window and button for
// each test, and its helpers switch to a plain face, give the button focus or hold the mouse down
// on it. The image helpers reduce a face to a bounding box, so placement can be checked as a
// rectangle. Painting also updates state such as the caption top and image position, so tests read
// those only after asking for a face. The last tests compare the widget's own window painting with
// expected or freshly composed pixels.
const QColor kLight(255, 255, 255), kMidlight(227, 227, 227), kDark(160, 160, 160),
    kShadow(105, 105, 105), kFace(240, 240, 240);

// Gives each bevel role its own grey, so a sampled pixel tells which role painted it, whatever the
// desktop theme is.
QPalette FixedPalette()
{
    QPalette p;
    p.setColor(QPalette::Light, kLight);
    p.setColor(QPalette::Midlight, kMidlight);
    p.setColor(QPalette::Dark, kDark);
    p.setColor(QPalette::Shadow, kShadow);
    p.setColor(QPalette::Button, kFace);
    return p;
}

QColor At(const QImage &image, int x, int y) { return image.pixelColor(x, y); }

// Bounding box of the pixels of one colour.
QRect Where(const QImage &image, const QColor &color)
{
    // Starts null, and uniting with a null rectangle yields the other one, so the result stays
    // equal to QRect() when no pixel matches. A hollow outline and a filled block can give the
    // same box.
    QRect r;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == color)
                r |= QRect(x, y, 1, 1);
    return r;
}

// Bounding box of the pixels that differ between two images.
QRect Diff(const QImage &a, const QImage &b)
{
    // Scans the size of the first image, so the second must be at least as large. Identical images
    // give a null rectangle.
    QRect r;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                r |= QRect(x, y, 1, 1);
    return r;
}

// Text ink: the pixels in the font colour of PlainFace.
const QColor kText(0, 0, 200);
// The match is exact: a glyph pixel blended with the background does not count, which is one
// reason the text checks allow a tolerance.
QRect Ink(const QImage &image) { return Where(image, kText); }

class PaintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The button is a child of the window, which deletes it; the raw pointer must not be
        // deleted separately.
        window = std::make_unique<QWidget>();
        window->resize(200, 100);
        button = new TqvButton(QString(), window.get());
        button->setPalette(FixedPalette());
        button->resize(65, 26);
        // Without a frame the background reaches the outermost pixels, so tests can probe (0, 0)
        // or column 64 directly.
        button->SetButtonStyle(bsFlatNoFrame);
        // Keeps the focus mark out of the faces until ShowFocused gives the button a policy that
        // accepts focus.
        button->setFocusPolicy(Qt::NoFocus);
    }
    // A flat green face with text in kText, for finding text ink.
    void PlainFace()
    {
        // The gradient would give every row another colour; a single green contains none of the
        // text, shadow or highlight colours searched for later.
        button->SetGradation(false);
        button->SetColor(RgbColor(0, 255, 0));
        QFont font(QStringLiteral("DejaVu Sans"));
        // A size in pixels, unlike one in points, does not depend on the screen's resolution.
        font.setPixelSize(11);
        button->SetFont(font);
        button->SetFontColor(ValueFromColor(kText));
    }
    // The order matters: the policy must accept focus and the window must be up before setFocus,
    // because hasFocus is true only in an active window. A failing ASSERT leaves this helper only,
    // not the calling test.
    void ShowFocused()
    {
        button->setFocusPolicy(Qt::TabFocus);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        button->setFocus();
        ASSERT_TRUE(button->hasFocus());
    }
    // Sends the event to the native window, so Qt routes it to the button as it would a real
    // click. The window must have been shown first, because windowHandle() is null before the
    // native window exists. The point (60, 2) is near the top right corner, inside the 65 x 26
    // button.
    void Press() { QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, button->mapTo(window.get(), QPoint(60, 2))); }
    // Ends the pressed state, so a test must take its pressed face before this call and may check
    // it afterwards.
    void Release() { QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, button->mapTo(window.get(), QPoint(60, 2))); }

    std::unique_ptr<QWidget> window;
    TqvButton *button = nullptr;
};

} // namespace

TEST_F(PaintTest, GradientRows)
{
    // Three rows put the middle one exactly halfway: 255 * 1 / 2 = 127.5, which is cut to 127. The
    // three probes use different columns because colour may vary only by row.
    button->resize(65, 3);
    button->SetGradBeginColor(clBlack);
    button->SetGradEndColor(clWhite);
    QImage face = button->FaceImage();
    EXPECT_EQ(At(face, 0, 0), QColor(0, 0, 0));
    EXPECT_EQ(At(face, 64, 1), QColor(127, 127, 127));
    EXPECT_EQ(At(face, 30, 2), QColor(255, 255, 255));

    button->resize(65, 26);
    button->SetGradBeginColor(clWhite);
    button->SetGradEndColor(clSilver);
    face = button->FaceImage();
    // The channel falls by 63 over 25 steps. Row 1 is -63 / 25 = -2.52, cut toward zero to -2,
    // giving 253; row 25 has the full drop to 192.
    EXPECT_EQ(At(face, 30, 1), QColor(253, 253, 253));
    EXPECT_EQ(At(face, 30, 25), QColor(192, 192, 192));
    for (int y = 0; y < 26; ++y) // one colour per row, across the whole width
        EXPECT_EQ(Where(face, At(face, 0, y)).width(), 65) << y;

    // A single row has no distance to divide by and takes the begin colour.
    button->resize(65, 1);
    EXPECT_EQ(At(button->FaceImage(), 10, 0), QColor(255, 255, 255));
    // A face without rows gives a null image.
    button->resize(65, 0);
    EXPECT_TRUE(button->FaceImage().isNull());
}

TEST_F(PaintTest, LampSquareAndItsOutlinePen)
{
    // The 6 x 6 square starts at x 2 and y (26 - 6) / 2 = 10. Its one-pixel outline leaves the red
    // inside from (3, 11) to (6, 14).
    button->SetLed_Size(6);
    QImage face = button->FaceImage();
    // after a gradient the outline has the last row's colour
    EXPECT_EQ(Where(face, QColor(255, 0, 0)), QRect(QPoint(3, 11), QPoint(6, 14)));
    EXPECT_EQ(At(face, 2, 10), QColor(192, 192, 192));
    EXPECT_EQ(At(face, 7, 15), QColor(192, 192, 192));
    // One pixel to the right of the outline, where row 15 still has its own, lighter gradient
    // colour.
    EXPECT_NE(At(face, 8, 15), QColor(192, 192, 192));

    // With an odd remainder, (25 - 6) / 2 is cut to 9, so the red starts at row 10.
    button->resize(65, 25);
    face = button->FaceImage();
    EXPECT_EQ(Where(face, QColor(255, 0, 0)), QRect(QPoint(3, 10), QPoint(6, 13)));

    button->resize(65, 26);
    // The lamp's outline takes whatever pen colour was used last. Here that is the round frame's
    // grey, so the frame has to be painted after the gradient and before the lamp.
    button->SetButtonStyle(bsRoundRect);
    EXPECT_EQ(At(button->FaceImage(), 2, 10), QColor(117, 117, 117));

    // With neither gradient nor frame, nothing sets a pen before the lamp is drawn.
    button->SetGradation(false);
    button->SetButtonStyle(bsFlatNoFrame);
    EXPECT_EQ(At(button->FaceImage(), 2, 10), QColor(0, 0, 0)); // a fresh surface's pen

    // Size 0 draws no lamp at all, not even a single red pixel.
    button->SetLed_Size(0);
    EXPECT_EQ(Where(button->FaceImage(), QColor(255, 0, 0)), QRect());
}

TEST_F(PaintTest, PressedNormalFrameSetsLampPen)
{
    button->SetButtonStyle(bsNormal);
    button->SetLed_Size(6);
    // Press needs the shown window, and the button must hold the focus for the face checked here.
    ShowFocused();
    QImage face = button->FaceImage();
    EXPECT_EQ(At(face, 0, 0), kMidlight); // raised edge
    EXPECT_EQ(At(face, 64, 25), kShadow);
    EXPECT_EQ(At(face, 1, 1), kLight);
    EXPECT_EQ(At(face, 63, 24), kDark);
    Press();
    face = button->FaceImage();
    Release();
    EXPECT_EQ(At(face, 0, 0), kDark);            // outer ring: button shadow
    EXPECT_EQ(At(face, 64, 25), kDark);
    // 128 is none of the fixture's palette greys: the inner pressed ring has a fixed colour. It is
    // also the last pen used before the lamp, which is why the lamp's outline below has the same
    // grey.
    EXPECT_EQ(At(face, 1, 1), QColor(128, 128, 128));
    EXPECT_EQ(At(face, 63, 24), QColor(128, 128, 128));
    EXPECT_EQ(At(face, 2, 10), QColor(128, 128, 128)); // the lamp outline
}

TEST_F(PaintTest, RoundFrameAndDottedFocusOutline)
{
    button->SetButtonStyle(bsRoundRect);
    ShowFocused();
    const QImage face = button->FaceImage();
    // Both greys are fixed and do not come from the palette.
    const QColor grey(117, 117, 117), dots(32, 32, 32);
    EXPECT_EQ(Where(face, grey), QRect(QPoint(0, 0), QPoint(64, 25)));
    EXPECT_EQ(At(face, 32, 0), grey);
    EXPECT_EQ(At(face, 0, 13), grey);
    EXPECT_NE(At(face, 0, 0), grey); // rounded corner
    // The dotted outline lies two pixels inside the face on every side: 64 - 2 = 62 and 25 - 2 =
    // 23.
    EXPECT_EQ(Where(face, dots), QRect(QPoint(2, 2), QPoint(62, 23)));
    // every other pixel along the straight top edge
    for (int x = 10; x < 54; ++x)
        EXPECT_NE(At(face, x, 2) == dots, At(face, x + 1, 2) == dots) << x;

    button->clearFocus();
    EXPECT_EQ(Where(button->FaceImage(), dots), QRect());
}

TEST_F(PaintTest, FocusRectangleInvertsAlternatePixels)
{
    struct Case { TqvButtonStyle style; TqvBtnFrameType frame; QRect expected; };
    const Case cases[] = {
        {bsFlat, bffBump, QRect(QPoint(3, 3), QPoint(62, 23))},
        {bsFlat, bffEtched, QRect(QPoint(3, 3), QPoint(60, 21))},
        {bsNormal, bffFlat, QRect(QPoint(3, 3), QPoint(61, 22))},
    };
    // The widget keeps the real focus through the whole loop; only the HasFocus property changes,
    // so the two faces differ in nothing but the mark.
    ShowFocused();
    for (const Case &c : cases) {
        button->SetButtonStyle(c.style);
        button->SetFlatFrameType(c.frame);
        button->SetHasFocus(false); // no focus mark
        const QImage plain = button->FaceImage();
        button->SetHasFocus(true);
        const QImage focused = button->FaceImage();
        EXPECT_EQ(Diff(plain, focused), c.expected) << c.style << "/" << c.frame;
        const QPoint p = c.expected.topLeft() + QPoint(4, 0); // x + y even
        // The mask drops the alpha byte, leaving the inverted colour: 0xF0F0F0 would become
        // 0x0F0F0F.
        EXPECT_EQ(focused.pixel(p) & 0xFFFFFF, ~plain.pixel(p) & 0xFFFFFF);
        // The next pixel has an odd x + y and must stay untouched, as for (7, 3) followed by (8,
        // 3).
        EXPECT_EQ(focused.pixel(p + QPoint(1, 0)), plain.pixel(p + QPoint(1, 0)));
    }
}

TEST_F(PaintTest, FlatFrames)
{
    button->SetButtonStyle(bsFlat);
    // Every frame is checked as two rings, rows 0 and 25 for the outer and 1 and 24 for the inner.
    // For bffFlat the inner ring has the palette's button colour.
    struct Case { TqvBtnFrameType frame; QColor outerTopLeft, innerTopLeft, outerBottomRight, innerBottomRight; };
    const Case cases[] = {
        {bffEtched, kDark, kLight, kLight, kDark},
        {bffBump, kMidlight, kDark, kShadow, kLight},
        {bffFlat, kDark, kFace, kDark, kFace},
    };
    for (const Case &c : cases) {
        button->SetFlatFrameType(c.frame);
        const QImage face = button->FaceImage();
        // The probes sit at mid-edge, away from the corners where the light and dark sides meet.
        EXPECT_EQ(At(face, 20, 0), c.outerTopLeft) << c.frame;
        EXPECT_EQ(At(face, 0, 12), c.outerTopLeft) << c.frame;
        EXPECT_EQ(At(face, 20, 1), c.innerTopLeft) << c.frame;
        EXPECT_EQ(At(face, 20, 25), c.outerBottomRight) << c.frame;
        EXPECT_EQ(At(face, 64, 12), c.outerBottomRight) << c.frame;
        EXPECT_EQ(At(face, 20, 24), c.innerBottomRight) << c.frame;
    }
}

TEST_F(PaintTest, CaptionCentredBesideTheLamp)
{
    PlainFace();
    button->SetLed_Size(6);
    button->CaptionA()->SetCaption("HH");
    // Cuts off the ten columns holding the lamp, then shifts the box back to face coordinates. A
    // null box stays null when moved, so the next check still notices missing text.
    const QRect ink = Ink(button->FaceImage().copy(10, 0, 55, 26)).translated(10, 0);
    ASSERT_FALSE(ink.isNull());
    // QRect::right() is inclusive, hence the + 1. The lamp moves the centre right: (65 + 6) / 2 is
    // cut to 35.
    EXPECT_NEAR((ink.left() + ink.right() + 1) / 2.0, 35.0, 1.0);
}

TEST_F(PaintTest, CaptionAlignments)
{
    PlainFace();
    button->resize(120, 26);
    TqvBtnCaption *caption = button->CaptionA();
    caption->SetCaption("HHHH");
    caption->SetLeft(10);
    caption->SetRight(10);
    caption->SetAlignment(taLeft);
    const QRect left = Ink(button->FaceImage());
    // The text starts at the margin of 10 plus 2 pixels; on the right it ends at 120 - 10 - 2 =
    // 108.
    EXPECT_NEAR(left.left(), 12, 1);
    caption->SetAlignment(taRight);
    const QRect right = Ink(button->FaceImage());
    EXPECT_NEAR(right.right() + 1, 120 - 12, 2) << right.right();
    caption->SetAlignment(taEven); // spread from the left margin to the right one
    const QRect even = Ink(button->FaceImage());
    EXPECT_NEAR(even.left(), 12, 1);
    EXPECT_NEAR(even.right() + 1, 120 - 12, 2);
    // Proves that the gaps between characters grew, not just that the text moved.
    EXPECT_GT(even.width(), left.width() + 20);
    // With no gap to widen, the character goes to the middle, 120 / 2 = 60.
    caption->SetCaption("H"); // one character: centred
    const QRect one = Ink(button->FaceImage());
    EXPECT_NEAR((one.left() + one.right() + 1) / 2.0, 60.0, 1.0);
}

TEST_F(PaintTest, TwoLinesAndCaptionTop)
{
    PlainFace();
    button->resize(65, 60);
    button->CaptionA()->SetCaption("H");
    button->CaptionB()->SetCaption("H");
    button->SetCaptionLineSpace(4);
    // Must come before CaptionTop is read, because painting works that value out.
    const QImage face = button->FaceImage();
    // Measures with the image as paint device, so the height fits the surface the text was drawn
    // on. A height of 13 would give a top of (60 - 26 - 4) / 2 = 15.
    const int h = QFontMetrics(button->Font(), &face).height();
    EXPECT_EQ(button->CaptionTop(), (60 - 2 * h - 4) / 2);
    // Storing the calculated top must not turn the automatic centring off.
    EXPECT_TRUE(button->CaptionVertCenter());
    const QRect both = Ink(face);
    button->CaptionB()->SetCaption("");
    const QRect a = Ink(button->FaceImage());
    EXPECT_GT(both.height(), a.height() + h / 2);
    // A top set by the caller, in contrast, replaces the centred position, so the line moves up.
    button->SetCaptionTop(0);
    EXPECT_LT(Ink(button->FaceImage()).top(), a.top());
}

TEST_F(PaintTest, PushedLookGradientFontAndLamp)
{
    button->SetAlternative(true);
    button->SetLed_Size(6);
    // These colour numbers hold red in the lowest byte: 11776255 is 0xB3B0FF, so red 255, green
    // 176, blue 179. Likewise 1179788 is 0x12008C, giving (140, 0, 18).
    button->SetPsGradBeginColor(11776255);
    button->SetPsGradEndColor(1179788);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    button->SetFont(font);
    button->SetFontColor(clBlack);
    button->SetPsFont(font);
    button->SetPsFontColor(RgbColor(0, 0, 255));
    button->CaptionA()->SetCaption("HHHH");
    button->SetPush(true);
    QImage face = button->FaceImage();
    EXPECT_EQ(At(face, 40, 0), QColor(255, 176, 179));
    EXPECT_EQ(At(face, 40, 25), QColor(140, 0, 18));
    // Only the lamp's colour changes when pushed; its box equals the one checked after release.
    EXPECT_EQ(Where(face, QColor(0, 128, 0)), QRect(QPoint(3, 11), QPoint(6, 14)));
    EXPECT_FALSE(Where(face, QColor(0, 0, 255)).isNull()); // PsFont colour
    button->SetPush(false);
    face = button->FaceImage();
    EXPECT_EQ(At(face, 40, 0), QColor(255, 255, 255));
    EXPECT_EQ(Where(face, QColor(255, 0, 0)), QRect(QPoint(3, 11), QPoint(6, 14)));
    EXPECT_TRUE(Where(face, QColor(0, 0, 255)).isNull());
    // The lamp's outline is grey after a gradient, so the black found here is text in the normal
    // font colour.
    EXPECT_FALSE(Where(face, QColor(0, 0, 0)).isNull());
}

TEST_F(PaintTest, CaptionSwitchingAtPaint)
{
    button->SetOn_textA("ON");
    button->SetOff_textA("OFF");
    button->SetChg_text(true);
    button->SetPush(true);
    // Called for its side effect: the caption is exchanged during painting, not by the setters.
    button->FaceImage();
    EXPECT_EQ(button->CaptionA()->Caption(), QByteArray("ON"));
    // Push is still on, so it is Activate that selects the other text.
    button->SetActivate(false);
    button->FaceImage();
    EXPECT_EQ(button->CaptionA()->Caption(), QByteArray("OFF"));
    // An empty On text switches the exchange off, even though the Off text is still set, and the
    // caption stays as the caller left it.
    button->SetOn_textA("");
    button->CaptionA()->SetCaption("kept");
    button->SetActivate(true);
    button->FaceImage();
    EXPECT_EQ(button->CaptionA()->Caption(), QByteArray("kept"));
}

TEST_F(PaintTest, PressedOffsetOnlyWithHasFocus)
{
    PlainFace();
    button->CaptionA()->SetCaption("HH");
    ShowFocused();
    const QRect rest = Ink(button->FaceImage());
    Press();
    const QRect pressed = Ink(button->FaceImage());
    Release();
    EXPECT_EQ(pressed, rest.translated(1, 1));

    // Changes the property only; the widget itself may still have the keyboard focus.
    button->SetHasFocus(false);
    Press();
    // Shows that the press arrived, so the unmoved text below is due to HasFocus and not to a
    // missed click.
    ASSERT_TRUE(button->Down());
    const QRect still = Ink(button->FaceImage());
    Release();
    EXPECT_EQ(still, rest);
}

TEST_F(PaintTest, DisabledLookEmbossedOnlyWithHasFocus)
{
    PlainFace();
    button->CaptionA()->SetCaption("HH");
    button->setEnabled(false);
    QImage face = button->FaceImage();
    const QRect shadow = Where(face, kDark); // text in button shadow
    ASSERT_FALSE(shadow.isNull());
    // The highlight is the same text one pixel right and down, so the whole box moves by (1, 1).
    EXPECT_EQ(Where(face, kLight), shadow.translated(1, 1)); // highlight copy
    EXPECT_TRUE(Ink(face).isNull()); // not in the font colour
    button->SetHasFocus(false);
    face = button->FaceImage();
    EXPECT_TRUE(Where(face, kDark).isNull());
    // Without HasFocus a disabled button draws its text in the normal colour, at the place where
    // the shadow text was.
    EXPECT_EQ(Ink(face), shadow);
}

namespace {

// 10 x 10, white with a blue square from (3, 3) to (6, 6).
QImage Square()
{
    // This format has no alpha channel, so any transparency on the face must come from the colour
    // key.
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 3; y < 7; ++y)
        for (int x = 3; x < 7; ++x)
            image.setPixelColor(x, y, QColor(0, 0, 255));
    return image;
}

} // namespace

TEST_F(PaintTest, ImagePlacementAndPressedOffset)
{
    // A green face has no white or blue of its own, so both colours found later belong to the
    // picture.
    button->SetGradation(false);
    button->SetColor(RgbColor(0, 255, 0));
    button->Image()->SetPicture(TPicture::Bitmap(Square()));
    const QColor blue(0, 0, 255);
    QImage face = button->FaceImage();
    // Read after painting, which stores the centred position.
    EXPECT_EQ(button->Image()->Top(), 8); // (26 - 10) / 2
    EXPECT_TRUE(button->Image()->VertCenter());
    // The picture lies at (10, 8) and its blue part starts 3 pixels in, at (13, 11).
    EXPECT_EQ(Where(face, blue), QRect(13, 11, 4, 4));
    EXPECT_EQ(Where(face, QColor(255, 255, 255)), QRect(10, 8, 10, 10)); // opaque

    button->Image()->SetHorzCenter(true);
    face = button->FaceImage();
    // (65 - 10) / 2 is cut to 27, which puts the blue at 27 + 3 = 30.
    EXPECT_EQ(button->Image()->Left(), 27);
    EXPECT_EQ(Where(face, blue), QRect(30, 11, 4, 4));

    ShowFocused();
    Press();
    face = button->FaceImage();
    EXPECT_EQ(Where(face, blue), QRect(31, 12, 4, 4));
    button->Image()->SetTransParent(true); // keyed on white, never shifted
    face = button->FaceImage();
    // Both faces above must be taken while the button is down, so the release waits until here.
    Release();
    EXPECT_EQ(Where(face, blue), QRect(30, 11, 4, 4));
    EXPECT_TRUE(Where(face, QColor(255, 255, 255)).isNull());
}

TEST_F(PaintTest, ImageStretchAndVisibility)
{
    button->Image()->SetPicture(TPicture::Bitmap(Square()));
    button->Image()->SetStretch(true);
    QImage face = button->FaceImage();
    EXPECT_EQ(button->Image()->Left(), 0);
    EXPECT_EQ(button->Image()->Top(), 0);
    EXPECT_FALSE(button->Image()->VertCenter());
    // The 10 x 10 picture covers the whole 65 x 26 face: blue starts near 65 * 3 / 10 = 19 and is
    // about 26 wide and 10 high. The tolerance of 1 allows for rounding in the scaling.
    const QRect blue = Where(face, QColor(0, 0, 255));
    EXPECT_NEAR(blue.left(), 65 * 3 / 10, 1);
    EXPECT_NEAR(blue.width(), 65 * 4 / 10, 1);
    EXPECT_NEAR(blue.height(), 26 * 4 / 10, 1);
    button->Image()->SetVisible(false);
    EXPECT_TRUE(Where(button->FaceImage(), QColor(0, 0, 255)).isNull());
}

TEST_F(PaintTest, DisabledImageEmbossedTransparentNot)
{
    button->SetGradation(false);
    button->SetColor(RgbColor(0, 255, 0));
    button->Image()->SetPicture(TPicture::Bitmap(Square()));
    button->setEnabled(false);
    QImage face = button->FaceImage();
    EXPECT_EQ(Where(face, kDark), QRect(13, 11, 4, 4));    // the ink in shadow
    // The shadow covers most of the highlight, but its last row and column still span the full
    // box. A box of only 4 x 4 also shows that the picture's white background is not painted.
    EXPECT_EQ(Where(face, kLight), QRect(14, 12, 4, 4));   // highlight behind it
    EXPECT_TRUE(Where(face, QColor(0, 0, 255)).isNull());
    // A transparent bitmap keeps its own colours on a disabled button.
    button->Image()->SetTransParent(true);
    face = button->FaceImage();
    EXPECT_EQ(Where(face, QColor(0, 0, 255)), QRect(13, 11, 4, 4));

    // TransParent is still on, yet the icon is embossed: the exception above is for bitmaps.
    button->Image()->SetPicture(TPicture::Icon(Square()));
    face = button->FaceImage();
    EXPECT_EQ(Where(face, kDark), QRect(13, 11, 4, 4)); // icons emboss as well
}

TEST_F(PaintTest, WindowPaintBothWays)
{
    button->SetGradation(false);
    button->SetColor(RgbColor(10, 20, 30));
    // grab() runs the widget's paint event, a different route from asking for the face image.
    EXPECT_EQ(button->grab().toImage().pixelColor(30, 13), QColor(10, 20, 30));
    auto *child = new TqvButton("child", button);
    child->setPalette(FixedPalette());
    child->SetButtonStyle(bsFlatNoFrame);
    // An empty caption keeps text off the probed pixel.
    child->CaptionA()->SetCaption("");
    child->SetGradation(false);
    child->SetParentColor(true); // drawn straight onto the window
    EXPECT_EQ(child->grab().toImage().pixelColor(30, 13), QColor(10, 20, 30));
    // The child must show the parent's new colour at its next paint without being told, so it may
    // not keep the old one.
    button->SetColor(RgbColor(1, 2, 3));
    EXPECT_EQ(child->grab().toImage().pixelColor(30, 13), QColor(1, 2, 3));
}

// The window paint (straight onto the window, outline kept per size) shows what a
// fresh off-screen composition shows, also after a state change and a resize.
TEST_F(PaintTest, WindowPaintMatchesFreshFace)
{
    button->SetButtonStyle(bsRoundRect);
    button->SetAlternative(true);
    button->SetLed_Size(6);
    button->CaptionA()->SetCaption("");
    const auto sameAsFresh = [this] {
        // pixel() returns the alpha byte too, so the grab is brought to a format without alpha
        // before the raw comparison.
        const QImage shown = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage fresh = button->FaceImage();
        // The rounded mask leaves the corners out of the grab.
        const QRegion inside = button->mask();
        for (int y = 0; y < fresh.height(); ++y)
            for (int x = 0; x < fresh.width(); ++x)
                if (inside.contains(QPoint(x, y)) && shown.pixel(x, y) != fresh.pixel(x, y))
                    return false;
        return true;
    };
    EXPECT_TRUE(sameAsFresh());
    button->SetPush(true); // pushed gradient and lamp
    EXPECT_TRUE(sameAsFresh());
    // An outline kept for 65 x 26 must be replaced here, or the frame would appear inside the
    // larger face.
    button->resize(80, 30);
    EXPECT_TRUE(sameAsFresh());
    EXPECT_EQ(At(button->grab().toImage(), 79, 15), QColor(117, 117, 117)); // right edge of the new size
}
