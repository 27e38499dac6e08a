// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/QvTypes.h"
#include <QGuiApplication>

namespace {

QColor SystemColorFromPalette(int index, const QPalette &p)
{
    switch (index) {
    case 5: return p.color(QPalette::Window);
    case 8: return p.color(QPalette::WindowText);
    case 13: return p.color(QPalette::Highlight);
    case 14: return p.color(QPalette::HighlightedText);
    case 15: return p.color(QPalette::Button);
    case 16: return p.color(QPalette::Dark);
    case 17: return p.color(QPalette::Disabled, QPalette::Text);
    case 18: return p.color(QPalette::ButtonText);
    case 20: return p.color(QPalette::Light);
    case 21: return p.color(QPalette::Shadow);
    case 22: return p.color(QPalette::Midlight);
    case 23: return p.color(QPalette::ToolTipText);
    case 24: return p.color(QPalette::ToolTipBase);
    default: return p.color(QPalette::Window);
    }
}

} // namespace

QColor ColorFromValue(TColor value, const QPalette &palette)
{
    const auto v = static_cast<uint32_t>(value);
    if ((v & 0xFF000000u) == 0xFF000000u) {
        QColor c = SystemColorFromPalette(int(v & 0xFFu), palette);
        c.setAlpha(255);
        return c;
    }
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

QColor ColorFromValue(TColor value)
{
    return ColorFromValue(value, QGuiApplication::palette());
}

TColor ValueFromColor(const QColor &color)
{
    return RgbColor(color.red(), color.green(), color.blue());
}
