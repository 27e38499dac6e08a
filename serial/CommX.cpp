// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/CommX.h"

#include "serial/CommEventWindow.h"
#include "serial/CommThreads.h"
#include "serial/PosixSerialDevice.h"

#include <QCoreApplication>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <system_error>

using namespace comm;

namespace {

const QString kAlreadyOpen = QStringLiteral(QT_TRANSLATE_NOOP("TCommX", "ポートは、すでにオープンされています"));
const QString kCannotOpen = QStringLiteral(QT_TRANSLATE_NOOP("TCommX", "ポートをオープンできませんでした"));
const QString kNoTransThread = QStringLiteral(QT_TRANSLATE_NOOP("TCommX", "送信用スレッドを生成できませんでした"));
const QString kNoReceiveThread = QStringLiteral(QT_TRANSLATE_NOOP("TCommX", "受信用スレッドを生成できませんでした"));
const QString kBitRateFailed = QStringLiteral(QT_TRANSLATE_NOOP("TCommX", "通信速度の設定でエラーが発生しました"));
const QString kCharSizeFailed = QStringLiteral(QT_TRANSLATE_NOOP("TCommX", "通信ビット数の設定でエラーが発生しました"));
const QString kParityFailed = QStringLiteral(QT_TRANSLATE_NOOP("TCommX", "通信パリティチェックの設定でエラーが発生しました"));
const QString kStopBitFailed = QStringLiteral(QT_TRANSLATE_NOOP("TCommX", "通信ストップビット数の設定でエラーが発生しました"));
const QString kFlowFailed = QStringLiteral(QT_TRANSLATE_NOOP("TCommX", "通信フロー制御の設定で失敗しました"));
const QString kTimeOutFailed = QStringLiteral(QT_TRANSLATE_NOOP("TCommX", "通信タイムアウト時間の設定で失敗しました"));
const QString kXonFailed = QStringLiteral(QT_TRANSLATE_NOOP("TCommX", "Ｘｏｎ文字の設定でエラーが発生しました"));
const QString kXoffFailed = QStringLiteral(QT_TRANSLATE_NOOP("TCommX", "Ｘｏｆｆ文字の設定でエラーが発生しました"));
const QString kBufLenFailed = QStringLiteral(QT_TRANSLATE_NOOP("TCommX", "通信用ポートのバッファを準備できませんでした"));

constexpr uint32_t kClosedHandle = 0xFFFFFFFFu;

constexpr uint32_t kAllParts = PartBaudRate | PartByteSize | PartParity | PartStopBits |
                               PartFlags | PartXonChar | PartXoffChar;

// The flags word of each flow control: binary mode and parity checking
// always, then the handshake and the idle levels of DTR and RTS.
uint32_t FlowFlags(TCommFlowCtrls flow)
{
    constexpr uint32_t base = fBinary | fParity;
    switch (flow) {
    case cfcRtsCts: return base | fOutxCtsFlow | DtrControlEnable | RtsControlHandshake;
    case cfcDtrDsr: return base | fOutxDsrFlow | DtrControlHandshake | RtsControlEnable;
    case cfcXonXoff: return base | fOutX | fInX | DtrControlEnable | RtsControlEnable;
    case cfcHalfHigh: return base | DtrControlEnable | RtsControlDisable;
    default: return base | DtrControlEnable | RtsControlEnable; // cfcHalfLow, cfcNone, others
    }
}

// The message of the setter that writes a part.
QString MessageOfPart(uint32_t part)
{
    switch (part) {
    case PartBaudRate: return kBitRateFailed;
    case PartByteSize: return kCharSizeFailed;
    case PartParity: return kParityFailed;
    case PartStopBits: return kStopBitFailed;
    case PartFlags: return kFlowFailed;
    case PartXonChar: return kXonFailed;
    default: return kXoffFailed;
    }
}

// The kind of a failure with errno err; 0 (a refusal of our own) gives ours.
TCommErrorKind KindOfError(int err, TCommErrorKind ours)
{
    switch (err) {
    case 0: return ours;
    case ENOENT:
    case ENODEV:
    case ENXIO: return TCommErrorKind::NotFound;
    case EACCES:
    case EPERM: return TCommErrorKind::Permission;
    case EBUSY:
    case EWOULDBLOCK: return TCommErrorKind::Busy;
    case ENOTTY:
    case EINVAL: return TCommErrorKind::Unsupported;
    case EMFILE:
    case ENFILE: return TCommErrorKind::NoDescriptors;
    default: return TCommErrorKind::Resource;
    }
}

// How long a purge waits before it looks again.
constexpr std::chrono::milliseconds kPollStep{1};

} // namespace

