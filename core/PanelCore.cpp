// SPDX-License-Identifier: GPL-3.0-or-later
// The panel core's tuning, connection and poll cycle.
#include "core/PanelCore.h"

#include "core/ReceiverPort.h"
#include "core/WheelTuning.h"
#include <QTimer>

TPanelCore::TPanelCore(QObject *parent) : TPanelLists(parent)
{
    m_readTimer = new QTimer(this);
    m_readTimer->setObjectName(QStringLiteral("ReadTimer"));
    m_readTimer->setInterval(kPollIntervalMs);
    connect(m_readTimer, &QTimer::timeout, this, &TPanelCore::PollTick);
    m_scanTimer = new QTimer(this);
    m_scanTimer->setObjectName(QStringLiteral("SCANTimer"));
    connect(m_scanTimer, &QTimer::timeout, this, &TPanelCore::ScanTick);
    m_reconnectTimer = new QTimer(this);
    m_reconnectTimer->setObjectName(QStringLiteral("ReconnectTimer"));
    m_reconnectTimer->setInterval(kReconnectIntervalMs);
    connect(m_reconnectTimer, &QTimer::timeout, this, &TPanelCore::ReconnectTick);
    m_answerTimer = new QTimer(this);
    m_answerTimer->setObjectName(QStringLiteral("AnswerTimer"));
    m_answerTimer->setSingleShot(true);
    m_answerTimer->setInterval(kAnswerWaitMs);
    connect(m_answerTimer, &QTimer::timeout, this, &TPanelCore::AnswerTimeout);
    m_saveTimer = new QTimer(this);
    m_saveTimer->setObjectName(QStringLiteral("SaveTimer"));
    m_saveTimer->setSingleShot(true);
    connect(m_saveTimer, &QTimer::timeout, this, [this] { SaveChanges(); });
    m_saver = std::make_unique<TBackgroundSaver>([this](const QString &, const FileResult &result) {
        if (!result)
            QMetaObject::invokeMethod(this, [this, problem = result.message] { emit SaveFailed(problem); },
                                      Qt::QueuedConnection);
    });
    FollowLists();
    FollowForSaving();
}

TPanelCore::~TPanelCore() = default;

void TPanelCore::SetPort(TReceiverPort *port)
{
    if (m_port)
        disconnect(m_port, nullptr, this, nullptr);
    m_port = port;
    if (!port)
        return;
    connect(port, &TReceiverPort::ConnectFinished, this, &TPanelCore::ConnectFinished);
    connect(port, &TReceiverPort::LineReceived, this, &TPanelCore::HandleReply);
    connect(port, &TReceiverPort::DeviceLost, this, &TPanelCore::DeviceLost);
    connect(port, &TReceiverPort::SettingsApplied, this, &TPanelCore::SettingsApplied);
}

// ---- tuning ----

void TPanelCore::SetFrequency(int32_t hertz)
{
    m_tuning.Frequency = hertz;
    emit TuningChanged();
}

void TPanelCore::SetMode(int index)
{
    m_tuning.Mode = ClampSelectorIndex(index, receiver::ModeCount);
    emit TuningChanged();
}

void TPanelCore::SetBandwidth(int index)
{
    m_tuning.Bandwidth = ClampSelectorIndex(index, receiver::BandwidthCount);
    emit TuningChanged();
}

void TPanelCore::SetTuning(const PanelTuning &tuning)
{
    m_tuning.Frequency = tuning.Frequency;
    m_tuning.Mode = ClampSelectorIndex(tuning.Mode, receiver::ModeCount);
    m_tuning.Bandwidth = ClampSelectorIndex(tuning.Bandwidth, receiver::BandwidthCount);
    emit TuningChanged();
}

bool TPanelCore::ApplyFrame(QByteArrayView line)
{
    PanelTuning tuning = m_tuning;
    const bool decoded = ::ApplyFrame(line, tuning);
    if (decoded)
        SetTuning(tuning);
    return decoded;
}

void TPanelCore::ApplySetting(QByteArrayView setting)
{
    PanelTuning tuning = m_tuning;
    ::ApplySetting(setting, tuning);
    SetTuning(tuning);
}

