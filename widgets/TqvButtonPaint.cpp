// SPDX-License-Identifier: GPL-3.0-or-later
// Painting of the panel button's face, in the fixed step order: background,
// image, caption lines, frame, focus mark, lamp. Antialiasing stays off, so
// every step is pixel-exact, text included (glyphs without antialiasing).
//
// The surface state that the steps share is kept as it would be on a drawing
// canvas: m_pen (the outline pen the lamp uses: changed by the gradient rows
// and by the frames that draw with a pen) and m_curFont / m_curFontColor (the
// selected font).
#include "common/Cp932.h"
#include "widgets/QvButtonLogic.h"
#include "widgets/QvEdges.h"
#include "widgets/QvLayout.h"
#include "widgets/TqvButton.h"
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <functional>

namespace {

// Captions are drawn without antialiasing, and measured in the same font:
// one font engine a font, not one to measure and one to draw.
QFont Unsmoothed(QFont font)
{
    // Or-ed in, so the strategy flags the font already carries are kept.
    font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::NoAntialias));
    return font;
}

constexpr TColor kRoundFrameColor = RgbColor(117, 117, 117);
constexpr TColor kSunkenInnerColor = RgbColor(128, 128, 128);
constexpr TColor kRoundFocusColor = RgbColor(32, 32, 32);

} // namespace

// Qt sets WA_ForceDisabled on a widget that was itself disabled, not on one that is disabled only
// through its parent; the latter keeps its normal look. m_hasFocus is a member flag, separate from
// QWidget::hasFocus().
bool TqvButton::DisabledLook() const
{
    return testAttribute(Qt::WA_ForceDisabled) && m_hasFocus;
}

void TqvButton::paintEvent(QPaintEvent *)
{
    ++m_paintCount;
    if (width() <= 0 || height() <= 0)
        return;
    // With m_parentColor the pen outlives the paint: it starts as the last such paint left it and
    // is stored again afterwards. A lamp outline can therefore take its colour from the previous
    // paint. Otherwise each paint starts from black.
    if (m_parentColor) {
        QPainter canvas(this);
        m_pen = m_windowPen;
        PaintFace(canvas);
        m_windowPen = m_pen;
        return;
    }
    // Straight onto the window: the backing store already double-buffers, and
    // the background step covers every pixel.
    QPainter canvas(this);
    m_pen = Qt::black; // the pen of a fresh surface
    PaintFace(canvas);
}

