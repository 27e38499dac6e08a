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

// The families installed, without the foundry Qt appends to a family that
// more than one foundry makes ("Nimbus Sans [urw]").
QStringList InstalledFamilies()
{
    QStringList families = QFontDatabase::families();
    for (QString &family : families) {
        const qsizetype foundry = family.lastIndexOf(QStringLiteral(" ["));
        if (foundry > 0 && family.endsWith(QLatin1Char(']')))
            family.truncate(foundry);
    }
    return families;
}

} // namespace

// GUI thread: the cache is not shared. The installed families are looked up
// in their list: QFontDatabase::hasFamily would run each name through
// fontconfig's substitution first, a fraction of a millisecond a name, and
// answer yes for a family that is only an alias of another.
QString InstalledFamily(const QString &design)
{
    static QHash<QString, QString> resolved;
    if (const auto found = resolved.constFind(design); found != resolved.constEnd())
        return *found;
    static const QStringList installed = InstalledFamilies();
    QString family = design;
    for (const QString &candidate : Candidates(design)) {
        if (installed.contains(candidate, Qt::CaseInsensitive)) {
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
