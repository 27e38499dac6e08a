// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DesignFonts.h"

#include <QFontDatabase>
#include <QHash>
#include <QStringList>
#include <algorithm>
#include <optional>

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

// The first installed face of a design family's candidates; none where no
// candidate is installed. GUI thread: the cache is not shared. The installed
// families are looked up in their list: QFontDatabase::hasFamily would run
// each name through fontconfig's substitution first, a fraction of a
// millisecond a name, and answer yes for a family that is only an alias of
// another.
std::optional<QString> InstalledFace(const QString &design)
{
    static QHash<QString, std::optional<QString>> resolved;
    if (const auto found = resolved.constFind(design); found != resolved.constEnd())
        return *found;
    static const QStringList installed = InstalledFamilies();
    const QStringList candidates = Candidates(design);
    const auto face = std::find_if(candidates.begin(), candidates.end(), [](const QString &candidate) {
        return installed.contains(candidate, Qt::CaseInsensitive);
    });
    return *resolved.insert(design, face == candidates.end() ? std::nullopt : std::optional<QString>(*face));
}

} // namespace

QString InstalledFamily(const QString &design)
{
    return InstalledFace(design).value_or(design);
}

// Meiryo's Latin letters come from a Latin face, its Japanese from the
// Japanese one, as fontconfig's own fallback gives them: the Gothic faces'
// Latin letters at the panel's small sizes are bitmaps ("M" reads as "W").
// The Latin design faces take their Japanese from the same Japanese face,
// named as their second family: without it Qt would look for a Japanese
// glyph through fontconfig's whole fallback list, loading the Type 1 faces
// before it (the face it ends at is the same).
QFont DesignFont(const QString &family, int height)
{
    const QString meiryo = QStringLiteral("メイリオ");
    const bool japanese = family == meiryo;
    const QString primary = InstalledFamily(family);
    QFont font(primary);
    if (const std::optional<QString> second = InstalledFace(japanese ? QStringLiteral("Tahoma") : meiryo);
        second && *second != primary)
        font.setFamilies(japanese ? QStringList{*second, primary} : QStringList{primary, *second});
    font.setPixelSize(-height);
    return font;
}
