// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up benchmark. Runs, alternating, in several rounds:
//   - the baseline: startup_bare, a bare Qt window program;
//   - the same window showing a line of Japanese text (startup_bare --text),
//     which pays the font set-up any window with text pays;
//   - the panel with no files (only a serial settings file naming a pty);
//   - the panel with 100 000 memory channels, 10 000 scan ranges and 10 000
//     memory-scan entries.
// Each program runs as a copy in a folder of its own (the panel's program
// folder is the folder of its executable), on a private Xvfb (unix socket
// only) and a private session bus, as on a desktop (without one every start
// of a Qt program would try to launch a bus of its own). The order of the
// programs changes from round to round (each round starts one further on,
// and every other round runs backwards), so no program always follows the
// same one into warm or cold caches. It measures:
//   mapped - from spawning the process to the X server's MapNotify of its
//            window, seen through SubstructureNotify on the root window;
//   shown  - from spawning the process to its first paint: the root is black
//            and a pixel of the new window is read until it is not;
//   close  - from a close request to the window's unmapping (UnmapNotify on
//            the root) and to the process's exit; the request is either
//            SIGTERM (the baseline dies by the default action; the panel
//            closes normally and saves its files) or a window manager's
//            close: WM_DELETE_WINDOW sent to the window, as a window manager
//            does for the title bar's close button (Xvfb runs none);
//   memory - VmRSS from /proc/<pid>/status once the window is up and, for
//            the panel, the connect sequence has sent its first byte.
// It prints medians and their ratios to the baseline. Nothing is asserted;
// the goals are printed as met or not: the empty panel shown within 1.5x of
// the bare window and 1.2x of the bare window with text, its memory within
// 1.4x, the large lists shown within 1.2x of the empty panel, and the window
// unmapped within 50 ms of a close request.
// Other builds of the panel named on the command line (an older build, say)
// run in the same rounds, each with no files and with the large lists.
//
// Usage: startup_bench [rounds] [other qtx57_controller ...]   (default 7 rounds)
#include "tests/support/PtyPair.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

[[noreturn]] void Fail(const std::string &what)
{
    std::fprintf(stderr, "startup_bench: %s\n", what.c_str());
    std::exit(1);
}

pid_t Spawn(const std::string &program, const std::vector<std::string> &args,
            const std::vector<std::string> &extraEnv, bool quiet)
{
    std::vector<std::string> env;
    for (char **e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind("DISPLAY=", 0) != 0 && entry.rfind("QT_QPA_PLATFORM=", 0) != 0
            && entry.rfind("DBUS_SESSION_BUS_ADDRESS=", 0) != 0)
            env.push_back(entry);
    }
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    std::vector<char *> envp, argv;
    for (std::string &e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> argStore{program};
    argStore.insert(argStore.end(), args.begin(), args.end());
    for (std::string &a : argStore)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (quiet) {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    }
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        Fail("cannot start " + program + ": " + std::strerror(rc));
    return pid;
}

// A private X server on a free display number, reachable by unix socket only.
class XServer {
public:
    XServer()
    {
        for (int n = 90; n < 200; ++n) {
            if (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n))
                || QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
                continue;
            m_display = ":" + std::to_string(n);
            break;
        }
        if (m_display.empty())
            Fail("no free X display number");
        // -noreset: the server would reset when the probe below leaves it,
        // and a connection made meanwhile fails.
        m_pid = Spawn("/usr/bin/Xvfb", {m_display, "-screen", "0", "1280x1024x24", "-br", "-noreset", "-nolisten", "tcp"},
                      {}, true);
        for (int i = 0; i < 500; ++i) {
            xcb_connection_t *c = xcb_connect(m_display.c_str(), nullptr);
            const bool up = !xcb_connection_has_error(c);
            xcb_disconnect(c);
            if (up)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        Fail("Xvfb did not come up on " + m_display);
    }
    ~XServer()
    {
        ::kill(m_pid, SIGTERM);
        ::waitpid(m_pid, nullptr, 0);
    }
    const std::string &Display() const { return m_display; }

private:
    std::string m_display;
    pid_t m_pid = -1;
};

// Watches the root window for the mapping of a new top-level window.
class MapWatcher {
public:
    explicit MapWatcher(const std::string &display)
    {
        m_connection = xcb_connect(display.c_str(), nullptr);
        if (xcb_connection_has_error(m_connection))
            Fail("cannot connect to " + display);
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(m_connection);
    }
    ~MapWatcher() { xcb_disconnect(m_connection); }