void TPanelCore::WheelDown(int32_t step)
{
    SetFrequency(wheeltuning::WheelDown(m_tuning.Frequency, step, m_wheelInvert));
}

void TPanelCore::WheelUp(int32_t step)
{
    SetFrequency(wheeltuning::WheelUp(m_tuning.Frequency, step, m_wheelInvert));
}

void TPanelCore::StepUp(int32_t step)
{
    SetFrequency(wheeltuning::Raise(m_tuning.Frequency, step));
}

void TPanelCore::StepDown(int32_t step)
{
    SetFrequency(wheeltuning::Lower(m_tuning.Frequency, step));
}

// ---- connection and poll cycle ----

void TPanelCore::SetStatus(const QString &text)
{
    m_status = text;
    emit StatusChanged(text);
}

bool TPanelCore::PortOpen() const
{
    return m_port && m_port->IsOpen();
}

void TPanelCore::SetSetMode(bool pushed)
{
    if (pushed == m_setMode)
        return;
    m_setMode = pushed;
    emit ButtonsChanged();
}

void TPanelCore::ConnectClick(bool pushed)
{
    m_connectPushed = pushed;
    if (pushed)
        Connect();
    else
        Disconnect();
}

void TPanelCore::Connect()
{
    if (m_port)
        m_port->Connect();
    else
        ReleaseConnect(panelstatus::CannotOpen);
}

// A release while the line was opening has closed it again: nothing to do then.
void TPanelCore::ConnectFinished(TReceiverPort::TConnectResult result)
{
    if (!m_connectPushed)
        return;
    switch (result) {
    case TReceiverPort::TConnectResult::Ready:
        StartPolling();
        return;
    case TReceiverPort::TConnectResult::NotReady:
        ReleaseConnect(panelstatus::CannotOpen);
        return;
    case TReceiverPort::TConnectResult::Failed:
        ReleaseConnect(panelstatus::Problem);
        return;
    case TReceiverPort::TConnectResult::NoDescriptors:
        // Descriptors come back as clients and files close: the button stays
        // down and the device is tried again as a lost one is.
        WaitForDevice();
        SetStatus(panelstatus::NoDescriptors);
        return;
    }
}

void TPanelCore::StartPolling()
{
    StopWaiting();
    StopAnswerWait(); // the first "Q" starts the handshake's own wait
    SetStatus(panelstatus::Ready);
    m_poll.HandshakePending = true;
    m_readTimer->setInterval(kPollIntervalMs);
    // A running scan keeps the line to itself; its end starts the poll.
    if (!ScanRunning())
        m_readTimer->start();
}

void TPanelCore::ReleaseConnect(const QString &status)
{
    StopWaiting();
    StopAnswerWait();
    m_connectPushed = false;
    emit ButtonsChanged();
    SetStatus(status);
    m_readTimer->stop();
}

void TPanelCore::Disconnect()
{
    StopWaiting();
    StopAnswerWait();
    if (m_port)
        m_port->Disconnect();
    SetStatus(panelstatus::Disconnected);
    m_readTimer->stop();
}

// New line settings restart a wanted connection as a push of the connect
// button does; the settings window has reopened the line already.
void TPanelCore::SettingsApplied()
{
    if (!m_connectPushed || WaitingForDevice())
        return;
    if (!m_port || !m_port->LineOpen()) {
        ReleaseConnect(panelstatus::CannotOpen);
        return;
    }
    StartPolling();
}

void TPanelCore::PollTick()
{
    if (!PortOpen())
        return;
    if (!m_poll.HandshakePending && m_setMode) {
        // A panel that cannot be framed (nothing selected, a frequency the
        // seven digits cannot hold) sends nothing.
        const std::optional<QByteArray> frame = MakeFrame();
        if (!frame)
            return;
        m_currentFrame = *frame;
    }
    // A frame the line could not take, or dropped unwritten, goes again at
    // the next tick: a tuning is sent until the line has written it.
    if (m_port->DroppedWrites() != m_droppedWrites) {
        m_droppedWrites = m_port->DroppedWrites();
        m_poll.LastSetFrame.clear();
    }
    const std::optional<QByteArray> text = m_poll.TickCommand(m_setMode, m_currentFrame);
    if (!text)
        return;
    const bool setFrame = !m_poll.HandshakePending && m_setMode;
    if (SendCommand(*text) && setFrame)
        m_poll.FrameSent(m_currentFrame);
}

