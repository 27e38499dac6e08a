// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Language.h"

#include "common/IniFile.h"
#include "common/ProgramFolder.h"
#include "core/PanelSettings.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// Picks the panel's language and installs the translations for it. ChooseLanguage weighs a stored
// code, such as StoredLanguage returns, against the desktop's list, and InstallLanguage puts the
// result into effect. Codes are matched by their first two letters in any case, so "ja_JP" and
// "JA" both mean Japanese. The two translators are function statics, so RemoveLanguage takes off
// the same objects that InstallLanguage put on.
std::optional<TLanguage> FromCode(QStringView code)
{
    if (code.startsWith(u"ja", Qt::CaseInsensitive))
        return TLanguage::Japanese;
    if (code.startsWith(u"en", Qt::CaseInsensitive))
        return TLanguage::English;
    return std::nullopt;
}

// One translator for the life of the application.
bool Load(QTranslator &translator, const QString &name, const QString &folder, QString *problem)
{
    if (translator.load(name, folder)) {
        QCoreApplication::installTranslator(&translator);
        return true;
    }
    *problem = QStringLiteral("no translation %1 in %2").arg(name, folder);
    return false;
}

} // namespace

// With "fr" stored and a desktop list of "de-DE", "en-GB", "ja-JP", the first match is "en-GB", so
// the result is English.
TLanguage ChooseLanguage(const QByteArray &stored, const QStringList &uiLanguages)
{
    if (const std::optional<TLanguage> chosen = FromCode(QString::fromLatin1(stored)))
        return *chosen;
    for (const QString &language : uiLanguages)
        if (const std::optional<TLanguage> found = FromCode(language))
            return *found;
    return TLanguage::Japanese;
}

QByteArray LanguageCode(TLanguage language)
{
    return language == TLanguage::English ? QByteArrayLiteral("en") : QByteArrayLiteral("ja");
}

QByteArray StoredLanguage()
{
    IniFile file(ReadPath(QLatin1String(kPanelSettingsFileName)));
    if (!file.load())
        return {};
    return ReadPanelSettings(file).Language;
}

QTranslator &PanelTranslator()
{
    static QTranslator translator;
    return translator;
}

QTranslator &QtTranslator()
{
    static QTranslator translator;
    return translator;
}

void RemoveLanguage()
{
    QCoreApplication::removeTranslator(&PanelTranslator());
    QCoreApplication::removeTranslator(&QtTranslator());
    QLocale::setDefault(QLocale::system());
}

// Going from English to Japanese needs RemoveLanguage first, as the Japanese path leaves the
// panel's translator alone.
bool InstallLanguage(TLanguage language, QString *problem)
{
    QTranslator &panel = PanelTranslator();
    QTranslator &qt = QtTranslator();
    const bool english = language == TLanguage::English;
    // The default locale changes even when a load below fails.
    QLocale::setDefault(QLocale(english ? QLocale::English : QLocale::Japanese,
                                english ? QLocale::UnitedStates : QLocale::Japan));
    bool ok = true;
    if (english)
        ok = Load(panel, QStringLiteral("qtx57_controller_en"), QStringLiteral(":/i18n"), problem);
    const QString qtName = english ? QStringLiteral("qtbase_en") : QStringLiteral("qtbase_ja");
    // Load stands before ok so that Qt's file is tried even after the panel's failed. If both
    // fail, *problem names Qt's.
    return Load(qt, qtName, QLibraryInfo::path(QLibraryInfo::TranslationsPath), problem) && ok;
}
