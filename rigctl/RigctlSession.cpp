#include "rigctl/RigctlSession.h"

#include <QScopedValueRollback>
#include <QSocketNotifier>
#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

// Printable ASCII, tab and CR: what a command is written in.
bool IsCommandByte(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return (u >= 0x20 && u < 0x7f) || c == '\t' || c == '\r';
}

// The line without the bytes no command is written in.
QByteArray CommandText(QByteArrayView line)
{
    QByteArray text;
    text.reserve(line.size());
    std::copy_if(line.begin(), line.end(), std::back_inserter(text), IsCommandByte);
    return text;
}

} // namespace

TRigctlSession::TRigctlSession(std::unique_ptr<TRigctlSocket> socket, TRigctlPanel &panel,
                               TRigctlServerState *server, QObject *parent)
    : QObject(parent),
      socket_(std::move(socket)),
      panel_(panel),
      readable_(new QSocketNotifier(socket_->Descriptor(), QSocketNotifier::Read, this)),
      writable_(new QSocketNotifier(socket_->Descriptor(), QSocketNotifier::Write, this)),
      input_(size_t(kReadBufferBytes))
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

    for (int n = 0; n < kLinesPerTurn && !closing_; ++n) {
        const std::optional<QByteArray> line = TakeLine();
        if (!line)
            break;
        if (!ServeLine(*line) || ended_)
            return;
    }
    const bool moreLines = QByteArrayView(input_.data(), inputSize_).contains('\n');
    if (!closing_ && !moreLines && inputSize_ > kMaxLineBytes + 1)
        return Abort(); // a line over the limit
    if (!SendAnswers())
        return;
    if (moreLines && !closing_)
        return QueueServe();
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
    const QByteArrayView input(input_.data(), inputSize_);
    const qsizetype eol = input.indexOf('\n');
    if (eol < 0)
        return std::nullopt;
    QByteArray line = input.first(eol).toByteArray();
    inputSize_ -= eol + 1;
    std::memmove(input_.data(), input_.data() + eol + 1, size_t(inputSize_));
    return line;
}

void TRigctlSession::ReadAvailable()
{
    const qsizetype room = kReadBufferBytes - inputSize_;
    if (room <= 0 || peerEnded_)
        return; // the rest waits in the kernel
    const qint64 got = socket_->Read(input_.data() + inputSize_, room);
    if (got > 0)
        inputSize_ += qsizetype(got);
    else if (got == TRigctlSocket::kEnded)
        peerEnded_ = true;
}

bool TRigctlSession::ServeLine(QByteArrayView line)
{
    if (line.endsWith('\r'))
        line.chop(1);
    if (line.size() > kMaxLineBytes) {
        Abort();
        return false;
    }
    output_ += AnswerRigctlLine(CommandText(line), panel_, state_);
    if (state_.Quit)
        closing_ = true; // the answer goes out, then the connection ends
    return true;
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
