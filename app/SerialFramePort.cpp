/*
 * Carries the receiver port's calls to a serial settings window and turns that window's callbacks
 * into Qt signals. Lines received, applied settings and a lost device come up through handlers set
 * at construction and taken back at destruction. Connecting and disconnecting go through the
 * window's frame, while sending and the state of the line use the frame's component directly. The
 * window is not owned, so each call first checks that it still exists.
 */
#include "app/SerialFramePort.h"

#include "serial/Setting.h"
#include <QFileInfo>
#include <QThread>
#include <exception>

TSerialFramePort::TSerialFramePort(TSettingForm *form, QObject *parent)
    : TReceiverPort(parent), m_form(form)
{
    if (!form)
        return;
    form->SetLineHandler([this](const QByteArray &line) { emit LineReceived(line); });
    form->SetAppliedHandler([this] { emit SettingsApplied(); });
    form->TSetSerialFrame1->CommX1->SetOnDeviceLost([this](TCustomCommX *) { emit DeviceLost(); });
}

// The window may outlive this port: it must call nothing of it afterwards.
TSerialFramePort::~TSerialFramePort()
{
    // The guarded pointer is null when the window went first; then there are no handlers left to
    // clear.
    if (!m_form)
        return;
    m_form->SetLineHandler({});
    m_form->SetAppliedHandler({});
    m_form->TSetSerialFrame1->CommX1->SetOnDeviceLost({});
}

TReceiverPort::TConnectResult TSerialFramePort::Connect()
{
    if (!m_form)
        return TConnectResult::NotReady;
    TSetSerialFrame *frame = m_form->TSetSerialFrame1;
    try {
        if (!frame->PortOpen())
            frame->OpenPort();
        // Blocks the calling thread, even when the port was already open.
        QThread::msleep(kConnectWaitMs);
        return LineOpen() ? TConnectResult::Ready : TConnectResult::NotReady;
    } catch (const std::exception &) {
        // An open that threw may have got partway, so the frame is closed before Failed is
        // returned.
        frame->ClosePort();
        return TConnectResult::Failed;
    }
}

void TSerialFramePort::Disconnect()
{
    if (m_form)
        m_form->TSetSerialFrame1->ClosePort();
}

void TSerialFramePort::CloseNow()
{
    if (m_form)
        m_form->TSetSerialFrame1->CommX1->Close();
}

bool TSerialFramePort::IsOpen() const
{
    return m_form && m_form->TSetSerialFrame1->PortOpen();
}

bool TSerialFramePort::LineOpen() const
{
    return m_form && m_form->TSetSerialFrame1->CommX1->Handle() != TSetSerialFrame::ClosedHandle;
}

// Room is looked at first: it only grows until this thread sends, so a send
// that finds room fails only for a closed or lost line.
TReceiverPort::TSendResult TSerialFramePort::Send(const QByteArray &text)
{
    if (!m_form)
        return TSendResult::Failed;
    TCommX *comm = m_form->TSetSerialFrame1->CommX1;
    // A closed line skips the room test, so it ends as Failed and not as Stalled.
    if (comm->IsOpen() && !comm->HasRoomFor(int32_t(text.size())))
        return TSendResult::Stalled;
    return comm->SendText(text) ? TSendResult::Sent : TSendResult::Failed;
}

std::optional<bool> TSerialFramePort::DevicePresent() const
{
    if (!m_form)
        return std::nullopt;
    // A link whose device is gone counts as absent, because exists() follows links.
    return QFileInfo::exists(m_form->TSetSerialFrame1->CommX1->DeviceName());
}
