// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether the port field shows its text readably while it is not edited: the
// whole text when it fits the field's width, otherwise the text elided in the
// middle (beginning and end kept) within that width, with the whole text as
// tooltip. Widths are measured with the field's own font metrics.
#include "serial/PortBox.h"

#include <QChar>
#include <QFontMetrics>
#include <QStringList>

#include <gtest/gtest.h>

inline ::testing::AssertionResult ShownReadably(const TPortField &field)
{
    const QString text = field.text();
    const QString shown = field.DisplayedText();
    const QFontMetrics metrics = field.fontMetrics();
    const int width = field.TextWidth();
    const auto fail = [&](const char *why) {
        return ::testing::AssertionFailure() << why << ": \"" << shown.toStdString() << "\" for \""
                                             << text.toStdString() << "\" in " << width << " px";
    };
    if (shown == text) {
        if (metrics.horizontalAdvance(text) > width)
            return fail("shown whole though wider than the field");
        if (!field.toolTip().isEmpty())
            return fail("a tooltip on a text that fits");
        return ::testing::AssertionSuccess();
    }
    if (metrics.horizontalAdvance(shown) > width)
        return fail("elided, yet wider than the field");
    const QStringList parts = shown.split(QChar(0x2026)); // the ellipsis
    if (parts.size() != 2 || parts[0].isEmpty() || parts[1].isEmpty())
        return fail("not elided in the middle");
    if (!text.startsWith(parts[0]) || !text.endsWith(parts[1]))
        return fail("the kept ends are not the text's");
    if (field.toolTip() != text)
        return fail("the tooltip is not the whole text");
    return ::testing::AssertionSuccess();
}
