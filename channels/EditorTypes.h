// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the three editor models share: the entry fields, the message sink and
// question function the windows inject, and the texts of the refusals.
#include <QCoreApplication>
#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

// Tells the user why an operation was refused.
using TMessageSink = std::function<void(const QString &message)>;
// Asks a Yes/No question; true for Yes.
using TQuestion = std::function<bool(const QString &question)>;

inline constexpr int DefaultBandwidth = 2;
inline constexpr int DefaultMode = 0;

// A code shown in a radio group of count buttons: past the last selects the
// last; -1 (or below) is no button.
int ClampCode(int code, int count);

// The edit fields of one entry, as cp932 bytes. Bandwidth and Mode are button
// indexes, -1 while no button is chosen. Stop is the scan range's stop field.
struct TEntryFields {
    QByteArray Name;
    QByteArray Frequency;
    QByteArray Stop;
    int Bandwidth = 0;
    int Mode = 0;

    bool operator==(const TEntryFields &) const = default;
};

// Receives the memory lines the memory editor exports.
class TExportTarget {
public:
    virtual ~TExportTarget() = default;
    virtual void ExportMemoryLine(const QByteArray &memoryLine) = 0;
};

// Labels of the fields, as the windows show them; messages name them. Each
// becomes its text in the language spoken when it is used.
struct TFieldLabel {
    const char *Source;
    operator QString() const { return QCoreApplication::translate("EditorLabel", Source); }
};

namespace EditorLabel {
inline constexpr TFieldLabel Name{QT_TRANSLATE_NOOP("EditorLabel", "名称")};
inline constexpr TFieldLabel Frequency{QT_TRANSLATE_NOOP("EditorLabel", "周波数")};
inline constexpr TFieldLabel Start{QT_TRANSLATE_NOOP("EditorLabel", "開始周波数")};
inline constexpr TFieldLabel Stop{QT_TRANSLATE_NOOP("EditorLabel", "停止周波数")};
inline constexpr TFieldLabel Group{QT_TRANSLATE_NOOP("EditorLabel", "グループ")};
inline constexpr TFieldLabel GroupCombo{QT_TRANSLATE_NOOP("EditorLabel", "グループ名")};
} // namespace EditorLabel

namespace EditorMessage {
QString NameRefused(const QString &label);
QString FrequencyRefused(const QString &label);
QString GroupTextRefused(const QString &label);
QString GroupsFull(const QString &label);
QString GroupNumberRefused(const QString &label);
QString SettingNotExportable(const QByteArray &line);
QString NotAnInteger(const QByteArray &text);
QString Unencodable(const QString &label, const QString &character);
} // namespace EditorMessage

// The number a frequency field stores: IntOrDefault of the text, default 0;
// nullopt when it does not fit the eight-digit field, a number too large for
// IntOrDefault included.
std::optional<int32_t> StorableFrequency(QByteArrayView text);
// The "%.8d" form of a frequency that fits.
QByteArray FrequencyText(int32_t hertz);
