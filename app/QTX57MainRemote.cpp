// SPDX-License-Identifier: GPL-3.0-or-later
// The remote page on the main window: its server listens as the core's
// settings say (section "REMOTE"), its window comes from the popup menu
// ("リモート操作...").
#include "app/QTX57Main.h"

#include "app/RemoteForm.h"
#include "app/RemoteScheduleOnAir.h"
#include "app/ScheduleForm.h"
#include "schedule/ScheduleModel.h"
#include "servers/Servers.h"
#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <cstdio>

namespace {
QString CannotOpen()
{
    return QCoreApplication::translate("TQTX57MainForm", "リモート操作のページを開けません");
}
} // namespace

void TQTX57MainForm::BuildRemote()
{
    // With the other windows, before the wheel's group.
    N15 = new QAction(tr("リモート操作..."), PopupMenu1);
    PopupMenu1->insertAction(N6, N15);
    N15->setObjectName(QStringLiteral("N15"));
    connect(N15, &QAction::triggered, this, &TQTX57MainForm::N15Click);
}

// At start, once the settings are read; a failure is said on stderr and the
// setting stays as the user made it. A page off needs no servers.
void TQTX57MainForm::StartRemote()
{
    if (!m_core.RemoteSettings().Enabled)
        return;
    QString error;
    TServers *servers = LoadServers(&error);
    if (!servers || !servers->ApplyRemote(m_core.RemoteSettings(), &error))
        std::fprintf(stderr, "%s: %s\n", qPrintable(CannotOpen()), qPrintable(error));
}

// The schedule's model is made for the first page that opens, not before.
void TQTX57MainForm::OfferOnAir()
{
    if (m_remoteOnAir || m_servers->PageCount() == 0)
        return;
    TScheduleModel &model = ScheduleForm()->Model();
    m_remoteOnAir = std::make_unique<TRemoteScheduleOnAir>(model);
    connect(&model, &QAbstractItemModel::modelReset, m_servers, &TServers::OnAirChanged);
    connect(&model, &TScheduleModel::Refreshed, m_servers, &TServers::OnAirChanged);
    m_servers->SetOnAir(m_remoteOnAir.get());
}

TRemoteForm *TQTX57MainForm::RemoteForm(QString *error)
{
    if (m_remoteForm)
        return m_remoteForm;
    if (TServers *servers = LoadServers(error))
        m_remoteForm = new TRemoteForm(m_core, *servers, this);
    return m_remoteForm;
}

// Without the servers' module the window would have nothing to serve: a box
// says why.
void TQTX57MainForm::N15Click()
{
    QString error;
    if (TRemoteForm *form = RemoteForm(&error)) {
        ShowWindow(form);
        return;
    }
    QMessageBox::warning(this, QGuiApplication::applicationDisplayName(), CannotOpen() + QLatin1Char('\n') + error);
}