// ---- ECommError ----

ECommError::ECommError(QString message, QString reason)
    : ECommError(TCommErrorKind::Other, std::move(message), std::move(reason))
{
}

ECommError::ECommError(TCommErrorKind kind, QString message, QString reason)
    : kind_(kind), message_(std::move(message)), reason_(std::move(reason)), utf8_(Text().toStdString())
{
}

QString ECommError::Text() const
{
    return reason_.isEmpty() ? message_ : message_ + QLatin1Char('\n') + reason_;
}

// ---- construction ----

TCustomCommX::TCustomCommX(QObject *Owner)
    : QObject(Owner), clock_(SystemClock()), EventWindow_(std::make_unique<CommEventWindow>(this))
{
}

TCustomCommX::~TCustomCommX()
{
    Close();
    EventWindow_.reset(); // drops events still on their way
}

void TCustomCommX::SetDeviceFactory(DeviceFactory factory) { factory_ = std::move(factory); }

void TCustomCommX::SetClock(std::shared_ptr<CommClock> clock)
{
    clock_ = clock ? std::move(clock) : SystemClock();
}

void TCustomCommX::Fail(TCommErrorKind kind, const QString &message, const QString &reason) const
{
    // The messages are Japanese; thrown in the language spoken.
    if (!Sirent_)
        throw ECommError(kind, QCoreApplication::translate("TCommX", message.toUtf8().constData()), reason);
}

bool TCustomCommX::IsOpen() const { return device_ != nullptr; }

bool TCustomCommX::IsCurrent(const std::shared_ptr<CommSession> &session) const
{
    return session && session == session_ && IsOpen();
}

uint32_t TCustomCommX::Handle() const
{
    return device_ ? uint32_t(device_->Handle()) : kClosedHandle;
}

QString TCustomCommX::DeviceName() const
{
    if (!DevicePath_.isEmpty())
        return DevicePath_;
    return QStringLiteral("/dev/ttyS%1").arg(qint64(PortNo_) - 1);
}

QString TCustomCommX::PortDisplayName() const
{
    return DevicePath_.isEmpty() ? QStringLiteral("COM%1").arg(PortNo_) : DevicePath_;
}

int32_t TCustomCommX::TurnDelay() const { return session_ ? session_->TurnDelay.load() : 0; }

int32_t TCustomCommX::PendingBytes() const
{
    return session_ ? session_->queue.PendingBytes() : 0;
}

int32_t TCustomCommX::PendingChunks() const
{
    return session_ ? session_->queue.PendingChunks() : 0;
}

// ---- Open and Close ----

void TCustomCommX::Open()
{
    if (OpenWithoutWait())
        clock_->SleepMs(OpenWaitMs);
}

