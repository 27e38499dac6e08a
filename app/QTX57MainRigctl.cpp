// SPDX-License-Identifier: GPL-3.0-or-later
// The rigctld-compatible server on the main window: it listens as the core's
// server settings say (section "RIGCTLD" of the settings file); the checkable
// menu item at the end of the popup menu, and the report of a port that
// cannot be had: a box when the user switched it on, stderr at start.
#include "app/QTX57Main.h"

#include "servers/Servers.h"
#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <cstdio>

namespace {
const QString kCannotListen = QStringLiteral(QT_TRANSLATE_NOOP("TQTX57MainForm", "rigctld互換サーバーを開始できません"));
} // namespace

void TQTX57MainForm::BuildRigctl()
{
    N10 = PopupMenu1->addSeparator();
    N10->setObjectName(QStringLiteral("N10"));
    N11 = PopupMenu1->addAction(QString());
    N11->setObjectName(QStringLiteral("N11"));
    N11->setCheckable(true);
    connect(N11, &QAction::triggered, this, &TQTX57MainForm::N11Click);
}

// Listens as the settings say; false, with the reason, when the port, the
// address or the servers' module cannot be had. A server off needs no module.
bool TQTX57MainForm::ApplyRigctl(QString *error)
{
    const TRigctlSettings &settings = m_core.RigctlSettings();
    const bool ok = ApplyTuningServer(TServers::TServer::Rigctl, settings, N11, error);
    N11->setText(tr("rigctld互換サーバー (%1:%2)")
                     .arg(QString::fromLatin1(settings.Address))
                     .arg(settings.Port));
    return ok;
}

// At start: a failure is said once on stderr, and the setting stays as the
// user made it.
void TQTX57MainForm::StartRigctl()
{
    QString error;
    if (!ApplyRigctl(&error))
        std::fprintf(stderr, "%s: %s\n", qPrintable(kCannotListen), qPrintable(error));
}

void TQTX57MainForm::N11Click()
{
    TRigctlSettings settings = m_core.RigctlSettings();
    settings.Enabled = N11->isChecked();
    m_core.SetRigctlSettings(settings);
    QString error;
    if (ApplyRigctl(&error))
        return;
    settings.Enabled = false;
    m_core.SetRigctlSettings(settings);
    N11->setChecked(false);
    QMessageBox::warning(this, QGuiApplication::applicationDisplayName(), tr(kCannotListen.toUtf8().constData()) + QLatin1Char('\n') + error);
}
