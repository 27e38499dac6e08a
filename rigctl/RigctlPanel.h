#pragma once
// What the rigctld-compatible server needs of the panel: the tuning it shows,
// and a way to ask for another one. The server never talks to the serial line.
#include <cstdint>

// Dial frequency in Hz, mode code (0 LSB, 1 USB, 2 CW, 3 DSB, 4 FSK, 5 FAX)
// and bandwidth code (0 300 Hz, 1 1 kHz, 2 3 kHz, 3 6 kHz, 4 12 kHz); -1 when
// the panel has none.
struct TRigTuning {
    int32_t Frequency = 0;
    int Mode = -1;
    int Bandwidth = -1;

    friend bool operator==(const TRigTuning &, const TRigTuning &) = default;
};

enum class TRigSetResult {
    Sent,         // the panel took it and sends it to the receiver
    NotConnected, // no receiver to send it to; nothing changed
    Stalled,      // the line to the receiver takes nothing now; not sent
    Refused,      // the panel will not take this tuning now (e.g. a scan runs)
};

class TRigctlPanel {
public:
    virtual ~TRigctlPanel() = default;
    // The panel's current tuning; called on every read, must not block.
    virtual TRigTuning Tuning() const = 0;
    // A full tuning built from Tuning() and one change; called once per set.
    virtual TRigSetResult RequestTuning(const TRigTuning &wanted) = 0;
};