bool TCustomCommX::OpenWithoutWait()
{
    if (!IsOpen())
        CloseStage_ = TCloseStage::None; // a close whose last wait was left out
    if (IsOpen()) {
        Fail(TCommErrorKind::AlreadyOpen, kAlreadyOpen);
        return false;
    }
    if (DevicePath_.isEmpty() && PortNo_ < 1) {
        Fail(TCommErrorKind::NotFound, kCannotOpen,
             QCoreApplication::translate("TCommX", "COM%1: ポート番号は 1 から始まります").arg(PortNo_));
        return false;
    }
    std::shared_ptr<SerialDevice> device =
        factory_ ? factory_() : std::make_shared<PosixSerialDevice>();
    const DeviceResult opened = device->Open(DeviceName());
    if (!opened) {
        Fail(KindOfError(opened.error, TCommErrorKind::Other), kCannotOpen, opened.reason);
        return false;
    }
    device_ = device;
    Opening_ = true;
    try {
        session_ = std::make_shared<CommSession>(device_, clock_);
        ApplyBufLen();
        device_->PurgeOutput();
        device_->PurgeInput();
        if (const DeviceResult r = device_->ReadConfig(PortConfig_); !r) {
            Fail(KindOfError(r.error, TCommErrorKind::Resource), kCannotOpen, r.reason);
        }
        // What the tty held before may clash with what a later step sets
        // (XON equal to XOFF, stop bits that do not fit the data bits): such
        // a refusal waits for the step that writes the part.
        uint32_t ahead = kAllParts;
        const auto step = [&](uint32_t part, auto &&set) {
            ahead &= ~part;
            OpenPartsAhead_ = ahead;
            set();
        };
        step(PartBaudRate, [&] { SetBitRate(BitRate_); });
        step(PartByteSize, [&] { SetCharSize(CharSize_); });
        step(PartParity, [&] { SetParityBit(ParityBit_); });
        step(PartStopBits, [&] { SetStopBit(StopBit_); });
        step(PartFlags, [&] { SetFlowCtrl(FlowCtrl_); });
        ApplyTimeOuts();
        step(PartXonChar, [&] { SetXonChar(XonChar_); });
        step(PartXoffChar, [&] { SetXoffChar(XoffChar_); });
        OpenPartsAhead_ = 0;
        Opening_ = false;
        return StartThreads();
    } catch (...) {
        OpenPartsAhead_ = 0;
        Opening_ = false;
        Close();
        throw;
    }
}

// An event of a worker, on the main thread. The worker that waits for it is
// let go once it is handled, also when it is dropped.
void TCustomCommX::HandleEvent(const CommEventRecord &record)
{
    struct Done {
        const CommEventRecord &r;
        ~Done()
        {
            if (r.ticket)
                r.from->Handled(r.ticket);
        }
    } done{record};
    if (!IsCurrent(record.from))
        return; // closed since: dropped
    switch (record.event) {
    case CommEvent::Receive: DoReceive(); break;
    case CommEvent::Break: DoBreak(); break;
    case CommEvent::Error: DoError(record.value); break;
    case CommEvent::DeviceLost: DeviceLost(record.from); break;
    }
}

bool TCustomCommX::StartThreads()
{
    CommSession &s = *session_;
    s.FlowCtrl = FlowCtrl_;
    s.TimeOutTrans = TimeOutTrans_;
    s.window = EventWindow_.get();

    TransThread_.reset();
    ReceiveThread_.reset();
    try {
        TransThread_ = std::make_unique<TCommTransThread>(session_);
        s.TurnDelay = TurnDelayFor(BitRate_);
        TransThread_->Start();
    } catch (const std::exception &) {
        TransThread_.reset();
        Fail(TCommErrorKind::Resource, kNoTransThread);
        Close();
        return false;
    }
    try {
        ReceiveThread_ = std::make_unique<TCommReceiveThread>(session_);
        ReceiveThread_->Start();
    } catch (const std::exception &) {
        ReceiveThread_.reset();
        Fail(TCommErrorKind::Resource, kNoReceiveThread);
        Close();
        return false;
    }
    return true;
}

void TCustomCommX::Close()
{
    while (const std::optional<int32_t> wait = CloseStep())
        clock_->SleepMs(*wait);
}

