// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The design typefaces ("メイリオ", "Tahoma", "Arial") resolved once to faces
// installed here. A family that is not installed would send every first use
// of a font through fontconfig's fallback (Meiryo through DejaVu Sans to a
// Japanese Gothic face, Arial to a Type 1 face, slow to rasterise at the
// digits' size); instead each design family is looked up once in an order of
// faces that fit it (its own name first, then metric or style look-alikes in
// TrueType or OpenType), and the controls ask for that face directly. Where
// none of them is installed the design name stands and fontconfig decides.
#include <QFont>
#include <QString>

// The installed face that stands for a design family.
QString InstalledFamily(const QString &design);

// A design font: its family resolved, its height a character height in
// pixels given negative, as design heights are.
QFont DesignFont(const QString &family, int height);
