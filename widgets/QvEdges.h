// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The desktop's standard looks drawn from the palette's system colours:
// 3-D edges, the dotted focus rectangle, alternate-pixel outlines and the
// embossed look of a disabled picture. All pixel-exact, no antialiasing.
#include <QColor>
#include <QImage>
#include <QList>
#include <QPalette>
#include <QPoint>
#include <QRect>

class QPainter;

namespace qvedges {

enum EdgeKind {
    edgeRaised,   // light above and left, dark below and right, two rings
    edgeEtched,   // a sunken groove
    edgeBump,     // a raised ridge
    edgeBumpFlat, // a flat border: shadow ring, face ring inside it
};

// Edges around the pixel rectangle r (inclusive), two rings deep. Colours:
// outer light Midlight, inner light Light, inner dark Dark, outer dark Shadow.
void DrawEdge(QPainter &p, const QRect &r, EdgeKind kind, const QPalette &palette);

// Dotted focus rectangle: inverts every pixel of the outline of r whose
// x + y is even.
void DrawFocusRect(QPainter &p, const QRect &r);

// Sets every other pixel of an outline, starting with the first.
void DrawAlternatePixels(QPainter &p, const QList<QPoint> &outline, const QColor &color);

// The ink of a picture: its pixels that are not white (and, where it has an
// alpha channel, at least half opaque), in one colour on transparency.
QImage InkImage(const QImage &picture, const QColor &color);

// Disabled look: the ink in highlight one pixel down and right, then in
// shadow at (x, y).
void DrawEmbossed(QPainter &p, int x, int y, const QImage &picture, const QColor &highlight,
                  const QColor &shadow);

// The picture with every pixel of the key colour made transparent.
QImage KeyedTransparent(const QImage &picture, QRgb key);

} // namespace qvedges
