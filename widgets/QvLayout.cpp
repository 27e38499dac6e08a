// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/QvLayout.h"
#include <QPainterPath>
#include <QPolygonF>
#include <QSet>
#include <algorithm>
#include <cstdlib>
#include <map>

namespace qvlayout {

QColor GradientRow(const QColor &begin, const QColor &end, int y, int h)
{
    auto channel = [&](int b, int e) { return b + (e - b) * y / (h - 1); };
    return QColor(channel(begin.red(), end.red()), channel(begin.green(), end.green()),
                  channel(begin.blue(), end.blue()));
}

CaptionLines PlaceCaptionLines(bool vertCenter, int h, int hA, int hB, bool aEmpty, bool bEmpty,
                               int lineSpace, int captionTop)
{
    CaptionLines r;
    r.captionTop = captionTop;
    if (vertCenter) {
        r.yA = !bEmpty ? (h - 2 * hA - lineSpace) / 2 : (h - hA) / 2 + 1;
        r.captionTop = r.yA;
        if (!aEmpty) {
            r.yB = r.yA + hA + lineSpace;
        } else {
            r.yB = (h - hB) / 2;
            r.captionTop = r.yB;
        }
    } else {
        r.yA = captionTop;
        r.yB = !aEmpty ? captionTop + hA + lineSpace : captionTop;
    }
    return r;
}

int CaptionRefX(TqvBtnAlignment alignment, int w, int ledSize, int left, int right)
{
    switch (alignment) {
    case taCenter: return (w + ledSize) / 2;
    case taRight: return w - right - 2;
    case taLeft:
    case taEven: return left + ledSize + 2;
    }
    return 0;
}

int TextLeft(TqvBtnAlignment alignment, int refX, int textWidth)
{
    switch (alignment) {
    case taCenter: return refX - textWidth / 2;
    case taRight: return refX - textWidth;
    case taLeft:
    case taEven: return refX;
    }
    return refX;
}

int EvenAvailable(int w, int ledSize, int left, int right)
{
    return w - CaptionRefX(taEven, w, ledSize, left, right) - right - 2;
}

QList<int> EvenLefts(int x, const QList<int> &charWidths, int totalWidth, int available)
{
    const int n = int(charWidths.size());
    QList<int> lefts;
    if (n == 0)
        return lefts;
    const int spare = available - totalWidth;
    const int gap = n > 1 ? spare / (n - 1) : 0;
    int rem = n > 1 ? spare % (n - 1) : 0;
    for (int i = 0; i < n; ++i) {
        lefts.append(x);
        int s = 0;
        if (rem > 0) {
            s = 1;
            --rem;
        } else if (rem < 0) {
            s = -1;
            ++rem;
        }
        x += charWidths[i] + gap + s;
    }
    return lefts;
}

QRect LampRect(int w, int h, int ledSize)
{
    Q_UNUSED(w);
    return QRect(2, (h - ledSize) / 2, ledSize, ledSize);
}

QRect FocusRect(TqvButtonStyle style, TqvBtnFrameType frameType, int w, int h)
{
    int right = w - 3, bottom = h - 3;
    if (style == bsFlat && frameType == bffBump) {
        ++right;
        ++bottom;
    } else if (style == bsFlat && frameType == bffEtched) {
        --right;
        --bottom;
    }
    QRect r;
    r.setCoords(3, 3, right - 1, bottom - 1);
    return r;
}

namespace {

// Appends the pixels of the line from a to b (both included), skipping a
// pixel equal to the last one appended.
void AppendLine(QList<QPoint> &out, QPoint a, QPoint b)
{
    const int dx = std::abs(b.x() - a.x()), sx = a.x() < b.x() ? 1 : -1;
    const int dy = -std::abs(b.y() - a.y()), sy = a.y() < b.y() ? 1 : -1;
    int err = dx + dy;
    QPoint p = a;
    for (;;) {
        if (out.isEmpty() || out.last() != p)
            out.append(p);
        if (p == b)
            break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            p.rx() += sx;
        }
        if (e2 <= dx) {
            err += dx;
            p.ry() += sy;
        }
    }
}

} // namespace

QList<QPoint> RoundRectOutline(int left, int top, int right, int bottom, int corner)
{
    QList<QPoint> out;
    if (right - left < 1 || bottom - top < 1)
        return out;
    QPainterPath path;
    path.addRoundedRect(QRectF(left, top, right - 1 - left, bottom - 1 - top), corner / 2.0,
                        corner / 2.0);
    const QPolygonF polygon = path.toFillPolygon();
    for (int i = 0; i + 1 < polygon.size(); ++i)
        AppendLine(out, polygon[i].toPoint(), polygon[i + 1].toPoint());
    while (out.size() > 1 && out.last() == out.first())
        out.removeLast();
    // A pixel met twice (where flattened segments double back) stays once.
    QList<QPoint> unique;
    QSet<QPoint> seen;
    for (const QPoint &p : out) {
        if (!seen.contains(p)) {
            seen.insert(p);
            unique.append(p);
        }
    }
    return unique;
}

QList<QRect> RowRuns(QList<QPoint> pixels)
{
    std::sort(pixels.begin(), pixels.end(), [](const QPoint &a, const QPoint &b) {
        return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x();
    });
    QList<QRect> runs;
    for (const QPoint &pixel : pixels) {
        if (!runs.isEmpty()) {
            QRect &run = runs.last();
            if (run.top() == pixel.y() && run.right() + 1 >= pixel.x()) {
                run.setRight(std::max(run.right(), pixel.x()));
                continue;
            }
        }
        runs.append(QRect(pixel, QSize(1, 1)));
    }
    return runs;
}

QRegion RoundShape(int w, int h, int corner)
{
    std::map<int, std::pair<int, int>> spans; // row -> leftmost, rightmost
    for (const QPoint &p : RoundRectOutline(0, 0, w, h, corner)) {
        auto [it, added] = spans.try_emplace(p.y(), p.x(), p.x());
        if (!added) {
            it->second.first = std::min(it->second.first, p.x());
            it->second.second = std::max(it->second.second, p.x());
        }
    }
    QRegion region;
    for (const auto &[y, span] : spans)
        region += QRect(span.first, y, span.second - span.first + 1, 1);
    return region;
}

} // namespace qvlayout
