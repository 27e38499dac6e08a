// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/EditorTypes.h"

#include "core/Records.h"
#include "common/Cp932.h"
#include "common/IntOrDefault.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <algorithm>

// Limits button codes, words the refusals the editors show, and converts frequencies between field
// text and their stored form. The message functions insert a field label or decoded cp932 bytes
// into a translated sentence and leave showing it to the caller. StorableFrequency checks text on
// the way in, and FrequencyText pads a number that passed on the way out.
int ClampCode(int code, int count)
{
    return std::clamp(code, -1, count - 1);
}

namespace EditorMessage {

QString NameRefused(const QString &label)
{
    return QCoreApplication::translate("EditorMessage", "「%1」に「=」や改行は使えません。").arg(label);
}

QString FrequencyRefused(const QString &label)
{
    return QCoreApplication::translate("EditorMessage", "「%1」は 0 から 99999999 までの Hz で入力してください。").arg(label);
}

QString GroupTextRefused(const QString &label)
{
    return QCoreApplication::translate("EditorMessage", "「%1」に改行は使えません。").arg(label);
}

QString GroupsFull(const QString &label)
{
    return QCoreApplication::translate("EditorMessage", "「%1」の番号は 999 までです。これ以上グループを追加できません。").arg(label);
}

QString GroupNumberRefused(const QString &label)
{
    return QCoreApplication::translate("EditorMessage", "「%1」のグループ番号が 000 から 999 の範囲にありません。").arg(label);
}

QString SettingNotExportable(const QByteArray &line)
{
    return QCoreApplication::translate("EditorMessage", "メモリー「%1」の設定が10桁でないため、エクスポートできません。")
        .arg(cp932::toUnicode(LineList::nameOf(line)));
}

QString NotAnInteger(const QByteArray &text)
{
    return QCoreApplication::translate("EditorMessage", "'%1' は整数ではありません").arg(cp932::toUnicode(text));
}

QString Unencodable(const QString &label, const QString &character)
{
    return QCoreApplication::translate("EditorMessage", "「%1」の「%2」はShift-JISで表せないため使えません。").arg(label, character);
}

} // namespace EditorMessage

namespace {

// Text that IntOrDefault reads as a number when it fits 32 bits.
bool IsNumberText(QByteArrayView text)
{
    static const QRegularExpression number(QStringLiteral("^ *[+-]?(?:(?:0[xX]|[$xX])[0-9A-Fa-f]+|[0-9]+)$"));
    return number.match(QLatin1StringView(text)).hasMatch();
}

} // namespace

std::optional<int32_t> StorableFrequency(QByteArrayView text)
{
    const int32_t hertz = IntOrDefault(text, 0);
    // IntOrDefault gives back its default when it cannot read the text, so two different defaults
    // tell a real zero from a failure. "0" gives 0 both times and is stored; "99999999999" gives
    // 0, then 1, and looks like a number, so it is refused; "abc" fails alike but is no number, so
    // it stores 0.
    if (hertz == 0 && IntOrDefault(text, 1) == 1 && IsNumberText(text))
        return std::nullopt; // past the 32-bit range
    if (!FitsFrequencyField(hertz))
        return std::nullopt;
    return hertz;
}

QByteArray FrequencyText(int32_t hertz)
{
    // 7100000 becomes "07100000". The padding goes before any minus sign and longer numbers are
    // not cut, so the range must be checked first.
    return QByteArray::number(hertz).rightJustified(8, '0');
}