    void Drain()
    {
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection))
            std::free(event);
    }

    // The window that was mapped, or 0 when none was within the bound.
    xcb_window_t WaitForMap(int boundMs)
    {
        const auto start = Clock::now();
        for (;;) {
            while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
                xcb_window_t window = 0;
                if ((event->response_type & ~0x80) == XCB_MAP_NOTIFY)
                    window = reinterpret_cast<xcb_map_notify_event_t *>(event)->window;
                std::free(event);
                if (window)
                    return window;
            }
            const int left = boundMs - int(MsSince(start));
            if (left <= 0)
                return 0;
            pollfd pfd{xcb_get_file_descriptor(m_connection), POLLIN, 0};
            ::poll(&pfd, 1, left);
        }
    }

    // True once the window is unmapped (or destroyed) within the bound.
    bool WaitForUnmap(xcb_window_t window, int boundMs)
    {
        const auto start = Clock::now();
        for (;;) {
            while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
                const uint8_t type = event->response_type & ~0x80;
                bool gone = false;
                if (type == XCB_UNMAP_NOTIFY)
                    gone = reinterpret_cast<xcb_unmap_notify_event_t *>(event)->window == window;
                else if (type == XCB_DESTROY_NOTIFY)
                    gone = reinterpret_cast<xcb_destroy_notify_event_t *>(event)->window == window;
                std::free(event);
                if (gone)
                    return true;
            }
            const int left = boundMs - int(MsSince(start));
            if (left <= 0)
                return false;
            pollfd pfd{xcb_get_file_descriptor(m_connection), POLLIN, 0};
            ::poll(&pfd, 1, left);
        }
    }

    // What a window manager sends when the user closes the window:
    // WM_PROTOCOLS with WM_DELETE_WINDOW (the program must have asked for it).
    void RequestClose(xcb_window_t window)
    {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = Atom("WM_PROTOCOLS");
        message.data.data32[0] = Atom("WM_DELETE_WINDOW");
        message.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(m_connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&message));
        xcb_flush(m_connection);
    }

    // Waits until the pixel at (x, y) of the window is no longer black: the
    // root is black (-br) and a new window shows it until its first paint.
    bool WaitForPaint(xcb_window_t window, int x, int y, int boundMs)
    {
        const auto start = Clock::now();
        while (MsSince(start) < boundMs) {
            xcb_get_image_reply_t *reply = xcb_get_image_reply(
                m_connection, xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, int16_t(x),
                                            int16_t(y), 1, 1, 0x00FFFFFFu),
                nullptr);
            bool painted = false;
            if (reply) {
                const uint8_t *data = xcb_get_image_data(reply);
                const int length = xcb_get_image_data_length(reply);
                for (int i = 0; i < std::min(length, 3); ++i)
                    painted = painted || data[i] != 0;
                std::free(reply);
            }
            if (painted)
                return true;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return false;
    }

private:
    xcb_atom_t Atom(const char *name)
    {
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, uint16_t(std::strlen(name)), name), nullptr);
        if (!reply)
            Fail(std::string("no atom ") + name);
        const xcb_atom_t atom = reply->atom;
        std::free(reply);
        return atom;
    }

    xcb_connection_t *m_connection = nullptr;
};

// A pty whose slave the panel opens as its port; nothing answers on it.
struct Pty {
    qtxtest::PtyPair pair{qtxtest::PtyPair::SlaveEnd::Hold};
    Pty()
    {
        if (!pair.IsOpen())
            Fail(pair.Error().toStdString());
    }
    void Flush() { ::tcflush(pair.Master(), TCIOFLUSH); }
    bool WaitForByte(int boundMs)
    {
        pollfd pfd{pair.Master(), POLLIN, 0};
        return ::poll(&pfd, 1, boundMs) > 0;
    }
};

void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        Fail("cannot write " + path.toStdString());
}

QByteArray GeneratedLines(int count, const char *format)
{
    QByteArray text;
    text.reserve(qsizetype(count) * 32);
    char line[64];
    for (int i = 0; i < count; ++i) {
        const int n = std::snprintf(line, sizeof line, format, i, 1'000'000 + i * 10, i % 5, i % 6, i % 100);
        text.append(line, n);
        text.append("\r\n");
    }
    return text;
}

