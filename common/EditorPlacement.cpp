// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/EditorPlacement.h"

#include <algorithm>
#include <array>
#include <optional>

namespace {

// The start of a span of length size within [low, low+room), as near to
// wanted as it can be; low when the span is larger than the room.
int Slide(int wanted, int size, int low, int room)
{
    return std::max(low, std::min(wanted, low + room - size));
}

QPoint OntoScreen(QPoint corner, const QSize &size, const QRect &available)
{
    return {Slide(corner.x(), size.width(), available.left(), available.width()),
            Slide(corner.y(), size.height(), available.top(), available.height())};
}

} // namespace

QPoint PlaceCentred(const QRect &owner, const QSize &size, const QRect &available)
{
    const QPoint corner(owner.left() + (owner.width() - size.width()) / 2,
                        owner.top() + (owner.height() - size.height()) / 2);
    return OntoScreen(corner, size, available);
}

QPoint PlaceBeside(const QRect &owner, const QSize &size, const QRect &available)
{
    const int beside = Slide(owner.top(), size.height(), available.top(), available.height());
    const int under = Slide(owner.left(), size.width(), available.left(), available.width());
    const std::array<QPoint, 4> candidates = {
        QPoint(owner.left() + owner.width(), beside), // right
        QPoint(owner.left() - size.width(), beside),  // left
        QPoint(under, owner.top() + owner.height()),  // below
        QPoint(under, owner.top() - size.height()),   // above
    };
    for (const QPoint &corner : candidates)
        if (available.contains(QRect(corner, size)))
            return corner;
    return PlaceCentred(owner, size, available);
}
