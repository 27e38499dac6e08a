// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// TCustomCommX / TCommX: the serial port component. Sends are cut into chunks
// and written by a transmit thread; a receive thread waits for port events
// and hands each one to the main thread, where OnError, OnBreak and
// OnReceive run (in that order per event). All public operations run on the
// main (GUI) thread.
//
// Device naming: DevicePath, when not empty, is the device used as it stands
// (/dev/ttyUSB0, /dev/serial/by-id/..., /dev/pts/7); otherwise PortNo n opens
// /dev/ttyS(n-1). PortDisplayName() gives "COM<n>" or the device path.
//
// Linux has no driver buffer sizes: BufLenTrans and BufLenReceive are kept,
// BufLenTrans is the largest chunk of a send and BufLenReceive / 4 the
// recorded XON/XOFF limits. TimeOutTrans bounds how long a chunk may wait for
// the port to accept bytes (the rest of the chunk is dropped); TimeOutReceive
// is kept and given to the device, but ReadBytes never waits.
//
// Nothing here runs the event loop or sleeps on the main thread while the
// port is open: a send that finds no room in the transmit queue (a stalled
// line) fails at once, and ReadBytes returns what has arrived.
//
// A device that goes away while open (hang-up, EIO, ENODEV) closes the port
// on the main thread and then calls OnDeviceLost; from then on SendText
// returns false.
//
// Direct writes: while the transmit thread is idle (nothing queued or being
// written) and the line is not half-duplex, SendBytes writes a chunk itself
// without waiting, and queues only what the port does not take at once. This
// spares a thread hand-over per poll; bytes never overtake queued ones, and
// write failures reach OnError through the event window as before.
#include "serial/PortConfig.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace comm {
class SerialDevice;
class CommClock;
struct CommSession;
struct CommEventRecord;
class TCommTransThread;
class TCommReceiveThread;
class CommEventWindow;
} // namespace comm

enum TCommParityBits : int { cpbNone, cpbOdd, cpbEven };
enum TCommStopBits : int { csb1, csb1p5, csb2 };
enum TCommFlowCtrls : int { cfcRtsCts, cfcDtrDsr, cfcXonXoff, cfcHalfHigh, cfcHalfLow, cfcNone };

// What kind of failure an ECommError reports, so callers branch on the kind
// and keep the message for the user.
enum class TCommErrorKind {
    NotFound,    // no such device (or port number)
    Permission,  // the user may not open the device
    Busy,        // another program has the port
    Unsupported, // the device refuses a setting, or is no serial device
    Resource,    // the system failed: I/O, threads, memory
    AlreadyOpen, // Open on an open port
    NoDescriptors, // the process or the system has no descriptor left
    Other
};

// A failure of the component: one fixed message per failing step, and for
// failures of the system the reason ("/dev/ttyS0: Permission denied: ..."
// with a hint); the reason may be empty.
class ECommError : public std::exception {
public:
    explicit ECommError(QString message, QString reason = {});
    ECommError(TCommErrorKind kind, QString message, QString reason = {});
    TCommErrorKind Kind() const { return kind_; }
    const QString &Message() const { return message_; }
    const QString &Reason() const { return reason_; }
    // Message, then the reason on a line of its own when there is one.
    QString Text() const;
    const char *what() const noexcept override { return utf8_.c_str(); }

private:
    TCommErrorKind kind_ = TCommErrorKind::Other;
    QString message_;
    QString reason_;
    std::string utf8_;
};

class TCustomCommX;
using TCommReceiveEvent = std::function<void(TCustomCommX *Sender, int32_t ReceiveSize)>;
using TCommBreakEvent = std::function<void(TCustomCommX *Sender)>;
using TCommErrEvent = std::function<void(TCustomCommX *Sender, int32_t ErrorState)>;
using TCommNotifyEvent = std::function<void(TCustomCommX *Sender)>;

class TCustomCommX : public QObject {
public:
    using DeviceFactory = std::function<std::shared_ptr<comm::SerialDevice>()>;

