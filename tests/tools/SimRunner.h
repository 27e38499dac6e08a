// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs the real qtx57-sim program for a test: starts it with the given options,
// reads the pty path it prints, and ends it with SIGTERM.
//
// The program is started with fork() and execv(), not QProcess: Qt's Linux
// QProcess spawns through a raw clone(CLONE_VM | CLONE_VFORK), so the child
// runs on the parent's memory behind ThreadSanitizer's back and leaves its
// view of the parent's locks corrupted (false races on correctly locked data
// afterwards). ThreadSanitizer intercepts fork(), so the serial tests can run
// the emulator under it.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <sys/types.h>

class SimRunner {
public:
    SimRunner() = default;
    ~SimRunner();
    SimRunner(const SimRunner &) = delete;
    SimRunner &operator=(const SimRunner &) = delete;

    // The program's path, from QTX_TEST_BIN_DIR set by ctest (else the build's bin folder).
    static QString builtProgramPath();
    // The program this runner starts: the built one unless set.
    QString programPath() const { return m_program.isEmpty() ? builtProgramPath() : m_program; }
    void setProgramPath(const QString &path) { m_program = path; }

    // False, with *error set, when the program did not start or printed no path.
    // With runAs, the program runs under that user id (the test must be root).
    bool start(const QStringList &arguments, QString *error, std::optional<uid_t> runAs = std::nullopt);
    const QString &path() const { return m_path; }
    // Waits for the next path the program prints (it moves to a new pty); empty if none comes.
    QString nextPath();

    // Sends SIGTERM and waits for the exit; the exit code, or -1 when it did not end normally.
    int stop();

    // Waits for the program to end by itself; false when it did not within ten seconds.
    bool waitForExit();
    // The exit code once ended normally; -1 while running or after a signal.
    int exitCode() const;

    // What the program wrote on stderr since the previous call.
    QByteArray standardError();

private:
    bool running() const { return m_pid > 0 && !m_ended; }
    // Starts the program; 0, or the errno of the step that failed.
    int spawn(const QStringList &arguments, std::optional<uid_t> runAs);
    QString readPathLine();
    // Moves what the program has written into the buffers, waiting at most
    // timeoutMs for something to happen; false once both pipes are at their end.
    bool pump(int timeoutMs);
    // Waits at most timeoutMs for the program to end and collects its status.
    bool waitForEnd(int timeoutMs);
    void closePipes();

    QString m_program;
    pid_t m_pid = -1;
    int m_pidFd = -1;
    int m_out = -1;
    int m_err = -1;
    bool m_ended = false;
    int m_status = 0;
    QByteArray m_outBuffer;
    QByteArray m_errBuffer;
    QString m_path;
};

// A client end of a serial line for tests: a raw, non-blocking descriptor.
class LineClient {
public:
    LineClient() = default;
    ~LineClient() { close(); }
    LineClient(const LineClient &) = delete;
    LineClient &operator=(const LineClient &) = delete;

    bool open(const QString &path);
    void close();
    bool isOpen() const { return m_fd >= 0; }

    bool send(QByteArrayView bytes);
    // Reads until count bytes have come or about five seconds have passed.
    QByteArray receive(qsizetype count);

private:
    int m_fd = -1;
};
