#pragma once
// One rigctld client: reads its lines, answers each in order (bytes outside
// printable ASCII, tab and CR dropped from them), and closes a client that
// sends a line over 1 KiB or lets its unread answers pile up. A client never holds the event loop for long: a
// burst is answered a few lines per turn.
#include "rigctl/RigctlExecute.h"
#include "rigctl/RigctlSocket.h"

#include <QByteArray>
#include <QObject>
#include <memory>
#include <optional>
#include <vector>

class QSocketNotifier;
class TRigctlPanel;

class TRigctlSession : public QObject {
    Q_OBJECT
public:
    static constexpr qsizetype kMaxLineBytes = 1024;         // without the line break
    static constexpr qint64 kMaxBacklogBytes = 64 * 1024;    // answers not yet taken
    static constexpr qsizetype kReadBufferBytes = 16 * 1024; // the rest waits in the kernel
    static constexpr int kLinesPerTurn = 32;

    // Takes the open socket over. The descriptor is watched directly: a
    // request costs one wake-up, one read and one write.
    // server: what all the server's clients share; null for a session alone.
    TRigctlSession(std::unique_ptr<TRigctlSocket> socket, TRigctlPanel &panel,
                   TRigctlServerState *server = nullptr, QObject *parent = nullptr);
    ~TRigctlSession() override;

    // Ends the connection at once.
    void Abort();

signals:
    // The connection has ended; emitted once.
    void Finished(TRigctlSession *session);

private:
    void ServeLines();
    // Another turn of ServeLines from the event loop, once.
    void QueueServe();
    // The first whole line, taken out of the input (without its LF).
    std::optional<QByteArray> TakeLine();
    // Takes what fits in the input buffer; notes the end of the peer's data.
    void ReadAvailable();
    // Answers one line into the output; false when the session must end.
    bool ServeLine(QByteArrayView line);
    // Hands the output to the kernel; false when the session has ended.
    bool SendAnswers();
    void SocketWritable();
    // Ends once every answer is sent, when no more lines are to be served.
    void FinishWhenSent();
    void End();

    std::unique_ptr<TRigctlSocket> socket_;
    TRigctlPanel &panel_;
    QSocketNotifier *readable_;
    QSocketNotifier *writable_;
    TRigctlSessionState state_;
    std::vector<char> input_;  // received, not yet answered: the first inputSize_ bytes
    qsizetype inputSize_ = 0;
    QByteArray output_;        // answered, not yet taken by the kernel
    bool serveQueued_ = false;
    bool serving_ = false;     // ServeLines runs
    bool closing_ = false;     // no more lines are served: quit, or the peer's data ended
    bool peerEnded_ = false;
    bool ended_ = false;
};