// Renders the face off screen through the same PaintFace, so it has the same side effects on
// captions, image position and m_captionTop. m_windowPen is left alone, so the next window paint
// is not affected by the pen used here.
QImage TqvButton::FaceImage()
{
    if (width() <= 0 || height() <= 0)
        return {};
    QImage image(size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    m_pen = Qt::black; // the pen of a fresh surface
    QPainter canvas(&image);
    PaintFace(canvas);
    return image;
}

void TqvButton::PaintFace(QPainter &canvas)
{
    // Saved and put back rather than cleared, so a nested PaintFace does not end the outer one's
    // painting state.
    const bool wasPainting = m_painting;
    m_painting = true;
    canvas.setRenderHint(QPainter::Antialiasing, false);
    canvas.setRenderHint(QPainter::TextAntialiasing, false);
    const int h = height();

    m_faceRect = rect();
    if (m_gradation)
        DrawGradient(canvas);
    else
        canvas.fillRect(m_faceRect, ColorFromValue(PushedLook() ? m_psColor : Color(), palette()));
    DrawImage(canvas);

    // This font sets the line height for both captions, even where DrawCaption then selects
    // another one. It is also what an evenly spread caption A is drawn in.
    const bool faceIsPs = PushedLook() && !m_parentFont;
    m_curFont = Unsmoothed(faceIsPs ? m_psFont : font());
    m_curFontColor = faceIsPs ? m_psFontColor : FontColor();
    // Has to run before the lines are placed, because placing them depends on which captions are
    // empty.
    SwitchCaptions();

    const QFontMetrics metrics(m_curFont, canvas.device());
    const int lineHeight = metrics.height();
    const auto lines = qvlayout::PlaceCaptionLines(
        m_captionVertCenter, h, lineHeight, lineHeight, m_captionA->Caption().isEmpty(),
        m_captionB->Caption().isEmpty(), m_captionLineSpace, m_captionTop);
    // The computed top is kept, so it is the starting value if centring is later turned off.
    // Without centring m_captionTop is only an input.
    if (m_captionVertCenter)
        m_captionTop = lines.captionTop;
    DrawCaption(canvas, m_captionA, lines.yA);
    DrawCaption(canvas, m_captionB, lines.yB);

    m_faceRect = rect();
    DrawFrame(canvas);
    if (hasFocus() && m_hasFocus)
        DrawFocusMark(canvas);

    // The lamp is outlined in whatever colour m_pen was left with: the round frame's grey, the
    // inner grey of a sunken frame, the last gradient row, or else the starting pen. Reordering
    // the steps above would change it.
    if (m_ledSize > 0) {
        const QRect lamp = qvlayout::LampRect(width(), h, m_ledSize);
        canvas.fillRect(lamp, ColorFromValue(PushedLook() ? m_ledOnColor : m_ledOffColor,
                                             palette()));
        canvas.setPen(m_pen);
        canvas.setBrush(Qt::NoBrush);
        // A one-pixel pen strokes one pixel past the rectangle's width and height, hence the -1.
        // For a lamp 10 wide at x = 4 the fill covers 4 to 13 and the outline falls on 4 and 13.
        canvas.drawRect(lamp.adjusted(0, 0, -1, -1));
    }
    m_painting = wasPainting;
}

void TqvButton::SwitchCaptions()
{
    // All three flags are needed for the on text; otherwise the off text is the candidate. Where
    // the helper returns nothing, that caption stays as it is, and A and B are decided separately.
    const bool on = m_activate && m_chgText && m_push;
    if (auto text = qvlogic::SwitchedCaption(m_onTextA, m_offTextA, on))
        m_captionA->SetCaption(*text);
    if (auto text = qvlogic::SwitchedCaption(m_onTextB, m_offTextB, on))
        m_captionB->SetCaption(*text);
}

void TqvButton::DrawGradient(QPainter &canvas)
{
    const bool ps = PushedLook();
    const QColor begin = ColorFromValue(ps ? m_psGradBeginColor : m_gradBeginColor, palette());
    const QColor end = ColorFromValue(ps ? m_psGradEndColor : m_gradEndColor, palette());
    const int w = width(), h = height();
    // A single row has nothing to blend towards, so it is plainly the begin colour.
    if (h == 1) {
        canvas.fillRect(QRect(0, 0, w, 1), begin);
        m_pen = begin;
        return;
    }
    for (int y = 0; y < h; ++y) {
        const QColor row = qvlayout::GradientRow(begin, end, y, h);
        canvas.fillRect(QRect(0, y, w, 1), row);
        // Left at the bottom row's colour after the loop, which the lamp outline uses unless the
        // frame sets its own.
        m_pen = row;
    }
}

void TqvButton::DrawImage(QPainter &canvas)
{
    if (!m_image->Visible() || m_image->Picture().isEmpty())
        return;
    const TPicture picture = m_image->Picture();
    const int w = width(), h = height();
    // With a face 40 high and a picture 16 high the top is 12; a picture taller than the face gets
    // a negative top and is cut at both ends. The flag is set again after SetTop so that the next
    // paint still centres.
    if (m_image->VertCenter()) {
        m_image->SetTop((h - picture.height()) / 2);
        m_image->SetVertCenter(true);
    }
    if (m_image->HorzCenter()) {
        m_image->SetLeft((w - picture.width()) / 2);
        m_image->SetHorzCenter(true);
    }
    const int d = PressedOffset();
    const QColor highlight = ColorFromValue(clBtnHighlight, palette());
    const QColor shadow = ColorFromValue(clBtnShadow, palette());

    if (picture.kind() == TPicture::pkBitmap) {
        QImage work = picture.image();
        // Stretching overrides the centring above and applies to bitmaps only. Fast transformation
        // picks existing pixels and blends none, so the key colour below still matches exactly.
        if (m_image->Stretch()) {
            m_image->SetTop(0);
            m_image->SetLeft(0);
            work = work.scaled(w, h, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        }
        // The key is the bottom left pixel, or white for a one-bit image. This case comes before
        // the disabled look and leaves out d, so a transparent bitmap is neither embossed nor
        // shifted when pressed.
        if (m_image->TransParent()) {
            const QRgb key = work.depth() == 1 ? qRgb(255, 255, 255) : work.pixel(0, work.height() - 1);
            canvas.drawImage(m_image->Left(), m_image->Top(), qvedges::KeyedTransparent(work, key));
        } else if (DisabledLook()) {
            qvedges::DrawEmbossed(canvas, m_image->Left() + d, m_image->Top() + d, work, highlight,
                                  shadow);
        } else {
            canvas.drawImage(m_image->Left() + d, m_image->Top() + d, work);
        }
    } else if (picture.kind() == TPicture::pkIcon) {
        if (DisabledLook())
            qvedges::DrawEmbossed(canvas, m_image->Left() + d, m_image->Top() + d,
                                  picture.image(), highlight, shadow);
        else
            canvas.drawImage(m_image->Left() + d, m_image->Top() + d, picture.image());
    }
}

// y is the top of the line; the baseline is found from the font's ascent. An empty caption returns
// before touching the selected font, so it has no effect on the line after it.
void TqvButton::DrawCaption(QPainter &canvas, TqvBtnCaption *caption, int y)
{
    const QString text = cp932::toUnicode(caption->Caption());
    const QList<uint> chars = text.toUcs4(); // a surrogate pair is one character
    const int n = int(chars.size());
    if (n == 0)
        return;
    TqvBtnAlignment alignment = caption->Alignment();
    // One character has no gaps to spread, so it is centred, and then also takes the font
    // selection of the other alignments.
    if (alignment == taEven && n == 1)
        alignment = taCenter;
    const int w = width();
    const int d = PressedOffset();
    int x = qvlayout::CaptionRefX(alignment, w, m_ledSize, caption->Left(), caption->Right()) + d;
    y += d;

    // An evenly spread line keeps the font and colour already selected: those from PaintFace, or
    // for caption B those caption A chose here. The other alignments select by PushedLook() alone,
    // without asking m_parentFont.
    if (alignment != taEven) {
        const bool ps = PushedLook();
        m_curFont = Unsmoothed(ps ? m_psFont : font());
        m_curFontColor = ps ? m_psFontColor : FontColor();
    }
    canvas.setFont(m_curFont);
    const QFontMetrics metrics(m_curFont, canvas.device());
    const int baseline = metrics.ascent();

    // The whole line once, at an offset and in a colour.
    std::function<void(int, const QColor &)> drawLine;
    // Each character is measured and placed by itself, so the spare width can go between them.
    if (alignment == taEven) {
        QList<int> widths;
        QStringList glyphs;
        for (uint c : chars) {
            glyphs.append(QString::fromUcs4(reinterpret_cast<const char32_t *>(&c), 1));
            widths.append(metrics.horizontalAdvance(glyphs.last()));
        }
        const int available = qvlayout::EvenAvailable(w, m_ledSize, caption->Left(), caption->Right());
        const QList<int> lefts =
            qvlayout::EvenLefts(x, widths, metrics.horizontalAdvance(text), available);
        // lefts and glyphs are copied because they end with this block, while the lambda runs
        // after it. The rest is captured by reference and lives until the function returns.
        drawLine = [&, lefts, glyphs](int offset, const QColor &color) {
            canvas.setPen(color);
            for (int i = 0; i < n; ++i)
                canvas.drawText(QPoint(lefts[i] + offset, y + offset + baseline), glyphs[i]);
        };
    } else {
        const int left = qvlayout::TextLeft(alignment, x, metrics.horizontalAdvance(text));
        drawLine = [&, left](int offset, const QColor &color) {
            canvas.setPen(color);
            canvas.drawText(QPoint(left + offset, y + offset + baseline), text);
        };
    }

    if (DisabledLook()) {
        // The highlight goes first, one pixel down and right; the shadow then covers it, leaving
        // only a light rim. The other order would put the highlight on top.
        drawLine(1, ColorFromValue(clBtnHighlight, palette()));
        drawLine(0, ColorFromValue(clBtnShadow, palette()));
    } else {
        drawLine(0, ColorFromValue(m_curFontColor, palette()));
    }
}

void TqvButton::DrawFrame(QPainter &canvas)
{
    const QRect r = m_faceRect;
    switch (m_buttonStyle) {
    case bsNormal:
        // Two nested one-pixel rings: on a face 20 wide they fall on columns 0 and 19, then 1 and
        // 18. Only the inner one is stored in m_pen; the raised edge leaves m_pen unchanged.
        if (m_down || PushedLook()) {
            canvas.setBrush(Qt::NoBrush);
            canvas.setPen(ColorFromValue(clBtnShadow, palette()));
            canvas.drawRect(r.adjusted(0, 0, -1, -1));
            m_pen = ColorFromValue(kSunkenInnerColor);
            canvas.setPen(m_pen);
            canvas.drawRect(r.adjusted(1, 1, -2, -2));
        } else {
            qvedges::DrawEdge(canvas, r, qvedges::edgeRaised, palette());
        }
        break;
    case bsFlat: {
        const qvedges::EdgeKind kind = m_flatFrameType == bffEtched ? qvedges::edgeEtched
                                       : m_flatFrameType == bffBump ? qvedges::edgeBump
                                                                    : qvedges::edgeBumpFlat;
        qvedges::DrawEdge(canvas, r, kind, palette());
        break;
    }
    // The outline is filled as horizontal runs of pixels, not stroked, but m_pen is still set for
    // the lamp that follows.
    case bsRoundRect:
        m_pen = ColorFromValue(kRoundFrameColor);
        for (const QRect &span : FrameOutline())
            canvas.fillRect(span, m_pen);
        break;
    case bsFlatNoFrame:
    case bsRoundRectNoFrame:
        break;
    }
}

void TqvButton::DrawFocusMark(QPainter &canvas)
{
    m_faceRect = rect();
    const int w = m_faceRect.width(), h = m_faceRect.height();
    if (IsRoundStyle(m_buttonStyle)) {
        qvedges::DrawAlternatePixels(canvas, FocusOutline(), ColorFromValue(kRoundFocusColor));
        return;
    }
    qvedges::DrawFocusRect(canvas, qvlayout::FocusRect(m_buttonStyle, m_flatFrameType, w, h));
}

// Both outlines are rebuilt together when the size differs from the cached one; CornerSize() is
// read only then. The focus outline lies 2 pixels inside the frame, with its corner size reduced
// by 2 to match.
const QList<QRect> &TqvButton::FrameOutline()
{
    if (m_outlineSize != size()) {
        m_outlineSize = size();
        m_frameOutline = qvlayout::RowRuns(qvlayout::RoundRectOutline(0, 0, width(), height(), CornerSize()));
        m_focusOutline = qvlayout::RoundRectOutline(2, 2, width() - 2, height() - 2, CornerSize() - 2);
    }
    return m_frameOutline;
}

const QList<QPoint> &TqvButton::FocusOutline()
{
    // Called for its refresh of the cache; without it the focus outline could belong to an earlier
    // size.
    FrameOutline();
    return m_focusOutline;
}
