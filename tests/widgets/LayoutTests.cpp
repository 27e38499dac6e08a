// SPDX-License-Identifier: GPL-3.0-or-later
// Pure geometry and colour arithmetic of the button face.
#include "widgets/QvButtonLogic.h"
#include "widgets/QvLayout.h"
#include <QSet>
#include <gtest/gtest.h>
#include <algorithm>

using namespace qvlayout;

namespace {

// Checks the calculations behind the button face on plain numbers, without a widget or a paint
// surface. Most tests run a table of cases through one function; the outline tests check
// properties such as bounds, connection and coverage instead. This helper supplies the bounding
// box of a point list for them. The last group covers the rules for caption choice, dialog keys
// and shift state.
QRect Bounds(const QList<QPoint> &points)
{
    QRect r;
    for (const QPoint &p : points)
        r |= QRect(p, QSize(1, 1));
    return r;
}

} // namespace

TEST(GradientRow, ChannelsTruncateTowardZero)
{
    // Each channel is begin + (end - begin) * y / (h - 1), with the signed offset cut toward zero.
    // From 255 to 192 over 26 rows, row 1 is 255 - 2 = 253; rounding down would give 252. In the
    // last case red is 200 - 200 * 3 / 10 = 140.
    struct Case { QColor begin, end; int h, y; QColor expected; };
    const Case cases[] = {
        {Qt::black, Qt::white, 3, 0, QColor(0, 0, 0)},
        {Qt::black, Qt::white, 3, 1, QColor(127, 127, 127)},
        {Qt::black, Qt::white, 3, 2, QColor(255, 255, 255)},
        {QColor(255, 255, 255), QColor(192, 192, 192), 26, 1, QColor(253, 253, 253)},
        {QColor(255, 255, 255), QColor(192, 192, 192), 26, 25, QColor(192, 192, 192)},
        // channels apart: red falls, green rises, blue stays
        {QColor(200, 10, 50), QColor(0, 110, 50), 11, 3, QColor(140, 40, 50)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GradientRow(c.begin, c.end, c.y, c.h), c.expected) << "h=" << c.h << " y=" << c.y;
}

TEST(CaptionLines, Placement)
{
    struct Case {
        bool vertCenter; int h, hA, hB; bool aEmpty, bEmpty; int space, top;
        int yA, yB, captionTop;
    };
    // Two lines: (26 - 16 - 16 - 4) / 2 = -5, and line B follows at -5 + 16 + 4 = 15. Tops are not
    // clamped, so text taller than the button starts above it. One line: (26 - 15) / 2 is cut to
    // 5, plus 1 gives 6. An empty line A takes no room, so B moves to the top position itself.
    const Case cases[] = {
        {true, 26, 16, 16, false, false, 4, 0, -5, 15, -5},  // two lines centred
        {true, 26, 15, 15, false, true, 4, 0, 6, 25, 6},     // one line, one pixel low
        {true, 26, 15, 13, true, false, 4, 0, -4, 6, 6},     // only line B: centred on its own
        {false, 26, 16, 16, false, false, 4, 5, 5, 25, 5},   // fixed top
        {false, 26, 16, 16, true, false, 4, 5, 5, 5, 5},     // fixed top, no line A
    };
    for (const Case &c : cases) {
        const auto r = PlaceCaptionLines(c.vertCenter, c.h, c.hA, c.hB, c.aEmpty, c.bEmpty,
                                         c.space, c.top);
        EXPECT_EQ(r.yA, c.yA);
        EXPECT_EQ(r.yB, c.yB);
        EXPECT_EQ(r.captionTop, c.captionTop);
    }
}

TEST(CaptionX, ReferenceAndTextLeft)
{
    // Centring gives the middle of the text, so half its width is subtracted: 35 - 20 / 2 = 25.
    EXPECT_EQ(CaptionRefX(taCenter, 65, 6, 0, 0), 35);
    EXPECT_EQ(TextLeft(taCenter, 35, 20), 25);
    // Lamp 6, margin 4 and 2 pixels of padding add up to 12.
    EXPECT_EQ(CaptionRefX(taLeft, 65, 6, 4, 0), 12);
    EXPECT_EQ(TextLeft(taLeft, 12, 20), 12);
    // The reference is the text's right end, 65 - 5 - 2 = 58, so the full width is subtracted.
    EXPECT_EQ(CaptionRefX(taRight, 65, 6, 0, 5), 58);
    EXPECT_EQ(TextLeft(taRight, 58, 20), 38);
    EXPECT_EQ(CaptionRefX(taEven, 65, 6, 4, 5), 12);
    // Spread text starts where left-aligned text does and keeps the same 2 pixels free at the
    // right, leaving 46.
    EXPECT_EQ(EvenAvailable(65, 6, 4, 5), 65 - 12 - 5 - 2);
}

TEST(EvenLefts, SpareWidthSharedFirstGapsWider)
{
    // four characters of width 5: total 20
    const QList<int> widths{5, 5, 5, 5};
    // Turns left positions into the gaps between characters; a negative gap is an overlap.
    auto gaps = [&](int available) {
        const QList<int> lefts = EvenLefts(10, widths, 20, available);
        QList<int> g;
        for (int i = 1; i < lefts.size(); ++i)
            g.append(lefts[i] - lefts[i - 1] - widths[i - 1]);
        return g;
    };
    // The spare 27 - 20 = 7 is shared among three gaps, 2 each, and the remaining pixel goes to
    // the first.
    EXPECT_EQ(gaps(27), (QList<int>{3, 2, 2}));
    // Too little room works the same way with a negative spare: -7 becomes -3, -2, -2.
    EXPECT_EQ(gaps(13), (QList<int>{-3, -2, -2}));
    EXPECT_EQ(gaps(26), (QList<int>{2, 2, 2}));
    EXPECT_EQ(EvenLefts(10, widths, 20, 27).first(), 10);
    // the last character ends at the end of the available width
    const QList<int> lefts = EvenLefts(10, widths, 20, 27);
    EXPECT_EQ(lefts.last() + widths.last(), 10 + 27);
}

TEST(LampRect, CentredVertically)
{
    EXPECT_EQ(LampRect(65, 26, 6), QRect(QPoint(2, 10), QPoint(7, 15)));
    // (25 - 6) / 2 = 9.5 is cut to 9; the left edge stays at 2.
    EXPECT_EQ(LampRect(65, 25, 6), QRect(QPoint(2, 9), QPoint(7, 14)));
}

TEST(FocusRect, InsetByStyleAndFrame)
{
    struct Case { TqvButtonStyle style; TqvBtnFrameType frame; QRect expected; };
    const int w = 65, h = 26;
    // The corners are inclusive, so w - 4 is column 61 of 65. The frame type counts only for
    // bsFlat: the last case passes bffBump with another style and gets the standard inset.
    const Case cases[] = {
        {bsNormal, bffFlat, QRect(QPoint(3, 3), QPoint(w - 4, h - 4))},
        {bsFlat, bffFlat, QRect(QPoint(3, 3), QPoint(w - 4, h - 4))},
        {bsFlat, bffBump, QRect(QPoint(3, 3), QPoint(w - 3, h - 3))},   // to (W-2, H-2) exclusive
        {bsFlat, bffEtched, QRect(QPoint(3, 3), QPoint(w - 5, h - 5))},
        {bsFlatNoFrame, bffBump, QRect(QPoint(3, 3), QPoint(w - 4, h - 4))},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FocusRect(c.style, c.frame, w, h), c.expected) << c.style << "/" << c.frame;
}

TEST(RoundRectOutline, ClosedOutlineWithinBounds)
{
    // The right and bottom arguments are exclusive: 65 and 26 give a last pixel of (64, 25).
    const QList<QPoint> frame = RoundRectOutline(0, 0, 65, 26, 10);
    EXPECT_EQ(Bounds(frame), QRect(QPoint(0, 0), QPoint(64, 25)));
    const QList<QPoint> focus = RoundRectOutline(2, 2, 63, 24, 8);
    EXPECT_EQ(Bounds(focus), QRect(QPoint(2, 2), QPoint(62, 23)));
    // the corners are cut: no pixel at the corner points themselves
    for (const QPoint corner : {QPoint(0, 0), QPoint(64, 0), QPoint(0, 25), QPoint(64, 25)})
        EXPECT_FALSE(frame.contains(corner));
    // path order: each pixel touches the next (8-neighbours), round the loop
    for (qsizetype i = 0; i < focus.size(); ++i) {
        // The modulo pairs the last point with the first, so the check includes the closing step
        // of the loop.
        const QPoint d = focus[(i + 1) % focus.size()] - focus[i];
        EXPECT_LE(std::max(std::abs(d.x()), std::abs(d.y())), 1) << "at " << i;
    }
}

// Runs cover exactly the given pixels, each once, as few rectangles as rows allow.
TEST(RowRuns, SamePixelsAsFewRectangles)
{
    const QList<QPoint> outline = RoundRectOutline(0, 0, 65, 26, 10);
    const QList<QRect> runs = RowRuns(outline);
    QSet<QPair<int, int>> expected, covered;
    for (const QPoint &p : outline)
        expected.insert({p.x(), p.y()});
    qsizetype area = 0;
    for (const QRect &r : runs) {
        EXPECT_EQ(r.height(), 1);
        // Adding widths counts an overlapping pixel twice while the set holds it once, so
        // comparing the two totals reveals overlaps.
        area += r.width();
        for (int x = r.left(); x <= r.right(); ++x)
            covered.insert({x, r.top()});
    }
    EXPECT_EQ(covered, expected);
    EXPECT_EQ(area, expected.size()); // no pixel twice
    // The long top and bottom edges merge into few runs, while the sides give small ones for each
    // row.
    EXPECT_LT(runs.size(), outline.size() / 2);
    // The input may be unsorted: 3, 1, 2 join into one run from 1 to 3, and the hole at 4 starts a
    // new run at 5.
    EXPECT_EQ(RowRuns({QPoint(3, 1), QPoint(1, 1), QPoint(2, 1), QPoint(5, 1)}),
              (QList<QRect>{QRect(1, 1, 3, 1), QRect(5, 1, 1, 1)}));
}

TEST(RoundShape, CoversFrameAndInside)
{
    // The outline itself must belong to the region, because a mask made from it would otherwise
    // cut the frame away.
    const QRegion shape = RoundShape(65, 26, 10);
    for (const QPoint &p : RoundRectOutline(0, 0, 65, 26, 10))
        EXPECT_TRUE(shape.contains(p));
    EXPECT_TRUE(shape.contains(QPoint(32, 13)));
    EXPECT_FALSE(shape.contains(QPoint(0, 0)));
    EXPECT_FALSE(shape.contains(QPoint(64, 25)));
    EXPECT_EQ(shape.boundingRect(), QRect(0, 0, 65, 26));
}

TEST(ButtonLogic, CaptionSwitching)
{
    using qvlogic::SwitchedCaption;
    EXPECT_EQ(SwitchedCaption("ON", "OFF", true), QByteArray("ON"));
    EXPECT_EQ(SwitchedCaption("ON", "OFF", false), QByteArray("OFF"));
    // An empty Off text is a real result that clears the caption; an empty On text instead means
    // no exchange, whichever state is asked for.
    EXPECT_EQ(SwitchedCaption("ON", "", false), QByteArray(""));
    EXPECT_FALSE(SwitchedCaption("", "OFF", true).has_value());
    EXPECT_FALSE(SwitchedCaption("", "OFF", false).has_value());
}

TEST(ButtonLogic, DialogKeyRule)
{
    using qvlogic::TakesDialogKey;
    struct Case { int key; Qt::KeyboardModifiers mods; bool focused, cancel, hasFocus, takes; };
    // Enter depends on focused and Esc on cancel, and Shift, Ctrl or Alt rules a key out. The
    // keypad modifier is allowed because the numeric Enter key carries it. The flag hasFocus is
    // separate from focused and can refuse a key that otherwise qualifies.
    const Case cases[] = {
        {Qt::Key_Return, {}, true, false, true, true},
        {Qt::Key_Enter, Qt::KeypadModifier, true, false, true, true},
        {Qt::Key_Return, {}, false, true, true, false},    // Enter wants the focus
        {Qt::Key_Return, Qt::ShiftModifier, true, false, true, false},
        {Qt::Key_Escape, {}, false, true, true, true},
        {Qt::Key_Escape, {}, true, false, true, false},    // Esc wants Cancel
        {Qt::Key_Escape, Qt::ControlModifier, false, true, true, false},
        {Qt::Key_Escape, Qt::AltModifier, false, true, true, false},
        {Qt::Key_Escape, {}, false, true, false, false},   // HasFocus false
        {Qt::Key_Space, {}, true, true, true, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TakesDialogKey(c.key, c.mods, c.focused, c.cancel, c.hasFocus), c.takes)
            << "key " << c.key << " mods " << int(c.mods);
}

TEST(ButtonLogic, ShiftStateFromModifiersAndButtons)
{
    using qvlogic::ShiftStateFrom;
    EXPECT_EQ(ShiftStateFrom({}, {}), TShiftState());
    EXPECT_EQ(ShiftStateFrom(Qt::ControlModifier, {}), TShiftState(ssCtrl));
    EXPECT_EQ(ShiftStateFrom(Qt::ShiftModifier | Qt::AltModifier, Qt::LeftButton | Qt::MiddleButton),
              TShiftState(ssShift | ssAlt | ssLeft | ssMiddle));
    // The Meta key has no counterpart in the result, so only the right button remains.
    EXPECT_EQ(ShiftStateFrom(Qt::MetaModifier, Qt::RightButton), TShiftState(ssRight));
}
