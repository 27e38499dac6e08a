// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One rigctld client: reads its lines (each ended by LF or CR), answers each in order (bytes outside
// printable ASCII, tab and CR dropped from them), and closes a client that
// sends a line over 1 KiB or lets its unread answers pile up; the answers to
// the lines before a line over 1 KiB are sent before it closes. A client
// never holds the event loop for long: a burst is answered a few lines per
// turn. An idle client costs little: no buffer is kept while nothing waits
// in it.
#include "rigctl/RigctlExecute.h"
#include "rigctl/RigctlSocket.h"

#include <QByteArray>
#include <QObject>
#include <functional>
#include <memory>
#include <optional>

class QSocketNotifier;
class TRigctlPanel;

// Milliseconds on a steady clock; the server's tests put their own in.
using TRigctlClock = std::function<qint64()>;
const TRigctlClock &SteadyRigctlClock();

class TRigctlSession : public QObject {
    Q_OBJECT
public:
    static constexpr qsizetype kMaxLineBytes = 1024;         // without the line break
    static constexpr qint64 kMaxBacklogBytes = 64 * 1024;    // answers not yet taken
    static constexpr qsizetype kReadBufferBytes = 16 * 1024; // the rest waits in the kernel
    static constexpr int kLinesPerTurn = 32;
    static constexpr qint64 kMaxUnfinishedMs = 10000;       // an unfinished line, or answers a closing client leaves

    // Takes the open socket over. The descriptor is watched directly: a
    // request costs one wake-up, one read and one write.
    // server: what all the server's clients share; null for a session alone.
    TRigctlSession(std::unique_ptr<TRigctlSocket> socket, TRigctlPanel &panel,
                   TRigctlServerState *server = nullptr, QObject *parent = nullptr,
                   const TRigctlClock &clock = SteadyRigctlClock());
    ~TRigctlSession() override;

    // Ends the connection at once.
    void Abort();

    // When the client's last bytes came (its connect, before any).
    qint64 LastHeard() const { return lastHeard_; }
    // The client has held an unfinished line (or left answers unread while
    // it is closed) for longer than kMaxUnfinishedMs by now.
    bool Stalled(qint64 now) const { return waitingSince_ >= 0 && now - waitingSince_ > kMaxUnfinishedMs; }

signals:
    // The connection has ended; emitted once.
    void Finished(TRigctlSession *session);

private:
    void ServeLines();
    // Another turn of ServeLines from the event loop, once.
    void QueueServe();
    // The first whole line, taken out of the input (without its LF or CR).
    std::optional<QByteArray> TakeLine();
    // Takes what fits in the input buffer; notes the end of the peer's data.
    void ReadAvailable();
    // Answers one line into the output; false when no more lines are served.
    bool ServeLine(QByteArray line);
    // No more lines are served; what is answered still goes out.
    void StopServing();
    // Notes since when an unfinished line (or a closing client's answers)
    // waits; moreLines: a whole line is still in the input.
    void NoteWaiting(bool tookLine, bool moreLines);
    // Hands the output to the kernel; false when the session has ended.
    bool SendAnswers();
    void SocketWritable();
    // Ends once every answer is sent, when no more lines are to be served.
    void FinishWhenSent();
    void End();

    std::unique_ptr<TRigctlSocket> socket_;
    TRigctlPanel &panel_;
    const TRigctlClock &clock_;
    QSocketNotifier *readable_;
    QSocketNotifier *writable_;
    TRigctlSessionState state_;
    QByteArray input_;         // received, not yet answered; released when empty
    QByteArray output_;        // answered, not yet taken by the kernel
    qint64 lastHeard_ = 0;
    qint64 waitingSince_ = -1; // -1: nothing unfinished
    bool serveQueued_ = false;
    bool serving_ = false;     // ServeLines runs
    bool closing_ = false;     // no more lines are served: quit, a line over the limit, or the peer's data ended
    bool peerEnded_ = false;
    bool ended_ = false;
};