    explicit TCustomCommX(QObject *Owner = nullptr);
    ~TCustomCommX() override;
    TCustomCommX(const TCustomCommX &) = delete;
    TCustomCommX &operator=(const TCustomCommX &) = delete;

    // The wait at the end of Open, once both threads run.
    static constexpr int32_t OpenWaitMs = 100;

    // Raises ECommError (unless Sirent) when the port is open already, cannot
    // be had, refuses a setting or no thread can be started.
    void Open();
    // Open without its closing wait, for a caller that waits on its event
    // loop; true when the port is open and its threads run.
    bool OpenWithoutWait();
    // Closes the port and ends both threads; nothing of this opening reaches
    // the handlers afterwards. The same steps and waits as CloseStep.
    void Close();
    // One step of Close, for a caller that waits on its event loop: the wait
    // due before the next step, or nothing once the port is closed. The steps:
    // lines down and queues purged (100 ms), the transmit thread told to end
    // (50 ms), the threads ended and the device closed (200 ms). A Close or a
    // destruction in between finishes the steps left.
    std::optional<int32_t> CloseStep();
    bool IsOpen() const;

    void SetRTS(bool On);
    void SetDTR(bool On);

    // True once every chunk is written or queued (also for an empty text);
    // false while closed, after the device went, or when the transmit queue
    // has no room for the whole text (then nothing of it is queued).
    bool SendText(const QByteArray &Text);
    virtual bool SendBytes(const char *Data, int32_t Count);
    // Whether a send of Count bytes finds room now: open, and the transmit
    // queue can take all of its chunks. Room only grows until the next send.
    bool HasRoomFor(int32_t Count) const;
    // The bytes that have arrived, at most Count, without waiting; -1 when
    // closed or when the read failed.
    virtual int32_t ReadBytes(char *Buffer, int32_t Count);
    void PurgeTransmit();
    void PurgeReceive();
    // Bytes waiting in the input queue; 0 while closed.
    int32_t ReceivedCount();

    int32_t PortNo() const { return PortNo_; }
    void SetPortNo(int32_t value);
    QString DevicePath() const { return DevicePath_; }
    void SetDevicePath(const QString &value);
    // "COM<n>", or the device path when one is set.
    QString PortDisplayName() const;
    // The device that Open uses.
    QString DeviceName() const;
    int32_t BitRate() const { return BitRate_; }
    void SetBitRate(int32_t value);
    int32_t CharSize() const { return CharSize_; }
    void SetCharSize(int32_t value);
    TCommParityBits ParityBit() const { return ParityBit_; }
    void SetParityBit(TCommParityBits value);
    TCommStopBits StopBit() const { return StopBit_; }
    void SetStopBit(TCommStopBits value);
    TCommFlowCtrls FlowCtrl() const { return FlowCtrl_; }
    void SetFlowCtrl(TCommFlowCtrls value);
    int32_t TimeOutTrans() const { return TimeOutTrans_; }
    void SetTimeOutTrans(int32_t value);
    int32_t TimeOutReceive() const { return TimeOutReceive_; }
    void SetTimeOutReceive(int32_t value);
    char XonChar() const { return XonChar_; }
    void SetXonChar(char value);
    char XoffChar() const { return XoffChar_; }
    void SetXoffChar(char value);
    int32_t BufLenTrans() const { return BufLenTrans_; }
    void SetBufLenTrans(int32_t value);
    int32_t BufLenReceive() const { return BufLenReceive_; }
    void SetBufLenReceive(int32_t value);
    // The open device's descriptor; 0xFFFFFFFF while closed.
    uint32_t Handle() const;

