// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Value types of the panel button: styles, frame types, caption alignments,
// the shift-state set of mouse and keyboard events, and colour values.
//
// A colour value is a signed 32-bit number: 0x00BBGGRR for an explicit colour
// (red in the low byte), or 0xFF0000nn for the desktop's system colour nn,
// resolved from a QPalette when drawing (see ColorFromValue).
#include <QColor>
#include <QFlags>
#include <QPalette>
#include <cstdint>

enum TqvButtonStyle { bsNormal, bsFlat, bsFlatNoFrame, bsRoundRect, bsRoundRectNoFrame };
enum TqvBtnFrameType { bffFlat, bffEtched, bffBump };
enum TqvBtnAlignment { taCenter, taLeft, taRight, taEven };

inline bool IsRoundStyle(TqvButtonStyle style)
{
    return style == bsRoundRect || style == bsRoundRectNoFrame;
}

enum TShiftStateFlag {
    ssShift = 0x01,
    ssAlt = 0x02,
    ssCtrl = 0x04,
    ssLeft = 0x08,
    ssRight = 0x10,
    ssMiddle = 0x20,
    ssDouble = 0x40,
};
Q_DECLARE_FLAGS(TShiftState, TShiftStateFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(TShiftState)

using TColor = int32_t;

constexpr TColor SystemColor(int index) { return static_cast<TColor>(0xFF000000u | unsigned(index)); }
constexpr TColor RgbColor(int r, int g, int b) { return TColor(r | (g << 8) | (b << 16)); }

constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clWindow = SystemColor(5);
constexpr TColor clWindowText = SystemColor(8);
constexpr TColor clBtnFace = SystemColor(15);
constexpr TColor clBtnShadow = SystemColor(16);
constexpr TColor clBtnText = SystemColor(18);
constexpr TColor clBtnHighlight = SystemColor(20);
constexpr TColor cl3DDkShadow = SystemColor(21);
constexpr TColor cl3DLight = SystemColor(22);

// Resolves a colour value. System colours map onto palette roles:
//   5 window -> Window, 8 window text -> WindowText, 13 -> Highlight,
//   14 -> HighlightedText, 15 button face -> Button, 16 button shadow -> Dark,
//   17 grey text -> disabled Text, 18 button text -> ButtonText,
//   20 button highlight -> Light, 21 3-D dark shadow -> Shadow,
//   22 3-D light -> Midlight, 23 -> ToolTipText, 24 -> ToolTipBase;
// any other system colour reads as Window. The result is always opaque.
QColor ColorFromValue(TColor value, const QPalette &palette);
QColor ColorFromValue(TColor value); // with the application palette

// The colour value of an opaque QColor (0x00BBGGRR).
TColor ValueFromColor(const QColor &color);
