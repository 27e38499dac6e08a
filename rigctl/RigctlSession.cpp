// SPDX-License-Identifier: GPL-3.0-or-later
#include "rigctl/RigctlSession.h"

#include <QScopedValueRollback>
#include <QSocketNotifier>
#include <array>
#include <chrono>

namespace {

// Printable ASCII, tab and CR: what a command is written in.
bool IsCommandByte(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return (u >= 0x20 && u < 0x7f) || c == '\t' || c == '\r';
}

// Where the first line ends: at LF or at CR, as rigctld reads.
qsizetype LineEnd(const QByteArray &input)
{
    for (qsizetype i = 0; i < input.size(); ++i) {
        if (input[i] == '\n' || input[i] == '\r')
            return i;
    }
    return -1;
}

} // namespace

const TRigctlClock &SteadyRigctlClock()
{
    static const TRigctlClock clock = [] {
        using namespace std::chrono;
        return qint64(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    };
    return clock;
}

TRigctlSession::TRigctlSession(std::unique_ptr<TRigctlSocket> socket, TRigctlPanel &panel,
                               TRigctlServerState *server, QObject *parent, const TRigctlClock &clock)
    : QObject(parent),
      socket_(std::move(socket)),
      panel_(panel),
      clock_(clock),
      readable_(new QSocketNotifier(socket_->Descriptor(), QSocketNotifier::Read, this)),
      writable_(new QSocketNotifier(socket_->Descriptor(), QSocketNotifier::Write, this)),
      lastHeard_(clock_())
{
    state_.Server = server;
    writable_->setEnabled(false);
    connect(readable_, &QSocketNotifier::activated, this, &TRigctlSession::ServeLines);
    connect(writable_, &QSocketNotifier::activated, this, &TRigctlSession::SocketWritable);
}

TRigctlSession::~TRigctlSession()
{
    readable_->setEnabled(false);
    writable_->setEnabled(false);
}

void TRigctlSession::Abort()
{
    End();
}

// Each line leaves the input before it is answered, and a call from inside
// an answer only asks for another turn: no line is ever answered twice.
void TRigctlSession::ServeLines()
{
    serveQueued_ = false;
    if (ended_ || closing_)
        return;
    if (serving_)
        return QueueServe();
    const QScopedValueRollback serving(serving_, true);
    ReadAvailable();

    bool tookLine = false;
    for (int n = 0; n < kLinesPerTurn && !closing_; ++n) {
        std::optional<QByteArray> line = TakeLine();
        if (!line)
            break;
        tookLine = true;
        if (!ServeLine(std::move(*line)) || ended_)
            break;
    }
    if (ended_)
        return;
    const bool moreLines = !closing_ && LineEnd(input_) >= 0;
    if (!closing_ && !moreLines && input_.size() > kMaxLineBytes + 1)
        StopServing(); // a line over the limit
    if (!SendAnswers())
        return;
    NoteWaiting(tookLine, moreLines);
    if (moreLines)
        return QueueServe();
    if (input_.capacity() > 2 * kMaxLineBytes)
        input_.squeeze(); // an unfinished line after a burst keeps no more than itself
    if (peerEnded_)
        closing_ = true;
    if (closing_)
        FinishWhenSent();
}

void TRigctlSession::QueueServe()
{
    if (serveQueued_)
        return;
    serveQueued_ = true;
    QMetaObject::invokeMethod(this, &TRigctlSession::ServeLines, Qt::QueuedConnection);
}

std::optional<QByteArray> TRigctlSession::TakeLine()
{
    const qsizetype eol = LineEnd(input_);
    if (eol < 0)
        return std::nullopt;
    QByteArray line = input_.first(eol);
    if (eol + 1 == input_.size())
        input_ = QByteArray(); // nothing waits: no buffer is kept
    else
        input_.remove(0, eol + 1);
    return line;
}

void TRigctlSession::ReadAvailable()
{
    const qsizetype room = kReadBufferBytes - input_.size();
    if (room <= 0 || peerEnded_)
        return; // the rest waits in the kernel
    // Read through one buffer for all sessions; each keeps only what waits.
    static thread_local std::array<char, kReadBufferBytes> chunk;
    const qint64 got = socket_->Read(chunk.data(), room);
    if (got > 0) {
        input_.append(chunk.data(), qsizetype(got));
        lastHeard_ = clock_();
    } else if (got == TRigctlSocket::kEnded) {
        peerEnded_ = true;
    }
}

bool TRigctlSession::ServeLine(QByteArray line)
{
    if (line.size() > kMaxLineBytes) {
        StopServing();
        return false;
    }
    // The bytes no command is written in are dropped, in the line's own buffer.
    line.removeIf([](char c) { return !IsCommandByte(c); });
    output_ += AnswerRigctlLine(line, panel_, state_);
    if (state_.Quit)
        closing_ = true; // the answer goes out, then the connection ends
    return true;
}

void TRigctlSession::StopServing()
{
    closing_ = true;
    input_ = QByteArray();
}

void TRigctlSession::NoteWaiting(bool tookLine, bool moreLines)
{
    const bool waiting = closing_ ? !output_.isEmpty() : !input_.isEmpty() && !moreLines;
    if (!waiting)
        waitingSince_ = -1;
    else if (waitingSince_ < 0 || (tookLine && !closing_))
        waitingSince_ = clock_(); // the unfinished line began with this read
}

bool TRigctlSession::SendAnswers()
{
    while (!output_.isEmpty()) {
        const qint64 sent = socket_->Write(output_.constData(), output_.size());
        if (sent == TRigctlSocket::kEnded) {
            Abort();
            return false;
        }
        if (sent == TRigctlSocket::kWouldBlock)
            break;
        if (sent == output_.size())
            output_.clear();
        else
            output_.remove(0, qsizetype(sent));
    }
    if (output_.size() > kMaxBacklogBytes) {
        Abort();
        return false;
    }
    writable_->setEnabled(!output_.isEmpty());
    return true;
}

void TRigctlSession::SocketWritable()
{
    if (ended_ || !SendAnswers())
        return;
    if (closing_)
        FinishWhenSent();
}

void TRigctlSession::FinishWhenSent()
{
    readable_->setEnabled(false);
    if (output_.isEmpty())
        End();
}

void TRigctlSession::End()
{
    if (ended_)
        return;
    ended_ = true;
    readable_->setEnabled(false);
    writable_->setEnabled(false);
    socket_->Close();
    emit Finished(this);
}
