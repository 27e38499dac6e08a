// The window's side of the connection: the settings window becomes the core's
// port, and the connect, SET and link buttons forward to the core.
#include "app/QTX57Main.h"

#include "app/SerialFramePort.h"
#include "app/TransceiverLink.h"
#include "serial/Setting.h"
#include "widgets/TqvButton.h"
#include <QWindow>

void TQTX57MainForm::SetSettingForm(TSettingForm *form)
{
    m_settingForm = form;
    m_core.SetPort(nullptr);
    m_port = form ? std::make_unique<TSerialFramePort>(form) : nullptr;
    m_core.SetPort(m_port.get());
}

void TQTX57MainForm::ShowSettingForm()
{
    ShowWindow(m_settingForm);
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

// The core released a button on its own (a failed connect, a scan that
// cannot run or gives way to the other): it goes up without raising its click.
void TQTX57MainForm::SyncButtons()
{
    if (!m_core.ConnectPushed())
        QTX57_connect_button->SetPush(false);
    if (!m_core.ScanPushed())
        Scan_Button->SetPush(false);
    if (!m_core.MScanPushed())
        MScan_Button->SetPush(false);
}
