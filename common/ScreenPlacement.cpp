// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ScreenPlacement.h"

#include <algorithm>

namespace {

// The start of a span of length size moved into [low, low + room).
int PlaceSpan(int start, int size, int low, int room)
{
    const int highest = low + room - size; // below low when the span is too long
    return std::max(low, std::min(start, highest));
}

} // namespace

QRect PlaceInside(const QRect &frame, const QRect &area)
{
    if (!area.isValid())
        return frame;
    QRect placed = frame;
    placed.moveTo(PlaceSpan(frame.x(), frame.width(), area.x(), area.width()),
                  PlaceSpan(frame.y(), frame.height(), area.y(), area.height()));
    return placed;
}
