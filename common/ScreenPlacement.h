// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Window placement: a window's frame moved the least distance that puts it
// wholly inside a screen's available area. A frame larger than the area keeps
// its top-left corner in the area (the title bar stays reachable).
#include <QRect>

QRect PlaceInside(const QRect &frame, const QRect &area);
