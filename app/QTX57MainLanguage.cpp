// SPDX-License-Identifier: GPL-3.0-or-later
// The language menu of the main window: Japanese or English, kept in the
// settings file through the core and spoken from the next start on; the
// menu's title names it in English too, so a reader of either finds it.
#include "app/QTX57Main.h"

#include "app/Language.h"
#include <QActionGroup>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>

void TQTX57MainForm::BuildLanguageMenu()
{
    N30 = PopupMenu1->addMenu(tr("言語 (Language)"));
    N30->setObjectName(QStringLiteral("N30"));
    N30->menuAction()->setObjectName(QStringLiteral("N30"));
    auto *group = new QActionGroup(N30);
    const TLanguage speaking = QLocale().language() == QLocale::English ? TLanguage::English : TLanguage::Japanese;
    const auto item = [&](const char *name, const QString &caption, TLanguage language) {
        QAction *action = N30->addAction(caption);
        action->setObjectName(QLatin1String(name));
        action->setCheckable(true);
        action->setChecked(language == speaking);
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, language] { LanguageClick(LanguageCode(language)); });
        return action;
    };
    N31 = item("N31", tr("日本語"), TLanguage::Japanese);
    N32 = item("N32", tr("英語 (English)"), TLanguage::English);
}

void TQTX57MainForm::LanguageClick(const QByteArray &language)
{
    if (m_core.Language() == language)
        return;
    m_core.SetLanguage(language);
    const QString text = language == "en" ? QStringLiteral("The panel speaks English from its next start.")
                                          : QStringLiteral("次の起動から日本語で表示します。");
    QMessageBox::information(this, windowTitle(), text);
}