std::optional<int32_t> TCustomCommX::CloseStep()
{
    switch (CloseStage_) {
    case TCloseStage::None:
        if (!IsOpen())
            return std::nullopt;
        SetDTR(false);
        SetRTS(false);
        PurgeTransmit();
        PurgeReceive();
        CloseStage_ = TCloseStage::Purged;
        return 100;
    case TCloseStage::Purged:
        CloseStage_ = TCloseStage::TransmitEnding;
        if (TransThread_) {
            TransThread_->Terminate();
            return 50;
        }
        return 0;
    case TCloseStage::TransmitEnding:
        StopThreads();
        if (session_)
            DroppedBefore_ += session_->dropped;
        session_.reset();
        if (device_)
            device_->Close();
        device_.reset();
        CloseStage_ = TCloseStage::DeviceClosed;
        return 200;
    case TCloseStage::DeviceClosed:
        break;
    }
    CloseStage_ = TCloseStage::None;
    return std::nullopt;
}

void TCustomCommX::StopThreads()
{
    if (TransThread_)
        TransThread_->Terminate();
    if (ReceiveThread_)
        ReceiveThread_->Terminate();
    if (session_)
        session_->CancelHandOvers();
    // Both threads end promptly: their waits are woken and hand-overs cancelled.
    TransThread_.reset();
    ReceiveThread_.reset();
}

void TCustomCommX::DeviceLost(const std::shared_ptr<CommSession> &session)
{
    if (!IsCurrent(session))
        return;
    // The device is gone: the close waits serve no receiver, so the steps
    // run back to back and the GUI thread does not stall for them.
    while (CloseStep()) {
    }
    if (const TCommNotifyEvent handler = OnDeviceLost_)
        handler(this);
}

// ---- configuration ----

bool TCustomCommX::WriteConfig(uint32_t part)
{
    const DeviceResult r = device_->WriteConfig(PortConfig_);
    if (r)
        return true;
    if (r.parts & OpenPartsAhead_)
        return false; // a later step of Open writes that part, and the whole record again
    // During Open a refusal that concerns only parts of earlier steps (a rate
    // that did not take, found by a later write) carries their message.
    uint32_t blamed = part;
    if (Opening_ && r.parts != 0 && !(r.parts & part))
        blamed = r.parts & (~r.parts + 1);
    Fail(KindOfError(r.error, TCommErrorKind::Unsupported), MessageOfPart(blamed), r.reason);
    return false;
}

void TCustomCommX::ApplyTimeOuts()
{
    TCommTimeouts t;
    t.ReadTotalTimeoutConstant = TimeOutReceive_;
    t.WriteTotalTimeoutConstant = TimeOutTrans_;
    if (session_)
        session_->TimeOutTrans = TimeOutTrans_;
    if (const DeviceResult r = device_->SetTimeouts(t); !r)
        Fail(KindOfError(r.error, TCommErrorKind::Unsupported), kTimeOutFailed, r.reason);
}

void TCustomCommX::ApplyBufLen()
{
    if (const DeviceResult r = device_->SetBufferSizes(BufLenReceive_, BufLenTrans_); !r)
        Fail(KindOfError(r.error, TCommErrorKind::Unsupported), kBufLenFailed, r.reason);
}

void TCustomCommX::SetPortNo(int32_t value)
{
    PortNo_ = value;
    if (IsOpen()) {
        Close();
        Open();
    }
}

void TCustomCommX::SetDevicePath(const QString &value)
{
    DevicePath_ = value;
    if (IsOpen()) {
        Close();
        Open();
    }
}

void TCustomCommX::SetBitRate(int32_t value)
{
    BitRate_ = value;
    if (!IsOpen())
        return;
    PortConfig_.BaudRate = uint32_t(value);
    if (!WriteConfig(PartBaudRate))
        return;
    if (TransThread_)
        session_->TurnDelay = TurnDelayFor(value);
}

void TCustomCommX::SetCharSize(int32_t value)
{
    CharSize_ = value;
    if (!IsOpen())
        return;
    if (value < 0 || value > 255) {
        // The record holds 8 bits; a larger number must not pass as its low bits.
        Fail(TCommErrorKind::Unsupported, kCharSizeFailed,
             QStringLiteral("%1 data bits: the port supports 5 to 8").arg(value));
        return;
    }
    PortConfig_.ByteSize = uint8_t(value);
    WriteConfig(PartByteSize);
}

