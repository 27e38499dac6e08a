// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/SerialLine.h"

#include "common/AtomicSave.h"
#include "common/BackgroundSaver.h"

#include <QFileInfo>
#include <QTimer>
#include <cstdio>
#include <exception>

TSerialLine::TSerialLine(QObject *parent)
    : TReceiverPort(parent), CommX1(new TCommX(this)), Timer_(new QTimer(this))
{
    Timer_->setSingleShot(true);
    Timer_->setTimerType(Qt::PreciseTimer);
    connect(Timer_, &QTimer::timeout, this, &TSerialLine::WaitDone);
    CommX1->SetSirent(false);
    CommX1->SetOnReceive([this](TCustomCommX *sender, int32_t size) { Receive(sender, size); });
    CommX1->SetOnDeviceLost([this](TCustomCommX *) { DeviceGone(); });
    ApplySettings();
}

TSerialLine::~TSerialLine()
{
    Saver_.reset(); // a write asked for still lands; none reports to a line that is gone
    Timer_->stop();
    CommX1->SetOnReceive({});
    CommX1->SetOnDeviceLost({});
    CommX1->Close();
}

void TSerialLine::Load()
{
    File_ = std::make_unique<TSerialSettingsFile>();
    RemoveLeftTemporaries(File_->WritePath()); // what a save killed halfway left
    Settings_ = TSerialSettings{};
    SettingsUnreadable_ = false;
    if (File_->Existed()) {
        const FileResult read = File_->Read(Settings_);
        SettingsUnreadable_ = !read;
        if (!read)
            emit Problem(read.message); // the defaults stand in for it
    }
    ApplySettings();
}

QString TSerialLine::SettingsFile() const
{
    return File_ ? File_->WritePath() : QString();
}

FileResult TSerialLine::SaveAtExit()
{
    WaitForWrites(); // an Apply's write lands before this one, never after it
    if (!File_ || SettingsUnreadable_)
        return FileResult::success();
    return File_->Write(Settings_);
}

void TSerialLine::WaitForWrites()
{
    if (Saver_)
        Saver_->Flush();
}

bool TSerialLine::Busy() const
{
    return State_ == TState::Opening || State_ == TState::Closing || Wait_ != TWait::None
            || ConnectWanted_ || CloseWanted_ != TCloseWant::None || Pending_ || AppliedOwed_;
}

void TSerialLine::SetState(TState state)
{
    if (State_ == state)
        return;
    State_ = state;
    emit StateChanged(state);
}

// ---- what is asked for ----

// A connect under way answers this one too.
void TSerialLine::Connect()
{
    if (!ConnectWanted_) {
        ConnectRaised_ = false;
        NoDescriptors_ = false;
    }
    ConnectWanted_ = true;
    Advance();
}

// A connect under way is given up: no outcome comes for it. An open that
// is settling is closed at once; a close under way serves this one.
void TSerialLine::Disconnect()
{
    ConnectWanted_ = false;
    if (Wait_ == TWait::ConnectWait)
        StartWait(TWait::None, 0);
    if (State_ == TState::Opening) {
        StartWait(TWait::None, 0);
        BeginClose(true);
        return;
    }
    if (State_ == TState::Closing) {
        PortOpen_ = false;
        ReopenAfterClose_ = false;
        return;
    }
    if (Wait_ == TWait::ReopenDelay) {
        // The apply's close is done; the settings are stored without reopening.
        StartWait(TWait::None, 0);
        ReopenAfterClose_ = false;
    }
    CloseWanted_ = TCloseWant::Disconnect;
    Advance();
}

void TSerialLine::CloseNow()
{
    if (CloseWanted_ == TCloseWant::None)
        CloseWanted_ = TCloseWant::CloseNow;
    Advance();
}

void TSerialLine::Apply(const TSerialSettings &settings)
{
    Pending_ = settings;
    Advance();
}

// ---- the state machine ----

// Signals sent from a step may ask for more; that is served once the step is over.
void TSerialLine::Advance()
{
    if (InAdvance_) {
        AdvanceAgain_ = true;
        return;
    }
    InAdvance_ = true;
    do {
        AdvanceAgain_ = false;
        AdvanceOnce();
    } while (AdvanceAgain_);
    InAdvance_ = false;
}