struct Kind {
    std::string label;
    QString folder;
    QString program;
    bool panel = false;
    bool keepFiles = false;
    Pty *pty = nullptr;
    std::vector<std::string> args;
};

enum class CloseBy { Signal, WindowManager };

struct Sample {
    double mappedMs = 0;
    double shownMs = 0;
    double unmappedMs = 0; // from the close request
    double exitMs = 0;     // from the close request
    double rssMb = 0;
};

double ResidentMb(pid_t pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

void PrepareFolder(const Kind &kind)
{
    if (kind.keepFiles || !kind.panel)
        return;
    // "No files": only the executable and the serial settings remain.
    QDir dir(kind.folder);
    for (const char *name : {"QTX57_controller.ini", "MemList.def", "ScanList.def", "MScanList.def",
                                "MGroupList.def", "Serial1.INI"})
        dir.remove(QString::fromLatin1(name));
}

Sample RunOnce(const Kind &kind, CloseBy how, const XServer &x, MapWatcher &watcher, const std::string &bus)
{
    PrepareFolder(kind);
    if (kind.pty)
        kind.pty->Flush();
    watcher.Drain();
    Sample sample;
    const auto start = Clock::now();
    const pid_t pid = Spawn(kind.program.toStdString(), kind.args,
                            {"DISPLAY=" + x.Display(), "QT_QPA_PLATFORM=xcb", "DBUS_SESSION_BUS_ADDRESS=" + bus}, true);
    const xcb_window_t window = watcher.WaitForMap(30000);
    if (!window)
        Fail(kind.label + ": no window was mapped");
    sample.mappedMs = MsSince(start);
    if (!watcher.WaitForPaint(window, 5, 5, 30000))
        Fail(kind.label + ": the window was never painted");
    sample.shownMs = MsSince(start);

    // Let the program settle: the panel has connected once its first byte arrives.
    if (kind.pty && !kind.pty->WaitForByte(10000))
        std::fprintf(stderr, "startup_bench: %s sent nothing on its port\n", kind.label.c_str());
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    sample.rssMb = ResidentMb(pid);

    watcher.Drain();
    const auto closeStart = Clock::now();
    if (how == CloseBy::Signal)
        ::kill(pid, SIGTERM);
    else
        watcher.RequestClose(window);
    if (watcher.WaitForUnmap(window, 30000))
        sample.unmappedMs = MsSince(closeStart);
    else
        std::fprintf(stderr, "startup_bench: %s kept its window for 30 s\n", kind.label.c_str());
    int status = 0;
    ::waitpid(pid, &status, 0);
    sample.exitMs = MsSince(closeStart);
    if (sample.unmappedMs == 0)
        sample.unmappedMs = sample.exitMs;
    const bool killedBySignal = WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM;
    const bool expected = (WIFEXITED(status) && WEXITSTATUS(status) == 0) || (!kind.panel && killedBySignal);
    if (!expected)
        std::fprintf(stderr, "startup_bench: %s did not exit with status 0\n", kind.label.c_str());
    return sample;
}

// A private session bus for the run; its address goes to every program.
class SessionBus {
public:
    SessionBus()
    {
        int out[2];
        if (::pipe(out) != 0)
            Fail("no pipe for dbus-daemon");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::string program = "/usr/bin/dbus-daemon";
        std::vector<std::string> args{program, "--session", "--nofork", "--print-address=1"};
        std::vector<char *> argv;
        for (std::string &a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        const int rc = posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        if (rc != 0)
            Fail(std::string("cannot start dbus-daemon: ") + std::strerror(rc));
        char buffer[512];
        std::string line;
        ssize_t n;
        while (line.find('\n') == std::string::npos && (n = ::read(out[0], buffer, sizeof buffer)) > 0)
            line.append(buffer, size_t(n));
        ::close(out[0]);
        m_address = line.substr(0, line.find('\n'));
        if (m_address.empty())
            Fail("dbus-daemon gave no address");
    }
    ~SessionBus()
    {
        ::kill(m_pid, SIGTERM);
        ::waitpid(m_pid, nullptr, 0);
    }
    const std::string &Address() const { return m_address; }

private:
    pid_t m_pid = -1;
    std::string m_address;
};

// The order of the programs in a round.
std::vector<size_t> RoundOrder(size_t count, int round)
{
    std::vector<size_t> order;
    for (size_t i = 0; i < count; ++i)
        order.push_back((i + size_t(round)) % count);
    if (round % 2)
        std::reverse(order.begin(), order.end());
    return order;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The large lists: 100 000 memories, 10 000 scan ranges, 10 000 memory-scan
// entries in 100 groups, with a selection in each list.
void WriteLargeLists(const QString &folder)
{
    WriteFile(folder + "/MemList.def", GeneratedLines(100'000, "M%06d=%08d%d%d"));
    WriteFile(folder + "/ScanList.def", GeneratedLines(10'000, "S%05d=%08d%d%d00001000"));
    WriteFile(folder + "/MScanList.def", GeneratedLines(10'000, "E%05d=%08d%d%d%03d1"));
    WriteFile(folder + "/MGroupList.def", GeneratedLines(100, "%03d:G%d"));
    WriteFile(folder + "/QTX57_controller.ini", "[QTX57]\r\nMEMORY=M099999\r\nSCAN=S09999\r\nMSCAN=099:G1000990\r\n");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    const QString binDir = QCoreApplication::applicationDirPath();

    QTemporaryDir temp;
    if (!temp.isValid())
        Fail("no temporary folder");
    std::vector<std::unique_ptr<Pty>> ptys;
    // A copy of the program in a folder of its own; a panel gets a pty and a
    // serial settings file naming it.
    const auto makeKind = [&](const std::string &label, const QString &name, const QString &source,
                              bool panel, bool large) {
        const QString folder = temp.filePath(name);
        QDir().mkpath(folder);
        const QString copy = folder + QLatin1Char('/') + QFileInfo(source).fileName();
        if (!QFile::copy(source, copy))
            Fail("cannot copy " + source.toStdString());
        Kind kind{label, folder, copy, panel, large, nullptr, {}};
        if (panel) {
            ptys.push_back(std::make_unique<Pty>());
            kind.pty = ptys.back().get();
            WriteFile(folder + "/Serial0.INI", "[SerialPort]\r\nPort=" + QFile::encodeName(kind.pty->pair.Path())
                                                   + "\r\nBaudRate=9600\r\nByteSize=8\r\nParityBit=NONE\r\n"
                                                     "StopBit=1\r\nFlowControl=NONE\r\n");
        }
        if (large)
            WriteLargeLists(folder);
        return kind;
    };

    std::vector<Kind> kinds;
    kinds.push_back(makeKind("bare Qt window", "bare", binDir + "/startup_bare", false, false));
    kinds.push_back(makeKind("bare window with text", "text", binDir + "/startup_bare", false, false));
    kinds.back().args = {"--text"};
    const QString panel = binDir + "/qtx57_controller";
    kinds.push_back(makeKind("panel, no files", "empty", panel, true, false));
    kinds.push_back(makeKind("panel, large lists", "large", panel, true, true));
    std::vector<std::string> others;
    for (int i = 2; i < argc; ++i) {
        const std::string n = std::to_string(i - 1);
        others.push_back("other " + n + ": " + argv[i]);
        const QString source = QString::fromLocal8Bit(argv[i]);
        kinds.push_back(makeKind("other " + n + ", no files", "empty" + QString::fromStdString(n), source, true, false));
        kinds.push_back(makeKind("other " + n + ", large lists", "large" + QString::fromStdString(n), source, true, true));
    }

    XServer x;
    const SessionBus bus;
    MapWatcher watcher(x.Display());
    constexpr CloseBy kCloses[] = {CloseBy::Signal, CloseBy::WindowManager};
    std::vector<std::vector<Sample>> samples(kinds.size());
    RunOnce(kinds[0], CloseBy::Signal, x, watcher, bus.Address()); // warm the caches once, unmeasured
    for (int round = 0; round < rounds; ++round) {
        for (CloseBy how : kCloses) {
            for (size_t k : RoundOrder(kinds.size(), round)) {
                Sample one = RunOnce(kinds[k], how, x, watcher, bus.Address());
                samples[k].push_back(one);
            }
        }
    }

    // Start-up figures over every run; close figures per way of closing
    // (runs alternate: SIGTERM, then the window manager's close).
    struct Result {
        double mapped, shown, rss;
        double unmapped[2], exit[2];
    };
    std::vector<Result> results;
    for (const std::vector<Sample> &s : samples) {
        std::vector<double> mapped, shown, rss, unmapped[2], exit[2];
        for (size_t i = 0; i < s.size(); ++i) {
            const Sample &one = s[i];
            mapped.push_back(one.mappedMs);
            shown.push_back(one.shownMs);
            rss.push_back(one.rssMb);
            unmapped[i % 2].push_back(one.unmappedMs);
            exit[i % 2].push_back(one.exitMs);
        }
        results.push_back({Median(mapped), Median(shown), Median(rss),
                           {Median(unmapped[0]), Median(unmapped[1])}, {Median(exit[0]), Median(exit[1])}});
    }

    const Result &base = results[0];
    std::printf("startup benchmark: %d rounds, each program closed once by SIGTERM and once by "
                "WM_DELETE_WINDOW a round, medians, Xvfb %s\n",
                rounds, x.Display().c_str());
    for (const std::string &other : others)
        std::printf("%s\n", other.c_str());
    std::printf("%-24s %10s %7s %10s %7s %9s %7s\n", "", "mapped ms", "ratio", "shown ms", "ratio", "RSS MB",
                "ratio");
    for (size_t k = 0; k < kinds.size(); ++k) {
        const Result &r = results[k];
        std::printf("%-24s %10.1f %6.2fx %10.1f %6.2fx %9.1f %6.2fx\n", kinds[k].label.c_str(), r.mapped,
                    r.mapped / base.mapped, r.shown, r.shown / base.shown, r.rss, r.rss / base.rss);
    }
    std::printf("\nclose, from the request (the bare window dies by SIGTERM's default action; it closes\n"
                "normally on WM_DELETE_WINDOW):\n");
    std::printf("%-24s %12s %8s %10s %8s %12s %8s %10s %8s\n", "", "TERM unmap", "ratio", "TERM exit", "ratio",
                "WM unmap", "ratio", "WM exit", "ratio");
    for (size_t k = 0; k < kinds.size(); ++k) {
        const Result &r = results[k];
        std::printf("%-24s %9.1f ms %7.2fx %7.1f ms %7.2fx %9.1f ms %7.2fx %7.1f ms %7.2fx\n", kinds[k].label.c_str(),
                    r.unmapped[0], r.unmapped[0] / base.unmapped[0], r.exit[0], r.exit[0] / base.exit[0],
                    r.unmapped[1], r.unmapped[1] / base.unmapped[1], r.exit[1], r.exit[1] / base.exit[1]);
    }
    const Result &text = results[1];
    const Result &empty = results[2];
    const Result &large = results[3];
    std::printf("\nlarge lists over the empty panel: shown %+.1f ms, exit after SIGTERM (saving the lists) "
                "%+.1f ms, after the WM close %+.1f ms, memory %+.1f MB\n",
                large.shown - empty.shown, large.exit[0] - empty.exit[0], large.exit[1] - empty.exit[1],
                large.rss - empty.rss);
    const auto met = [](bool yes) { return yes ? "met" : "NOT met"; };
    std::printf("goals: empty panel shown within 1.5x of the bare window: %s (%.2fx), within 1.2x of the bare "
                "window with text: %s (%.2fx); memory within 1.4x: %s (%.2fx); large lists shown within 1.2x "
                "of the empty panel: %s (%.2fx)\n",
                met(empty.shown <= 1.5 * base.shown), empty.shown / base.shown,
                met(empty.shown <= 1.2 * text.shown), empty.shown / text.shown, met(empty.rss <= 1.4 * base.rss),
                empty.rss / base.rss, met(large.shown <= 1.2 * empty.shown), large.shown / empty.shown);
    std::printf("the empty panel against the bare window with text: shown %.2fx, of which the font set-up "
                "(text over bare) %+.1f ms\n",
                empty.shown / text.shown, text.shown - base.shown);
    for (size_t k = 2; k < kinds.size(); ++k) {
        const Result &r = results[k];
        std::printf("goal: %s unmapped within 50 ms of the close request: SIGTERM %s (%.1f ms), "
                    "WM close %s (%.1f ms)\n",
                    kinds[k].label.c_str(), met(r.unmapped[0] <= 50), r.unmapped[0], met(r.unmapped[1] <= 50),
                    r.unmapped[1]);
    }
    return 0;
}