void TCustomCommX::SetParityBit(TCommParityBits value)
{
    ParityBit_ = value;
    if (!IsOpen() || value < cpbNone || value > cpbEven)
        return;
    static constexpr uint8_t codes[] = {NoParity, OddParity, EvenParity};
    PortConfig_.Parity = codes[value];
    WriteConfig(PartParity);
}

void TCustomCommX::SetStopBit(TCommStopBits value)
{
    StopBit_ = value;
    if (!IsOpen() || value < csb1 || value > csb2)
        return;
    static constexpr uint8_t codes[] = {OneStopBit, One5StopBits, TwoStopBits};
    PortConfig_.StopBits = codes[value];
    WriteConfig(PartStopBits);
}

void TCustomCommX::SetFlowCtrl(TCommFlowCtrls value)
{
    FlowCtrl_ = value;
    if (session_)
        session_->FlowCtrl = value;
    if (!IsOpen())
        return;
    PortConfig_.Flags = FlowFlags(value);
    PortConfig_.XonLim = uint16_t(BufLenReceive_ / 4);
    PortConfig_.XoffLim = uint16_t(BufLenReceive_ / 4);
    WriteConfig(PartFlags);
}

void TCustomCommX::SetTimeOutTrans(int32_t value)
{
    TimeOutTrans_ = value;
    if (IsOpen())
        ApplyTimeOuts();
}

void TCustomCommX::SetTimeOutReceive(int32_t value)
{
    TimeOutReceive_ = value;
    if (IsOpen())
        ApplyTimeOuts();
}

void TCustomCommX::SetXonChar(char value)
{
    XonChar_ = value;
    if (!IsOpen())
        return;
    PortConfig_.XonChar = value;
    WriteConfig(PartXonChar);
}

void TCustomCommX::SetXoffChar(char value)
{
    XoffChar_ = value;
    if (!IsOpen())
        return;
    PortConfig_.XoffChar = value;
    WriteConfig(PartXoffChar);
}

void TCustomCommX::SetBufLenTrans(int32_t value)
{
    BufLenTrans_ = value;
    if (IsOpen())
        ApplyBufLen();
}

void TCustomCommX::SetBufLenReceive(int32_t value)
{
    BufLenReceive_ = value;
    if (!IsOpen())
        return;
    ApplyBufLen();
    SetFlowCtrl(FlowCtrl_);
}

void TCustomCommX::SetRTS(bool On)
{
    if (IsOpen())
        device_->SetRts(On);
}

void TCustomCommX::SetDTR(bool On)
{
    if (IsOpen())
        device_->SetDtr(On);
}

// ---- data path ----

bool TCustomCommX::SendText(const QByteArray &Text)
{
    if (Text.isEmpty())
        return true;
    return SendBytes(Text.constData(), int32_t(Text.size()));
}

bool TCustomCommX::HasRoomFor(int32_t Count) const
{
    if (!IsOpen() || !TransThread_ || !session_ || session_->lost || BufLenTrans_ < 1 || Count < 0)
        return false;
    const int64_t chunks = (int64_t(Count) + BufLenTrans_ - 1) / BufLenTrans_;
    return session_->queue.HasRoomFor(chunks);
}

bool TCustomCommX::SendBytes(const char *Data, int32_t Count)
{
    if (Count == 0)
        return true;
    if (Count < 0 || !Data)
        return false;
    // The whole text or nothing of it: a line that takes no bytes (CTS held
    // low) fails the send at once, and no partial frame is queued. Nothing
    // here runs the event loop, so the port stays as it is until the end.
    if (!HasRoomFor(Count))
        return false;
    const std::shared_ptr<CommSession> s = session_;
    while (Count > 0) {
        const int32_t chunk = std::min(BufLenTrans_, Count);
        const int32_t direct = WriteDirect(s, Data, chunk);
        if (direct < chunk && !s->queue.Push(Data + direct, chunk - direct))
            return false; // its memory could not be had: nothing of it is queued
        Data += chunk;
        Count -= chunk;
    }
    return true;
}

