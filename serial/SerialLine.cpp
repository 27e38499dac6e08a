// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/SerialLine.h"

#include "serial/StepSequence.h"

#include "common/AtomicSave.h"

#include <QFileInfo>
#include <exception>

using TNext = TStepSequence::TNext;

TSerialLine::TSerialLine(QObject *parent)
    : TReceiverPort(parent), CommX1(new TCommX(this)), Steps_(new TStepSequence(this))
{
    CommX1->SetSirent(false);
    CommX1->SetOnReceive([this](TCustomCommX *sender, int32_t size) { Receive(sender, size); });
    CommX1->SetOnDeviceLost([this](TCustomCommX *) { emit DeviceLost(); });
    ApplySettings();
}

TSerialLine::~TSerialLine()
{
    Steps_->Cancel();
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
    if (!File_ || SettingsUnreadable_)
        return FileResult::success();
    return File_->Write(Settings_);
}

bool TSerialLine::Busy() const
{
    return Steps_->Running();
}

// ---- the sequences ----

void TSerialLine::Connect()
{
    if (Connecting_)
        return; // the outcome of the connect under way answers this one too
    Connecting_ = true;
    ConnectRaised_ = false;
    if (!PortOpen_)
        AppendOpen();
    Steps_->Append({
        [] { return TStepSequence::Next(ConnectWaitMs); },
        [this] {
            Connecting_ = false;
            if (ConnectRaised_) {
                AppendClose(true);
                emit ConnectFinished(TConnectResult::Failed);
            } else {
                emit ConnectFinished(LineOpen() ? TConnectResult::Ready : TConnectResult::NotReady);
            }
            return TStepSequence::Next();
        },
    });
}

// A connect under way is given up: no outcome comes for it.
void TSerialLine::Disconnect()
{
    if (Connecting_) {
        Steps_->Cancel();
        Connecting_ = false;
    }
    AppendClose(true);
}

void TSerialLine::CloseNow()
{
    AppendClose(false);
}

void TSerialLine::AppendOpen()
{
    Steps_->Append({
        [this] { return TStepSequence::Next(StartOpen() ? TCommX::OpenWaitMs + OpenSettleMs : 0); },
        [this] {
            SettlePort();
            return TStepSequence::Next();
        },
    });
}

void TSerialLine::AppendClose(bool clearOpen)
{
    Steps_->Append({
        [this, clearOpen] {
            Closing_ = true;
            if (clearOpen)
                PortOpen_ = false;
            return TStepSequence::Next();
        },
        [this] {
            const std::optional<int32_t> wait = CommX1->CloseStep();
            return wait ? TStepSequence::Again(*wait) : TStepSequence::Next();
        },
        [this] {
            Closing_ = false;
            return TStepSequence::Next();
        },
    });
}

void TSerialLine::Apply(const TSerialSettings &settings)
{
    const bool reopen = PortOpen_;
    if (reopen) {
        AppendClose(true);
        Steps_->Append({[] { return TStepSequence::Next(ReopenDelayMs); }});
    }
    Steps_->Append({[this, settings] {
        Settings_ = settings;
        WriteSettings();
        ApplySettings();
        return TStepSequence::Next();
    }});
    if (reopen)
        AppendOpen();
    Steps_->Append({[this] {
        emit SettingsApplied();
        return TStepSequence::Next();
    }});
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
        emit Problem(text);
    } catch (const std::exception &) {
        ConnectRaised_ = true;
    }
    return false;
}

void TSerialLine::SettlePort()
{
    PortOpen_ = CommX1->Handle() != ClosedHandle;
}

void TSerialLine::WriteSettings()
{
    if (!File_)
        return;
    const FileResult written = File_->Write(Settings_);
    if (written)
        SettingsUnreadable_ = false;
    else
        emit Problem(written.message);
}

void TSerialLine::ApplySettings()
{
    try {
        const TPortTarget target = PortTargetOf(Settings_.Port);
        if (target.kind == TPortTarget::Number) {
            CommX1->SetPortNo(target.number);
            CommX1->SetDevicePath({});
        } else if (target.kind == TPortTarget::Path) {
            CommX1->SetDevicePath(target.path);
        }
        CommX1->SetBitRate(Settings_.BaudRate);
        CommX1->SetCharSize(Settings_.ByteSize);
        if (const auto parity = FindParity(Settings_.ParityBit))
            CommX1->SetParityBit(*parity);
        if (const auto stopBits = FindStopBits(Settings_.StopBit))
            CommX1->SetStopBit(*stopBits);
        if (const auto flow = FindFlowControl(Settings_.FlowControl))
            CommX1->SetFlowCtrl(*flow);
    } catch (const ECommError &e) {
        // Only an open port reconfigures, and refuses, at once.
        emit Problem(e.Text());
    }
}

// ---- the port's traffic ----

bool TSerialLine::LineOpen() const
{
    return !Closing_ && CommX1->Handle() != ClosedHandle;
}

// Room is looked at first: it only grows until this thread sends, so a send
// that finds room fails only for a closed or lost line.
TReceiverPort::TSendResult TSerialLine::Send(const QByteArray &text)
{
    if (Closing_)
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
