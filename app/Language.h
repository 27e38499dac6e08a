// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The language the panel speaks: Japanese (the texts' own language, and the
// default) or English (app/translations/qtx57_controller_en.ts). The one
// chosen in the menu and kept in the settings file ("LANGUAGE" in section
// "QTX57": "ja" or "en") wins; else the first of the desktop's languages
// that is Japanese or English; else Japanese, also in the C locale.
// Qt's own translations (qtbase_*.qm) go with it, so Qt's dialogs speak the
// same language. The files stay Shift-JIS whatever the language.
#include <QByteArray>
#include <QStringList>

enum class TLanguage { Japanese, English };

TLanguage ChooseLanguage(const QByteArray &stored, const QStringList &uiLanguages);
QByteArray LanguageCode(TLanguage language); // "ja" or "en"

// The language kept in the settings file, read before any window exists;
// empty when none is kept.
QByteArray StoredLanguage();

// Installs the panel's and Qt's translations on the application and makes
// the language the default locale's. False, with *problem set, when a
// translation could not be loaded (the texts then stay as they are).
bool InstallLanguage(TLanguage language, QString *problem);

// Takes the translations off again (for tests that speak several languages).
void RemoveLanguage();
