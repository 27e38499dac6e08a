// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the panel says when it refuses what the user asked for: the message
// of each refusing outcome of the core, in the window's language. The core
// tells why; these are the words for it.
#include "core/PanelCore.h"
#include <QString>
#include <optional>

namespace panelrefusal {
inline const QString BadLabel = QStringLiteral(QT_TRANSLATE_NOOP("panelrefusal", "ラベルに「=」や改行は使えません"));
inline const QString NoSetting = QStringLiteral(QT_TRANSLATE_NOOP("panelrefusal", "今の設定は記憶できません（モードか帯域幅が未選択、または周波数が範囲外です）"));
inline const QString NoRange = QStringLiteral(QT_TRANSLATE_NOOP("panelrefusal", "スキャン範囲が選ばれていません"));
inline const QString NoSteps = QStringLiteral(QT_TRANSLATE_NOOP("panelrefusal", "スキャン範囲の終了周波数が開始周波数より低いため、スキャンできません"));
inline const QString NoGroup = QStringLiteral(QT_TRANSLATE_NOOP("panelrefusal", "メモリースキャンのグループが選ばれていません"));
inline const QString NothingChecked = QStringLiteral(QT_TRANSLATE_NOOP("panelrefusal", "このグループにはチェックされたメモリーがありません"));

// A typed character that Shift-JIS cannot hold.
QString Unencodable(const QString &character);
// A typed frequency (Hz) outside the receiver's range, with the range.
QString OutOfRange(int32_t hertz);
} // namespace panelrefusal

// The message for an outcome that refused the user's action; none for the others.
std::optional<QString> RefusalText(TPanelCore::TMemoryWrite result);
std::optional<QString> RefusalText(TPanelCore::TScanStart result);
std::optional<QString> RefusalText(TPanelCore::TRequestResult result);
