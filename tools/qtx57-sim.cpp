// SPDX-License-Identifier: GPL-3.0-or-later
// qtx57-sim: a receiver emulator on a pseudo-terminal (or on a given device),
// for tests, benchmarks and trying the panel without a receiver.
//
// Without --device it makes a pty, prints the slave's path on stdout (one line)
// and answers whoever opens that path. When the panel closes the slave the
// master sees a hang-up until the next open; the emulator then waits for the
// next open instead of ending, so the panel can reconnect. It keeps no slave
// descriptor of its own, so that it sees the close. A peer that ends without
// clearing its exclusive-use flag leaves the slave unopenable (EBUSY); the
// emulator then moves to a new pty, prints its path as a new line and points
// the --link symlink at it.
//
// SIGTERM, SIGINT and SIGHUP end it cleanly (the --link symlink is removed).
#include "tools/ReceiverEmulator.h"
#include "tools/TrafficLog.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/signalfd.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr int HangupRetryMs = 20;
constexpr int LockCheckSteps = 10; // while nobody has the line open, look for a stale lock every 200 ms
constexpr int WriteWaitMs = 1000;

struct Options {
    QString device;
    QString link;
    QString log;
    QByteArray frame = ReceiverEmulator::DefaultFrame;
    int handshakeAfter = 1;
};

[[noreturn]] void fail(const QString &message, int status = 1)
{
    std::fprintf(stderr, "qtx57-sim: %s\n", message.toLocal8Bit().constData());
    std::exit(status);
}

QString errnoText(const QString &what)
{
    return what + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
}

Options parseOptions(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("QTX-57A receiver emulator on a pseudo-terminal."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption device(QStringLiteral("device"),
        QStringLiteral("Serve an existing serial device instead of a new pty."), QStringLiteral("PATH"));
    const QCommandLineOption link(QStringLiteral("link"),
        QStringLiteral("Also make a symlink to the pty (removed at exit)."), QStringLiteral("PATH"));
    const QCommandLineOption frame(QStringLiteral("frame"),
        QStringLiteral("Initial tuning frame, nine digits (default 058407020)."), QStringLiteral("DIGITS"));
    const QCommandLineOption after(QStringLiteral("handshake-after"),
        QStringLiteral("Answer \"Q\" only from the Nth query on."), QStringLiteral("N"));
    const QCommandLineOption never(QStringLiteral("no-handshake"), QStringLiteral("Never answer \"Q\"."));
    const QCommandLineOption log(QStringLiteral("log"),
        QStringLiteral("Log the traffic with times to FILE."), QStringLiteral("FILE"));
    parser.addOptions({device, link, frame, after, never, log});
    if (!parser.parse(arguments))
        fail(parser.errorText(), 2);
    if (parser.isSet(QStringLiteral("help"))) {
        std::fputs(parser.helpText().toLocal8Bit().constData(), stdout);
        std::exit(0);
    }
    if (parser.isSet(QStringLiteral("version"))) {
        std::printf("qtx57-sim %s\n", QTX_VERSION);
        std::exit(0);
    }
    if (!parser.positionalArguments().isEmpty())
        fail(QStringLiteral("unexpected argument: ") + parser.positionalArguments().first(), 2);

    Options options;
    options.device = parser.value(device);
    options.link = parser.value(link);
    options.log = parser.value(log);
    if (!options.device.isEmpty() && !options.link.isEmpty())
        fail(QStringLiteral("--link makes a symlink to a new pty; it cannot go with --device"), 2);
    if (parser.isSet(frame)) {
        options.frame = parser.value(frame).toLatin1();
        if (!ReceiverEmulator::isFrame(options.frame))
            fail(QStringLiteral("--frame needs nine decimal digits, not \"%1\"").arg(parser.value(frame)), 2);
    }
    if (parser.isSet(after)) {
        bool ok = false;
        options.handshakeAfter = parser.value(after).toInt(&ok);
        if (!ok || options.handshakeAfter < 1)
            fail(QStringLiteral("--handshake-after needs a whole number of 1 or more"), 2);
    }
    if (parser.isSet(never))
        options.handshakeAfter = 0;
    return options;
}

void makeRaw(int fd)
{
    termios t{};
    if (tcgetattr(fd, &t) != 0)
        return; // not a terminal: nothing to set
    cfmakeraw(&t);
    t.c_cflag |= CLOCAL | CREAD;
    tcsetattr(fd, TCSANOW, &t);
}

// Makes the pty; returns the master and puts the slave's path in *slavePath.
int openPty(QString *slavePath)
{
    int master = -1;
    int slave = -1;
    if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0)
        fail(errnoText(QStringLiteral("cannot make a pseudo-terminal")));
    makeRaw(slave);
    *slavePath = QString::fromLocal8Bit(ttyname(slave));
    close(slave);
    fcntl(master, F_SETFD, FD_CLOEXEC);
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    return master;
}

int openDevice(const QString &path)
{
    const int fd = open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        fail(errnoText(path));
    makeRaw(fd);
    return fd;
}

// Points link at target, replacing an earlier link of ours in one step.
void makeLink(const QString &link, const QString &target)
{
    const QByteArray name = QFile::encodeName(link);
    struct stat st{};
    if (lstat(name.constData(), &st) == 0 && !S_ISLNK(st.st_mode))
        fail(link + QStringLiteral(": exists and is not a symlink; not replacing it"));
    const QByteArray temporary = name + ".new";
    unlink(temporary.constData());
    if (symlink(QFile::encodeName(target).constData(), temporary.constData()) != 0
        || rename(temporary.constData(), name.constData()) != 0)
        fail(errnoText(link));
}

