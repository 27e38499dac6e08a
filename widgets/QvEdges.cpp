// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/QvEdges.h"
#include <QPainter>

namespace qvedges {

namespace {

// One ring: top and left in the light colour, then bottom and right in the
// dark one, which thereby owns the top-right and bottom-left pixels.
void Ring(QPainter &p, const QRect &r, const QColor &topLeft, const QColor &bottomRight)
{
    if (r.width() <= 0 || r.height() <= 0)
        return;
    p.fillRect(QRect(r.left(), r.top(), r.width(), 1), topLeft);
    p.fillRect(QRect(r.left(), r.top(), 1, r.height()), topLeft);
    p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
    p.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
}

} // namespace

void DrawEdge(QPainter &p, const QRect &r, EdgeKind kind, const QPalette &palette)
{
    const QColor light = palette.color(QPalette::Light);
    const QColor midlight = palette.color(QPalette::Midlight);
    const QColor dark = palette.color(QPalette::Dark);
    const QColor shadow = palette.color(QPalette::Shadow);
    const QRect inner = r.adjusted(1, 1, -1, -1);
    switch (kind) {
    case edgeRaised:
        Ring(p, r, midlight, shadow);
        Ring(p, inner, light, dark);
        break;
    case edgeEtched:
        Ring(p, r, dark, light);
        Ring(p, inner, light, dark);
        break;
    case edgeBump:
        Ring(p, r, midlight, shadow);
        Ring(p, inner, dark, light);
        break;
    case edgeBumpFlat:
        Ring(p, r, dark, dark);
        Ring(p, inner, palette.color(QPalette::Button), palette.color(QPalette::Button));
        break;
    }
}

void DrawFocusRect(QPainter &p, const QRect &r)
{
    if (r.width() <= 0 || r.height() <= 0)
        return;
    p.save();
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.setPen(QColor(255, 255, 255));
    auto dot = [&](int x, int y) {
        if (((x + y) & 1) == 0)
            p.drawPoint(x, y);
    };
    for (int x = r.left(); x <= r.right(); ++x) {
        dot(x, r.top());
        if (r.bottom() != r.top())
            dot(x, r.bottom());
    }
    for (int y = r.top() + 1; y < r.bottom(); ++y) {
        dot(r.left(), y);
        if (r.right() != r.left())
            dot(r.right(), y);
    }
    p.restore();
}

void DrawAlternatePixels(QPainter &p, const QList<QPoint> &outline, const QColor &color)
{
    p.save();
    p.setPen(color);
    for (qsizetype i = 0; i < outline.size(); i += 2)
        p.drawPoint(outline[i]);
    p.restore();
}

QImage InkImage(const QImage &picture, const QColor &color)
{
    const QImage src = picture.convertToFormat(QImage::Format_ARGB32);
    QImage ink(src.size(), QImage::Format_ARGB32);
    ink.fill(Qt::transparent);
    const QRgb inkPixel = color.rgb() | 0xFF000000u;
    for (int y = 0; y < src.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(src.constScanLine(y));
        auto *out = reinterpret_cast<QRgb *>(ink.scanLine(y));
        for (int x = 0; x < src.width(); ++x) {
            const bool opaque = qAlpha(in[x]) >= 128;
            const bool white = (in[x] & 0x00FFFFFFu) == 0x00FFFFFFu;
            if (opaque && !white)
                out[x] = inkPixel;
        }
    }
    return ink;
}

void DrawEmbossed(QPainter &p, int x, int y, const QImage &picture, const QColor &highlight,
                  const QColor &shadow)
{
    p.drawImage(x + 1, y + 1, InkImage(picture, highlight));
    p.drawImage(x, y, InkImage(picture, shadow));
}

QImage KeyedTransparent(const QImage &picture, QRgb key)
{
    QImage out = picture.convertToFormat(QImage::Format_ARGB32);
    key &= 0x00FFFFFFu;
    for (int y = 0; y < out.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            if ((line[x] & 0x00FFFFFFu) == key)
                line[x] = 0;
        }
    }
    return out;
}

} // namespace qvedges
