// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The receiver for end-to-end tests: the emulator serving the master side of
// a new pty, whose slave path the panel opens as its port.
#include "tests/support/PtyPair.h"
#include "tools/ReceiverEmulator.h"
#include <QByteArray>
#include <QSocketNotifier>
#include <QString>
#include <gtest/gtest.h>
#include <memory>

class PtyReceiver {
public:
    PtyReceiver()
    {
        if (!m_pty.IsOpen()) {
            ADD_FAILURE() << m_pty.Error().toStdString();
            return;
        }
        m_notifier = std::make_unique<QSocketNotifier>(m_pty.Master(), QSocketNotifier::Read);
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] { Serve(); });
    }
    ~PtyReceiver() { HangUp(); }

    const QString &Path() const { return m_pty.Path(); }
    ReceiverEmulator emulator;
    QByteArray received; // every byte the panel sent
    bool silent = false; // takes what comes and answers nothing, as a receiver switched off

    // Bytes from the receiver as they stand, in one write (so in one read of
    // the panel's, as when answers pile up behind a stalled line).
    void Deliver(const QByteArray &bytes)
    {
        ASSERT_EQ(::write(m_pty.Master(), bytes.constData(), size_t(bytes.size())), bytes.size());
    }

    // The device goes away, as a pulled USB adapter does.
    void HangUp()
    {
        m_notifier.reset();
        m_pty.HangUp();
    }

private:
    void Serve()
    {
        char buffer[256];
        const ssize_t count = ::read(m_pty.Master(), buffer, sizeof buffer);
        if (count <= 0)
            return;
        received.append(buffer, count);
        const QByteArray answer = emulator.feed(QByteArrayView(buffer, count));
        if (!answer.isEmpty() && !silent)
            [[maybe_unused]] ssize_t written = ::write(m_pty.Master(), answer.constData(), size_t(answer.size()));
    }

    // The slave is held so the master never reads EIO before the panel opens.
    qtxtest::PtyPair m_pty{qtxtest::PtyPair::SlaveEnd::Hold};
    std::unique_ptr<QSocketNotifier> m_notifier;
};