void announce(const QString &path, TrafficLog &log)
{
    std::printf("%s\n", QFile::encodeName(path).constData());
    std::fflush(stdout);
    log.note("serving " + QFile::encodeName(path));
}

// True when nobody can open the slave any more: a peer set exclusive use and
// ended without clearing it (killed, say). Only a new pty helps then.
bool staleExclusive(const QString &path)
{
    const int fd = open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        close(fd);
        return false;
    }
    return errno == EBUSY;
}

void removeLink(const QString &link, const QString &target)
{
    if (link.isEmpty())
        return;
    const QByteArray name = QFile::encodeName(link);
    char buffer[4096];
    const ssize_t n = readlink(name.constData(), buffer, sizeof buffer - 1);
    if (n > 0 && QFile::decodeName(QByteArray(buffer, int(n))) == target)
        unlink(name.constData()); // only our own link
}

int blockedSignals()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGHUP);
    sigprocmask(SIG_BLOCK, &set, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    const int fd = signalfd(-1, &set, SFD_CLOEXEC | SFD_NONBLOCK);
    if (fd < 0)
        fail(errnoText(QStringLiteral("signalfd")));
    return fd;
}

bool writeAll(int fd, QByteArrayView bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, size_t(bytes.size() - done));
        if (n > 0) {
            done += n;
        } else if (n < 0 && errno == EAGAIN) {
            pollfd p{fd, POLLOUT, 0};
            if (poll(&p, 1, WriteWaitMs) <= 0)
                return false;
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            return false;
        }
    }
    return true;
}

enum class PortState { Ready, HungUp, Failed };

// Reads what is there and answers it.
PortState serve(int port, ReceiverEmulator &receiver, TrafficLog &log)
{
    char buffer[512];
    for (;;) {
        const ssize_t n = read(port, buffer, sizeof buffer);
        if (n > 0) {
            const QByteArrayView received(buffer, n);
            log.received(received);
            const QByteArray answer = receiver.feed(received);
            if (!answer.isEmpty()) {
                log.sent(answer);
                if (!writeAll(port, answer))
                    log.note("answer not written");
            }
            continue;
        }
        if (n < 0 && errno == EAGAIN)
            return PortState::Ready;
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0 || errno == EIO)
            return PortState::HungUp;
        return PortState::Failed;
    }
}

// True when a signal asked us to stop; waits at most timeoutMs (-1: no limit)
// for it or for the port.
bool waitForWork(int signalFd, int port, int timeoutMs, short *portEvents)
{
    pollfd fds[2] = {{signalFd, POLLIN, 0}, {port, POLLIN, 0}};
    const int count = port >= 0 ? 2 : 1;
    const int r = poll(fds, nfds_t(count), timeoutMs);
    *portEvents = r > 0 && count == 2 ? fds[1].revents : 0;
    if (r < 0 && errno != EINTR)
        fail(errnoText(QStringLiteral("poll")));
    return r > 0 && (fds[0].revents & POLLIN);
}

bool stillHungUp(int port)
{
    pollfd p{port, POLLIN, 0};
    return poll(&p, 1, 0) > 0 && (p.revents & POLLHUP);
}

// Busy while the master still sees no reader: nobody holds the slave, it is just locked.
bool lockedOut(int port, const QString &path)
{
    return staleExclusive(path) && stillHungUp(port);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const Options options = parseOptions(QCoreApplication::arguments());

    ReceiverEmulator receiver;
    receiver.setFrame(options.frame);
    receiver.setHandshakeAfter(options.handshakeAfter);

    TrafficLog log;
    QString error;
    if (!options.log.isEmpty() && !log.open(options.log, &error))
        fail(error);

    const int signalFd = blockedSignals();
    const bool ownPty = options.device.isEmpty();
    QString path = options.device;
    int port = ownPty ? openPty(&path) : openDevice(options.device);
    if (!options.link.isEmpty())
        makeLink(options.link, path);
    announce(path, log);

    int status = 0;
    bool hungUp = false;
    int idleSteps = 0;
    for (;;) {
        short events = 0;
        // While the pty has no reader its master reports a hang-up at once, so
        // look again in short steps instead of spinning on it.
        if (waitForWork(signalFd, hungUp ? -1 : port, hungUp ? HangupRetryMs : -1, &events))
            break;
        if (hungUp) {
            hungUp = stillHungUp(port);
            if (!hungUp) {
                log.note("peer opened the line");
            } else if (++idleSteps % LockCheckSteps == 0 && lockedOut(port, path)) {
                log.note("left locked for exclusive use: moving to a new pty");
                close(port);
                port = openPty(&path);
                if (!options.link.isEmpty())
                    makeLink(options.link, path);
                announce(path, log);
            }
            continue;
        }
        if (events & POLLNVAL) {
            status = 1;
            break;
        }
        PortState state = PortState::Ready;
        if (events & (POLLIN | POLLHUP | POLLERR))
            state = serve(port, receiver, log);
        if (state == PortState::Ready && (events & (POLLHUP | POLLERR)))
            state = PortState::HungUp;
        if (state == PortState::Failed || (state == PortState::HungUp && !ownPty)) {
            std::fprintf(stderr, "qtx57-sim: %s: the line is gone\n", QFile::encodeName(path).constData());
            status = 1;
            break;
        }
        if (state == PortState::HungUp) {
            hungUp = true;
            idleSteps = 0;
            log.note("peer closed the line");
        }
    }

    removeLink(options.link, path);
    close(port);
    return status;
}
