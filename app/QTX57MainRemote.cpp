// SPDX-License-Identifier: GPL-3.0-or-later
// The remote page on the main window: its server listens as the core's
// settings say (section "REMOTE"), its window comes from the popup menu
// ("リモート操作..."); the tokens and the certificate are kept beside the
// settings file.
#include "app/QTX57Main.h"

#include "app/RemoteForm.h"
#include "app/RemoteScheduleOnAir.h"
#include "app/ScheduleForm.h"
#include "schedule/ScheduleModel.h"
#include "remote/RemoteAuth.h"
#include "remote/RemoteServer.h"
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <cstdio>

void TQTX57MainForm::BuildRemote()
{
    // With the other windows, before the wheel's group.
    N15 = new QAction(tr("リモート操作..."), PopupMenu1);
    PopupMenu1->insertAction(N6, N15);
    N15->setObjectName(QStringLiteral("N15"));
    connect(N15, &QAction::triggered, this, &TQTX57MainForm::N15Click);
}

// At start, once the settings are read; a failure is said on stderr and the
// setting stays as the user made it.
void TQTX57MainForm::StartRemote()
{
    const QString folder = QFileInfo(m_core.Files().IniFileName()).absolutePath();
    if (!m_remoteAuth) {
        m_remoteAuth = std::make_unique<TRemoteAuth>(QDir(folder).filePath(QStringLiteral("RemoteTokens.txt")));
        m_remoteServer = new TRemoteServer(m_core, *m_remoteAuth, folder, this);
        connect(m_remoteServer, &TRemoteServer::PagesChanged, this, &TQTX57MainForm::OfferOnAir);
    }
    QString error;
    if (!m_remoteServer->Apply(m_core.RemoteSettings(), &error))
        std::fprintf(stderr, "%s: %s\n", qPrintable(tr("リモート操作のページを開けません")), qPrintable(error));
}

// The schedule's model is made for the first page that opens, not before.
void TQTX57MainForm::OfferOnAir()
{
    if (m_remoteOnAir || m_remoteServer->PageCount() == 0)
        return;
    TScheduleModel &model = ScheduleForm()->Model();
    m_remoteOnAir = std::make_unique<TRemoteScheduleOnAir>(model);
    connect(&model, &QAbstractItemModel::modelReset, m_remoteServer, &TRemoteServer::OnAirChanged);
    connect(&model, &TScheduleModel::Refreshed, m_remoteServer, &TRemoteServer::OnAirChanged);
    m_remoteServer->SetOnAir(m_remoteOnAir.get());
}

TRemoteForm *TQTX57MainForm::RemoteForm()
{
    if (!m_remoteForm)
        m_remoteForm = new TRemoteForm(m_core, *m_remoteServer, *m_remoteAuth, this);
    return m_remoteForm;
}

void TQTX57MainForm::N15Click()
{
    ShowWindow(RemoteForm());
}
