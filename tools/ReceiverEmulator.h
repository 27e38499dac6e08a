// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The receiver's side of the serial protocol, as the emulator plays it.
// Fed the bytes it receives in chunks of any size, it returns what the
// receiver answers:
//   "Q"            -> "C" (from the Nth query on, or never)
//   "R"            -> the status line: the 9-character tuning frame + CR
//   9 digits + CR  -> the new tuning (anything else ended by CR is ignored)
// Every other byte is garbage: it drops the digits collected so far.
// Memory stays bounded whatever arrives.
#include <QByteArray>
#include <QByteArrayView>

class ReceiverEmulator {
public:
    static constexpr qsizetype FrameLength = 9;
    static constexpr char DefaultFrame[] = "058407020"; // 7 050 000 Hz, LSB, 3 kHz

    // True when text is a valid tuning frame: exactly nine decimal digits.
    static bool isFrame(QByteArrayView text);

    // handshakeAfter: the first query that is answered (1 answers every query);
    // 0 or less never answers.
    void setHandshakeAfter(int n) { m_handshakeAfter = n; }
    int handshakeAfter() const { return m_handshakeAfter; }

    // Sets the tuning; false (and nothing changed) when frame is not valid.
    bool setFrame(QByteArrayView frame);
    const QByteArray &frame() const { return m_frame; }

    int queryCount() const { return m_queries; }

    // Takes received bytes and returns the answer to them (possibly empty).
    QByteArray feed(QByteArrayView received);

private:
    void takeByte(char byte, QByteArray &answer);
    void endLine();

    int m_handshakeAfter = 1;
    int m_queries = 0;
    QByteArray m_frame = DefaultFrame;
    QByteArray m_pending;   // digits since the last CR or garbage, at most FrameLength
    bool m_overlong = false; // more digits than a frame holds since the last CR
};