int32_t TCustomCommX::WriteDirect(const std::shared_ptr<CommSession> &s, const char *Data,
                                  int32_t Count)
{
    // Half-duplex lines switch RTS around each burst on the transmit thread.
    if (FlowCtrl_ == cfcHalfHigh || FlowCtrl_ == cfcHalfLow || s->Purging)
        return 0;
    // Only this thread queues, so an idle transmitter stays idle until the
    // write below is done: nothing queued can be overtaken.
    if (!s->queue.Idle())
        return 0;
    int32_t done = 0;
    while (done < Count) {
        IoResult r;
        {
            std::lock_guard lock(s->WriteLock);
            r = s->device->Write(Data + done, Count - done);
        }
        switch (r.status) {
        case IoResult::Done:
            if (r.count <= 0)
                return done;
            done += r.count;
            break;
        case IoResult::WouldBlock: return done;
        case IoResult::Failed: // the chunk is dropped
            ++s->dropped;
            s->ReportErrors(s, false);
            return Count;
        case IoResult::Lost:
            ++s->dropped;
            s->ReportLost(s);
            return Count;
        }
    }
    return done;
}

int32_t TCustomCommX::ReadBytes(char *Buffer, int32_t Count)
{
    if (!IsOpen() || !ReceiveThread_ || !Buffer)
        return -1;
    if (Count <= 0)
        return 0;
    const std::shared_ptr<CommSession> s = session_;
    const std::shared_ptr<SerialDevice> device = device_;
    int32_t got = 0;
    while (got < Count) {
        const IoResult r = device->Read(Buffer + got, Count - got);
        switch (r.status) {
        case IoResult::Done:
            if (r.count <= 0)
                return got;
            got += r.count;
            break;
        case IoResult::WouldBlock: return got; // what has arrived; the rest raises a new event
        case IoResult::Lost: s->ReportLost(s); return -1;
        case IoResult::Failed:
            if (const uint32_t bits = device->TakeErrors() & ReportedLineErrors)
                DoError(int32_t(bits));
            return -1;
        }
    }
    return got;
}

uint64_t TCustomCommX::DroppedChunks() const
{
    return DroppedBefore_ + (session_ ? session_->dropped.load() : 0);
}

int32_t TCustomCommX::ReceivedCount()
{
    return IsOpen() ? device_->InputCount() : 0;
}

void TCustomCommX::PurgeTransmit()
{
    if (!IsOpen())
        return;
    if (!TransThread_) {
        device_->PurgeOutput();
        return;
    }
    CommSession &s = *session_;
    s.Purging = true;
    s.WakePauses();
    for (;;) {
        {
            std::lock_guard lock(s.WriteLock);
            s.device->PurgeOutput();
        }
        if (s.queue.WaitDrained(kPollStep))
            break;
    }
    {
        // A write that began just before Purging was seen may have put its
        // chunk out after the purge above; the queue is empty now, so one
        // more purge drops it for good.
        std::lock_guard lock(s.WriteLock);
        s.device->PurgeOutput();
    }
    s.Purging = false;
}

void TCustomCommX::PurgeReceive()
{
    if (IsOpen())
        device_->PurgeInput();
}

// ---- events ----

void TCustomCommX::DoReceive()
{
    if (!IsOpen() || !OnReceive_)
        return;
    const int32_t n = ReceivedCount();
    if (n == 0)
        return;
    const TCommReceiveEvent handler = OnReceive_;
    handler(this, n);
}

void TCustomCommX::DoBreak()
{
    if (!IsOpen() || !OnBreak_)
        return;
    const TCommBreakEvent handler = OnBreak_;
    handler(this);
}

void TCustomCommX::DoError(int32_t ErrorState)
{
    if (!IsOpen() || !OnError_)
        return;
    const TCommErrEvent handler = OnError_;
    handler(this, ErrorState);
}
