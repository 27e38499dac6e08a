#pragma once
// The receiver for end-to-end tests: the emulator serving the master side of
// a new pty, whose slave path the panel opens as its port.
#include "tools/ReceiverEmulator.h"
#include <QByteArray>
#include <QSocketNotifier>
#include <QString>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <memory>
#include <pty.h>
#include <unistd.h>

class PtyReceiver {
public:
    PtyReceiver()
    {
        char name[128] = {};
        if (::openpty(&m_master, &m_slave, name, nullptr, nullptr) != 0)
            ADD_FAILURE() << "openpty: " << std::strerror(errno);
        m_path = QString::fromLocal8Bit(name);
        ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
        m_notifier = std::make_unique<QSocketNotifier>(m_master, QSocketNotifier::Read);
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] { Serve(); });
    }
    ~PtyReceiver() { HangUp(); }

    const QString &Path() const { return m_path; }
    ReceiverEmulator emulator;
    QByteArray received; // every byte the panel sent

    // The device goes away, as a pulled USB adapter does.
    void HangUp()
    {
        m_notifier.reset();
        for (int *fd : {&m_master, &m_slave}) {
            if (*fd >= 0)
                ::close(*fd);
            *fd = -1;
        }
    }

private:
    void Serve()
    {
        char buffer[256];
        const ssize_t count = ::read(m_master, buffer, sizeof buffer);
        if (count <= 0)
            return;
        received.append(buffer, count);
        const QByteArray answer = emulator.feed(QByteArrayView(buffer, count));
        if (!answer.isEmpty())
            [[maybe_unused]] ssize_t written = ::write(m_master, answer.constData(), size_t(answer.size()));
    }

    int m_master = -1;
    int m_slave = -1; // held open so the master never reads EIO before the panel opens
    QString m_path;
    std::unique_ptr<QSocketNotifier> m_notifier;
};
