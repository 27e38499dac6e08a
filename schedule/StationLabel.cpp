// SPDX-License-Identifier: GPL-3.0-or-later
#include "schedule/StationLabel.h"

#include "common/Cp932.h"

namespace {

// Builds the label one character at a time, so a character that cp932 lacks costs only itself and
// not the whole text. Each one is replaced, kept or reduced by WithoutMarks, and the joined result
// is encoded once at the end.
bool Fits(const QString &text) { return cp932::fromUnicode(text).has_value(); }

// The character's own letters without its marks, when cp932 holds them.
QString WithoutMarks(const QString &character)
{
    QString bare;
    // Compatibility decomposition splits "é" into "e" and a combining accent, which is then
    // skipped.
    for (const QChar c : character.normalized(QString::NormalizationForm_KD))
        if (c.category() != QChar::Mark_NonSpacing && c.category() != QChar::Mark_Enclosing)
            bare.append(c);
    return !bare.isEmpty() && Fits(bare) ? bare : QStringLiteral("?");
}

} // namespace

QByteArray ShiftJisLabel(const QString &text)
{
    QString label;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair is taken as one character, so it becomes one "?" and not two.
        const qsizetype width = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, width);
        i += width - 1;
        if (character == QLatin1String("="))
            label.append(u'-');
        else if (character.at(0).category() == QChar::Other_Control || character.at(0).category() == QChar::Separator_Line
                 || character.at(0).category() == QChar::Separator_Paragraph)
            label.append(u' ');
        else if (Fits(character))
            label.append(character);
        else
            label.append(WithoutMarks(character));
    }
    return cp932::fromUnicode(label.trimmed()).value_or(QByteArray());
}