void TPanelCore::HandleReply(const QByteArray &line)
{
    if (line == "C") {
        m_poll.TakeReply(line);
        StopAnswerWait();
        SetStatus(panelstatus::Connected);
        return;
    }
    if (!ApplyFrame(line)) {
        ++m_droppedLines; // no status line: neither decoded nor remembered
        return;
    }
    Answered();
    if (m_poll.TakeReply(line) == TPollCycle::TReply::NewStatus && m_linkPushed)
        SendToTransceiver();
}

bool TPanelCore::SendCommand(const QByteArray &text)
{
    if (!PortOpen())
        return false;
    switch (m_port->Send(text)) {
    case TReceiverPort::TSendResult::Sent:
        break;
    case TReceiverPort::TSendResult::Stalled:
        // The line is there but takes nothing now (CTS held low): the text is
        // dropped and the line kept, so the panel goes on once it moves
        // again. The receiver has not answered meanwhile, and the title says so.
        AwaitAnswer(text);
        return false;
    case TReceiverPort::TSendResult::Failed:
        SendFailed();
        return false;
    }
    AwaitAnswer(text);
    if (m_poll.NoteSent(text) && m_linkPushed)
        SendToTransceiver();
    return true;
}

// The line has gone away (a pulled adapter): stop polling, close it, and let
// the title say so instead of claiming a live connection.
void TPanelCore::SendFailed()
{
    m_readTimer->stop();
    StopAnswerWait();
    m_port->CloseNow();
    if (m_connectPushed && m_port->DevicePresent().has_value())
        WaitForDevice();
    else
        SetStatus(panelstatus::Problem);
}

void TPanelCore::DeviceLost()
{
    if (m_port)
        SendFailed();
}

// ---- tuning requests ----

// The recall's send: the tuning and a status request in one text. While
// polling, that request stands for the next poll, which comes a full period
// later; while the handshake is pending the recall asks nothing the tick
// would, so a running tick keeps its time and the "Q" goes out on time
// however often a client tunes.
bool TPanelCore::SendRecall(const QByteArray &frame)
{
    const bool restart = !m_poll.HandshakePending || !m_readTimer->isActive();
    if (restart)
        m_readTimer->stop();
    const bool sent = SendCommand(frame + "\rR");
    if (restart && m_port && m_port->LineOpen()) // a failed send has stopped polling
        m_readTimer->start();
    return sent;
}

// A scan would move the receiver away from the tuning asked for: it ends
// first, its button released as the program releases it.
TPanelCore::TRequestResult TPanelCore::RequestTuning(const PanelTuning &tuning)
{
    if (!PortOpen() || !m_port->LineOpen())
        return TRequestResult::NotConnected;
    const std::optional<QByteArray> frame = ::MakeFrame(tuning);
    if (!frame)
        return TRequestResult::Unframable;
    if (ScanRunning()) {
        ReleaseScanButton(m_scanPushed);
        ReleaseScanButton(m_mscanPushed);
    }
    if (m_setMode) {
        SetTuning(tuning);
        return TRequestResult::Taken;
    }
    if (SendRecall(*frame))
        return TRequestResult::Sent;
    return m_port->LineOpen() ? TRequestResult::Stalled : TRequestResult::NotConnected;
}

void TPanelCore::Shutdown()
{
    m_connectPushed = false;
    StopWaiting();
    StopAnswerWait();
    m_readTimer->stop();
    m_scanTimer->stop();
    if (m_port)
        QMetaObject::invokeMethod(m_port, &TReceiverPort::CloseNow, Qt::QueuedConnection);
}

// ---- transceiver link ----

void TPanelCore::SendToTransceiver()
{
    if (const std::optional<QByteArray> frame = MakeFrame())
        emit TransceiverFrame(*frame);
}
