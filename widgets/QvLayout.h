// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Geometry and colour arithmetic of the panel button's face, as pure
// functions. Rectangles given as (left, top, right, bottom) exclude their
// right and bottom edges, like the desktop's drawing calls; QRect results are
// inclusive Qt rectangles of the pixels concerned.
#include "widgets/QvTypes.h"
#include <QList>
#include <QPoint>
#include <QRect>
#include <QRegion>

namespace qvlayout {

// Colour of gradient row y of h rows (h > 1): per channel
// begin + (end - begin) * y / (h - 1), truncated toward zero.
QColor GradientRow(const QColor &begin, const QColor &end, int y, int h);

// Tops of the two caption lines.
struct CaptionLines {
    int yA = 0;
    int yB = 0;
    int captionTop = 0; // CaptionTop after the placement
};
CaptionLines PlaceCaptionLines(bool vertCenter, int h, int hA, int hB, bool aEmpty, bool bEmpty,
                               int lineSpace, int captionTop);

// Reference x of a caption line (before the pressed offset): the centre for
// taCenter, the start for taLeft and taEven, the end for taRight.
int CaptionRefX(TqvBtnAlignment alignment, int w, int ledSize, int left, int right);
// Left edge of a text of the given width placed on the reference x.
int TextLeft(TqvBtnAlignment alignment, int refX, int textWidth);
// Width available to a taEven line.
int EvenAvailable(int w, int ledSize, int left, int right);
// Left edges of the characters of a taEven line starting at x: the spare width
// (available - total) is shared between the n - 1 gaps, the first |remainder|
// gaps one pixel wider (narrower when negative). n >= 2.
QList<int> EvenLefts(int x, const QList<int> &charWidths, int totalWidth, int available);

// The lamp's square.
QRect LampRect(int w, int h, int ledSize);

// The dotted focus rectangle of the non-rounded styles.
QRect FocusRect(TqvButtonStyle style, TqvBtnFrameType frameType, int w, int h);

// Pixels of the outline of a rounded rectangle (left, top, right, bottom)
// with a corner ellipse of corner x corner, in path order, each once.
QList<QPoint> RoundRectOutline(int left, int top, int right, int bottom, int corner);

// Pixels joined into 1-pixel-high runs along each row, top to bottom and left
// to right: the same pixels drawn with a few rectangle fills.
QList<QRect> RowRuns(QList<QPoint> pixels);

// The rounded window shape of a w x h button: the frame outline and all
// inside it.
QRegion RoundShape(int w, int h, int corner);

} // namespace qvlayout