    const TCommReceiveEvent &OnReceive() const { return OnReceive_; }
    void SetOnReceive(TCommReceiveEvent value) { OnReceive_ = std::move(value); }
    const TCommBreakEvent &OnBreak() const { return OnBreak_; }
    void SetOnBreak(TCommBreakEvent value) { OnBreak_ = std::move(value); }
    const TCommErrEvent &OnError() const { return OnError_; }
    void SetOnError(TCommErrEvent value) { OnError_ = std::move(value); }
    const TCommNotifyEvent &OnDeviceLost() const { return OnDeviceLost_; }
    void SetOnDeviceLost(TCommNotifyEvent value) { OnDeviceLost_ = std::move(value); }
    bool Sirent() const { return Sirent_; }
    void SetSirent(bool value) { Sirent_ = value; }

    // Where the device and the time come from (tests give a fake device and
    // a recording clock). Take effect at the next Open.
    void SetDeviceFactory(DeviceFactory factory);
    void SetClock(std::shared_ptr<comm::CommClock> clock);

    // Observation for tests and diagnostics.
    const comm::TPortConfig &PortConfig() const { return PortConfig_; }
    int32_t TurnDelay() const;
    int32_t PendingBytes() const;
    int32_t PendingChunks() const;
    // Chunks taken for sending that were not written whole (a write that ran
    // into TimeOutTrans, a failed write, a purge), over every opening.
    uint64_t DroppedChunks() const;

protected:
    void DoReceive();
    void DoBreak();
    void DoError(int32_t ErrorState);

private:
    friend struct comm::CommSession;
    friend class comm::CommEventWindow;

    void HandleEvent(const comm::CommEventRecord &record);
    void Fail(TCommErrorKind kind, const QString &message, const QString &reason = {}) const;
    // Writes PortConfig for the step that changed `part` (a Part* bit).
    bool WriteConfig(uint32_t part);
    void ApplyTimeOuts();
    void ApplyBufLen();
    // Writes a chunk on this thread when the transmit thread is idle and the
    // line needs no RTS turnaround, without waiting for the port. Returns
    // how many leading bytes are finished with (written, or dropped after a
    // failure, which goes to OnError as from the transmit thread); the rest
    // is for the transmit queue.
    int32_t WriteDirect(const std::shared_ptr<comm::CommSession> &s, const char *Data,
                        int32_t Count);
    bool StartThreads();
    void StopThreads();
    void DeviceLost(const std::shared_ptr<comm::CommSession> &session);
    bool IsCurrent(const std::shared_ptr<comm::CommSession> &session) const;

    int32_t PortNo_ = 1;
    QString DevicePath_;
    int32_t BitRate_ = 9600;
    int32_t CharSize_ = 8;
    TCommParityBits ParityBit_ = cpbNone;
    TCommStopBits StopBit_ = csb1;
    TCommFlowCtrls FlowCtrl_ = cfcRtsCts;
    int32_t TimeOutTrans_ = 3000;
    int32_t TimeOutReceive_ = 3000;
    char XonChar_ = 17;
    char XoffChar_ = 19;
    int32_t BufLenTrans_ = 2048;
    int32_t BufLenReceive_ = 2048;
    TCommReceiveEvent OnReceive_;
    TCommBreakEvent OnBreak_;
    TCommErrEvent OnError_;
    TCommNotifyEvent OnDeviceLost_;
    bool Sirent_ = false;

    comm::TPortConfig PortConfig_;
    // While Open runs its setters: the parts that later steps will write.
    uint32_t OpenPartsAhead_ = 0;
    bool Opening_ = false;
    uint64_t DroppedBefore_ = 0; // of the openings before this one
    enum class TCloseStage { None, Purged, TransmitEnding, DeviceClosed } CloseStage_ = TCloseStage::None;
    DeviceFactory factory_;
    std::shared_ptr<comm::CommClock> clock_;
    std::shared_ptr<comm::SerialDevice> device_;
    std::shared_ptr<comm::CommSession> session_;
    std::unique_ptr<comm::TCommTransThread> TransThread_;
    std::unique_ptr<comm::TCommReceiveThread> ReceiveThread_;
    std::unique_ptr<comm::CommEventWindow> EventWindow_;
};

// The component with its default property values; Qt has no design data, so
// this is the class that windows hold.
class TCommX : public TCustomCommX {
public:
    using TCustomCommX::TCustomCommX;
};