void TSerialLine::AdvanceOnce()
{
    if (Wait_ != TWait::None || State_ == TState::Opening || State_ == TState::Closing)
        return;
    if (CloseWanted_ != TCloseWant::None) {
        const bool clearOpen = CloseWanted_ == TCloseWant::Disconnect;
        CloseWanted_ = TCloseWant::None;
        BeginClose(clearOpen);
        return;
    }
    if (Pending_) {
        if (PortOpen_) {
            ReopenAfterClose_ = true;
            BeginClose(true);
            return;
        }
        StoreSettings();
    }
    if (ConnectWanted_) {
        if (PortOpen_)
            StartWait(TWait::ConnectWait, ConnectWaitMs);
        else
            BeginOpen();
        return;
    }
    if (AppliedOwed_) {
        AppliedOwed_ = false;
        emit SettingsApplied();
    }
}

void TSerialLine::StartWait(TWait wait, int ms)
{
    Wait_ = wait;
    if (wait == TWait::None)
        Timer_->stop();
    else
        Timer_->start(ms);
}

void TSerialLine::WaitDone()
{
    const TWait done = std::exchange(Wait_, TWait::None);
    switch (done) {
    case TWait::None: return;
    case TWait::Settle: OpenDone(); return;
    case TWait::ConnectWait: FinishConnect(); return;
    case TWait::CloseStep: StepClose(); return;
    case TWait::ReopenDelay:
        ReopenAfterClose_ = false;
        StoreSettings();
        BeginOpen();
        return;
    }
}

void TSerialLine::BeginOpen()
{
    if (StartOpen()) {
        SetState(TState::Opening);
        StartWait(TWait::Settle, TCommX::OpenWaitMs + OpenSettleMs);
        return;
    }
    OpenDone();
}

void TSerialLine::OpenDone()
{
    PortOpen_ = CommX1->Handle() != ClosedHandle;
    SetState(PortOpen_ ? TState::Open : TState::Closed);
    if (ConnectWanted_)
        StartWait(TWait::ConnectWait, ConnectWaitMs);
    else
        Advance();
}

void TSerialLine::FinishConnect()
{
    ConnectWanted_ = false;
    if (ConnectRaised_) {
        CloseWanted_ = TCloseWant::Disconnect;
        Advance();
        emit ConnectFinished(TConnectResult::Failed);
    } else if (!LineOpen() && NoDescriptors_) {
        emit ConnectFinished(TConnectResult::NoDescriptors);
    } else {
        emit ConnectFinished(LineOpen() ? TConnectResult::Ready : TConnectResult::NotReady);
    }
    Advance();
}

void TSerialLine::BeginClose(bool clearOpen)
{
    if (clearOpen)
        PortOpen_ = false;
    SetState(TState::Closing);
    StepClose();
}

void TSerialLine::StepClose()
{
    // Steps whose wait is 0 follow at once.
    while (const std::optional<int32_t> wait = CommX1->CloseStep()) {
        if (*wait > 0) {
            StartWait(TWait::CloseStep, *wait);
            return;
        }
    }
    CloseDone();
}

void TSerialLine::CloseDone()
{
    SetState(PortOpen_ ? TState::Failed : TState::Closed);
    if (ReopenAfterClose_)
        StartWait(TWait::ReopenDelay, ReopenDelayMs);
    else
        Advance();
}

void TSerialLine::StoreSettings()
{
    if (!Pending_)
        return;
    Settings_ = *std::exchange(Pending_, std::nullopt);
    WriteSettings();
    ApplySettings();
    AppliedOwed_ = true;
}

// The component closed itself; a close under way or an open that settles
// finds out on its own.
void TSerialLine::DeviceGone()
{
    if (State_ == TState::Open)
        SetState(TState::Failed);
    if (State_ != TState::Closing)
        emit DeviceLost();
}

// ---- the steps ----

