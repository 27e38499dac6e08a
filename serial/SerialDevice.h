// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The small device interface behind the serial component. One implementation
// talks to a Linux tty through termios (PosixSerialDevice); tests use a
// scriptable fake. Calls come from three threads: the main thread (open,
// configuration, reads, purges, close), the transmit thread (writes, RTS,
// drain, error counters) and the receive thread (WaitEvent, error counters).
// Open and Close are never called while a worker thread runs.
#include "serial/PortConfig.h"

#include <QString>
#include <cstdint>

namespace comm {

// Outcome of a device call: ok, or errno (0 when the refusal is ours, not the
// system's) and a reason for the user ("/dev/ttyS0: Permission denied: ...").
// A refused configuration names the parts it concerns (Part* bits) where known.
struct DeviceResult {
    bool ok = true;
    int error = 0;
    QString reason;
    uint32_t parts = 0;

    static DeviceResult success() { return {}; }
    static DeviceResult failure(int err, const QString &why, uint32_t parts = 0)
    {
        return {false, err, why, parts};
    }
    explicit operator bool() const { return ok; }
};

// Outcome of a non-blocking read or write.
struct IoResult {
    enum Status { Done, WouldBlock, Failed, Lost };
    Status status = Done;
    int32_t count = 0; // bytes moved (Done, and partly done before Failed/Lost)
    int error = 0;
};

// What ended a wait.
enum class WaitStatus { Ready, TimedOut, Woken, Lost };

struct PortEvent {
    WaitStatus status = WaitStatus::Ready;
    bool received = false; // new bytes arrived since the previous event
    bool brk = false;      // a break was seen since the previous event
};

class SerialDevice {
public:
    virtual ~SerialDevice() = default;

    // Opens the device exclusively. The device keeps what it needs to restore
    // the line at Close.
    virtual DeviceResult Open(const QString &path) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    // A number that identifies the open device (the descriptor); -1 closed.
    virtual int Handle() const = 0;

    // Buffer sizes: recorded; they give no driver buffer on Linux.
    virtual DeviceResult SetBufferSizes(int32_t input, int32_t output) = 0;
    virtual DeviceResult ReadConfig(TPortConfig &config) = 0;
    // Writes the whole configuration. A refused configuration leaves the
    // device as it was.
    virtual DeviceResult WriteConfig(const TPortConfig &config) = 0;
    virtual DeviceResult SetTimeouts(const TCommTimeouts &timeouts) = 0;

    virtual void PurgeInput() = 0;
    // Drops pending output and wakes a WaitWritable in progress.
    virtual void PurgeOutput() = 0;
    // Line control; refused silently where the device has no such line.
    virtual void SetRts(bool on) = 0;
    virtual void SetDtr(bool on) = 0;
    // Blocks until the bytes written so far have left the device.
    virtual void Drain() = 0;

    // Line error bits (CE_*) seen since the previous call; 0 where unknown.
    virtual uint32_t TakeErrors() = 0;
    // Bytes waiting in the input queue.
    virtual int32_t InputCount() = 0;

    // Non-blocking transfers of at most count bytes.
    virtual IoResult Read(char *buffer, int32_t count) = 0;
    virtual IoResult Write(const char *data, int32_t count) = 0;
    // Blocks until the device accepts output, timeoutMs passes (< 0: no
    // limit), output is purged, Wake is called or the device is gone.
    virtual WaitStatus WaitWritable(int32_t timeoutMs) = 0;
    // Blocks until new bytes, a break, Wake, or loss of the device.
    virtual PortEvent WaitEvent() = 0;
    // Ends every wait in progress and every later one, until Close.
    virtual void Wake() = 0;
};

} // namespace comm
