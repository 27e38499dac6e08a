// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DesignFonts.h"

#include <QFontDatabase>
#include <QHash>
#include <QStringList>

namespace {

// Faces that fit each design family, best first.
QStringList Candidates(const QString &design)
{
    if (design == QStringLiteral("メイリオ"))
        return {design, QStringLiteral("Meiryo"), QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Noto Sans JP"),
                QStringLiteral("IPAexGothic"), QStringLiteral("IPAGothic"), QStringLiteral("IPAPGothic"),
                QStringLiteral("TakaoGothic"), QStringLiteral("VL Gothic")};
    if (design == QStringLiteral("Tahoma"))
        return {design, QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"), QStringLiteral("Noto Sans")};
    if (design == QStringLiteral("Arial"))
        return {design, QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("DejaVu Sans"),
                QStringLiteral("Noto Sans")};
    return {design};
}

} // namespace

// GUI thread: the cache is not shared.
QString InstalledFamily(const QString &design)
{
    static QHash<QString, QString> resolved;
    if (const auto found = resolved.constFind(design); found != resolved.constEnd())
        return *found;
    QString family = design;
    for (const QString &candidate : Candidates(design)) {
        if (QFontDatabase::hasFamily(candidate)) {
            family = candidate;
            break;
        }
    }
    resolved.insert(design, family);
    return family;
}

// Meiryo's Latin letters come from a Latin face, its Japanese from the
// Japanese one, as fontconfig's own fallback gives them: the Gothic faces'
// Latin letters at the panel's small sizes are bitmaps ("M" reads as "W").
QFont DesignFont(const QString &family, int height)
{
    QFont font(InstalledFamily(family));
    if (family == QStringLiteral("メイリオ")) {
        const QString latin = InstalledFamily(QStringLiteral("Tahoma"));
        if (latin != QStringLiteral("Tahoma") && latin != font.family())
            font.setFamilies({latin, font.family()});
    }
    font.setPixelSize(-height);
    return font;
}
