// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where an editor window opens, from its owner's frame rectangle and the
// screen's available rectangle: wholly on the screen, and beside the owner
// rather than over it where there is room.
#include <QPoint>
#include <QRect>
#include <QSize>

// Top-left corner of a window of the given frame size: right of the owner,
// else left of it, else below, else above (each lined up with the owner's
// edge and slid along it to stay on the screen); where none of those fits,
// centred on the owner and moved wholly onto the screen.
QPoint PlaceBeside(const QRect &owner, const QSize &size, const QRect &available);

// Top-left corner of a window centred on the owner, moved wholly onto the
// screen. A window larger than the screen keeps its top-left corner on it.
QPoint PlaceCentred(const QRect &owner, const QSize &size, const QRect &available);
