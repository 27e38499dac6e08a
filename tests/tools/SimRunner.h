#pragma once
// Runs the real qtx57-sim program for a test: starts it with the given options,
// reads the pty path it prints, and ends it with SIGTERM.
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <optional>
#include <sys/types.h>

class SimRunner {
public:
    ~SimRunner();

    // The program's path, from QTX_TEST_BIN_DIR set by ctest (else the build's bin folder).
    static QString programPath();

    // False, with *error set, when the program did not start or printed no path.
    // With runAs, the program runs under that user id (the test must be root).
    bool start(const QStringList &arguments, QString *error, std::optional<uid_t> runAs = std::nullopt);
    const QString &path() const { return m_path; }
    // Waits for the next path the program prints (it moves to a new pty); empty if none comes.
    QString nextPath();

    // Sends SIGTERM and waits for the exit; the exit code, or -1 when it did not end normally.
    int stop();

    // Waits for the program to end by itself; false when it did not within ten seconds.
    bool waitForExit() { return m_process.waitForFinished(10000); }
    int exitCode() const { return m_process.exitCode(); }

    QByteArray standardError() { return m_process.readAllStandardError(); }

private:
    QString readPathLine();

    QProcess m_process;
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
