// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A connected TCP socket as a plain non-blocking descriptor: one system call
// per read or write, no buffering of its own. The POSIX calls of the server
// are kept here.
#include <QtGlobal>

class TRigctlSocket {
public:
    // Takes the descriptor over; makes it non-blocking and without send delay.
    explicit TRigctlSocket(qintptr descriptor);
    ~TRigctlSocket();
    TRigctlSocket(const TRigctlSocket &) = delete;
    TRigctlSocket &operator=(const TRigctlSocket &) = delete;

    static constexpr qint64 kWouldBlock = -1; // nothing to read, or no room to write
    static constexpr qint64 kEnded = -2;      // the peer closed, or the connection failed

    qintptr Descriptor() const { return descriptor_; }
    bool IsOpen() const { return descriptor_ >= 0; }
    // Bytes read (at least 1), kWouldBlock or kEnded; size must be above 0.
    qint64 Read(char *into, qint64 size);
    // Bytes the kernel took (0 for an empty write), kWouldBlock or kEnded.
    qint64 Write(const char *from, qint64 size);
    // Closes the descriptor; nothing further is sent.
    void Close();

private:
    qintptr descriptor_;
};

// Raises the process's soft limit of open descriptors to at least wanted, as
// far as the hard limit allows.
void RaiseDescriptorLimit(int wanted);

inline constexpr qint64 kNoConnectionWaiting = -1;
inline constexpr qint64 kNoDescriptorLeft = -2; // the process's or the system's descriptors are used up
// The descriptor of a connection taken from a listening socket, or one of the
// two above.
qint64 AcceptConnection(qintptr listening);
// Ends a connection taken and not served.
void CloseConnection(qintptr descriptor);
