// SPDX-License-Identifier: GPL-3.0-or-later
// The flrig-compatible server on the main window, beside the rigctld one: it
// listens as the core's settings say (section "FLRIG"), answers from the same
// panel, and has its checkable item after the rigctld one in the popup menu;
// a port that cannot be had is reported as the rigctld server's is.
#include "app/QTX57Main.h"

#include "servers/Servers.h"
#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <cstdio>

namespace {
QString CannotListen()
{
    return QCoreApplication::translate("TQTX57MainForm", "flrig互換サーバーを開始できません");
}
} // namespace

void TQTX57MainForm::BuildFlrig()
{
    N20 = PopupMenu1->addAction(QString());
    N20->setObjectName(QStringLiteral("N20"));
    N20->setCheckable(true);
    connect(N20, &QAction::triggered, this, &TQTX57MainForm::N20Click);
}

bool TQTX57MainForm::ApplyFlrig(QString *error)
{
    const TRigctlSettings &settings = m_core.FlrigSettings();
    const bool ok = ApplyTuningServer(TServers::TServer::Flrig, settings, N20, error);
    N20->setText(QCoreApplication::translate("TQTX57MainForm", "flrig互換サーバー (%1:%2)")
                     .arg(QString::fromLatin1(settings.Address))
                     .arg(settings.Port));
    return ok;
}

void TQTX57MainForm::StartFlrig()
{
    QString error;
    if (!ApplyFlrig(&error))
        std::fprintf(stderr, "%s: %s\n", qPrintable(CannotListen()), qPrintable(error));
}

void TQTX57MainForm::N20Click()
{
    TRigctlSettings settings = m_core.FlrigSettings();
    settings.Enabled = N20->isChecked();
    m_core.SetFlrigSettings(settings);
    QString error;
    if (ApplyFlrig(&error))
        return;
    settings.Enabled = false;
    m_core.SetFlrigSettings(settings);
    N20->setChecked(false);
    QMessageBox::warning(this, QGuiApplication::applicationDisplayName(), CannotListen() + QLatin1Char('\n') + error);
}
