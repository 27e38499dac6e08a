// SPDX-License-Identifier: GPL-3.0-or-later
// The window's side of the connection: the line is the core's port, the
// settings window edits the line's settings, the line's problems are shown,
// and the connect, SET and link buttons forward to the core.
#include "app/QTX57Main.h"

#include "app/TransceiverLink.h"
#include "serial/Setting.h"
#include "widgets/TqvButton.h"
#include <QApplication>
#include <QMessageBox>
#include <QWindow>
#include <cstdio>

TSettingForm *TQTX57MainForm::SettingForm()
{
    if (!m_settingForm)
        m_settingForm = new TSettingForm(&m_line, this);
    return m_settingForm;
}

void TQTX57MainForm::ShowSettingForm()
{
    ShowWindow(SettingForm());
}

// The problem may come from a timer (a connect, an apply), so the box waits
// for nothing; once the window has closed nobody may be there to see one.
void TQTX57MainForm::ShowLineProblem(const QString &text)
{
    if (m_closed) {
        std::fprintf(stderr, "qtx57_controller: %s\n", qPrintable(text));
        return;
    }
    QApplication::beep();
    if (m_lineProblemSink) {
        m_lineProblemSink(text);
        return;
    }
    auto *box = new QMessageBox(QMessageBox::Warning, QGuiApplication::applicationDisplayName(), text,
                                QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
}

void TQTX57MainForm::QTX57_connect_buttonClick()
{
    m_core.ConnectClick(QTX57_connect_button->Push());
}

void TQTX57MainForm::SETButtonClick()
{
    m_core.SetSetMode(SETButton->Push());
}

void TQTX57MainForm::tune_buttonClick()
{
    m_core.SetLinkPushed(tune_button->Push());
    m_core.SendToTransceiver();
}

// The sender is the window's native id, 0 while it has none.
void TQTX57MainForm::SendFrameToLink(const QByteArray &frame)
{
    if (m_link)
        m_link->Send(frame, windowHandle() ? quint64(windowHandle()->winId()) : 0);
}

// The core changed a button on its own (a failed connect, a scan that cannot
// run or gives way to the other, SET or a scan from the remote page): it
// follows without raising its click.
void TQTX57MainForm::SyncButtons()
{
    if (!m_core.ConnectPushed())
        QTX57_connect_button->SetPush(false);
    Scan_Button->SetPush(m_core.ScanPushed());
    MScan_Button->SetPush(m_core.MScanPushed());
    SETButton->SetPush(m_core.InSetMode());
}