bool TSerialLine::StartOpen()
{
    if (PortTargetOf(Settings_.Port).kind == TPortTarget::Invalid) {
        emit Problem(BadPortMessage(Settings_.Port));
        return false;
    }
    try {
        return CommX1->OpenWithoutWait();
    } catch (const ECommError &e) {
        // Open closes the port on its own failures; only "already open" leaves it open.
        QString text = e.Message() + QLatin1Char(' ') + CommX1->PortDisplayName();
        if (!e.Reason().isEmpty())
            text += QLatin1Char('\n') + e.Reason();
        // A box would need descriptors too (a window, a connection of its own):
        // the want of them is told on stderr and in the title, and tried again.
        NoDescriptors_ = e.Kind() == TCommErrorKind::NoDescriptors;
        if (NoDescriptors_)
            std::fprintf(stderr, "qtx57_controller: %s\n", qPrintable(text));
        else
            emit Problem(text);
    } catch (const std::exception &) {
        ConnectRaised_ = true;
    }
    return false;
}

// The outcome comes on the writing thread; a failure is told from this
// line's thread.
void TSerialLine::WriteSettings()
{
    if (!File_)
        return;
    if (!Saver_) {
        Saver_ = std::make_unique<TBackgroundSaver>([this](const QString &, const FileResult &written) {
            if (written) {
                SettingsUnreadable_ = false;
                return;
            }
            QMetaObject::invokeMethod(this, [this, problem = written.message] { emit Problem(problem); },
                                      Qt::QueuedConnection);
        });
    }
    Saver_->Schedule(File_->WritePath(), File_->WriteJob(Settings_));
}

// Only a setter whose value changes is called.
void TSerialLine::ApplySettings()
{
    try {
        const TPortTarget target = PortTargetOf(Settings_.Port);
        if (target.kind == TPortTarget::Number) {
            if (CommX1->PortNo() != target.number)
                CommX1->SetPortNo(target.number);
            if (!CommX1->DevicePath().isEmpty())
                CommX1->SetDevicePath({});
        } else if (target.kind == TPortTarget::Path && CommX1->DevicePath() != target.path) {
            CommX1->SetDevicePath(target.path);
        }
        if (CommX1->BitRate() != Settings_.BaudRate)
            CommX1->SetBitRate(Settings_.BaudRate);
        if (CommX1->CharSize() != Settings_.ByteSize)
            CommX1->SetCharSize(Settings_.ByteSize);
        if (const auto parity = FindParity(Settings_.ParityBit); parity && *parity != CommX1->ParityBit())
            CommX1->SetParityBit(*parity);
        if (const auto stopBits = FindStopBits(Settings_.StopBit); stopBits && *stopBits != CommX1->StopBit())
            CommX1->SetStopBit(*stopBits);
        if (const auto flow = FindFlowControl(Settings_.FlowControl); flow && *flow != CommX1->FlowCtrl())
            CommX1->SetFlowCtrl(*flow);
    } catch (const ECommError &e) {
        // Only an open port reconfigures, and refuses, at once.
        emit Problem(e.Text());
    }
}

// ---- the port's traffic ----

bool TSerialLine::LineOpen() const
{
    return State_ != TState::Closing && CommX1->Handle() != ClosedHandle;
}

// Room is looked at first: it only grows until this thread sends, so a send
// that finds room fails only for a closed or lost line.
TReceiverPort::TSendResult TSerialLine::Send(const QByteArray &text)
{
    if (State_ == TState::Closing)
        return TSendResult::Failed;
    if (CommX1->IsOpen() && !CommX1->HasRoomFor(int32_t(text.size())))
        return TSendResult::Stalled;
    return CommX1->SendText(text) ? TSendResult::Sent : TSendResult::Failed;
}

std::optional<bool> TSerialLine::DevicePresent() const
{
    return QFileInfo::exists(CommX1->DeviceName());
}

void TSerialLine::Receive(TCustomCommX *sender, int32_t size)
{
    if (size <= 0)
        return;
    QByteArray buffer(size, '\0');
    const int32_t got = sender->ReadBytes(buffer.data(), size);
    if (got <= 0)
        return;
    Lines_.feed(QByteArrayView(buffer.constData(), qMin(got, size)),
                [this](const QByteArray &line) { emit LineReceived(line); });
}
