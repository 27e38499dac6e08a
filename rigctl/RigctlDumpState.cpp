// SPDX-License-Identifier: GPL-3.0-or-later
#include "rigctl/RigctlDumpState.h"

#include "rigctl/RigctlValues.h"

#ifndef QTX_RIGCTL_VERSION
// Builds the text that answers dump_state, as one block of lines in a fixed order: header,
// frequency ranges, tuning steps, filters, controls and, on request, named settings. The lines
// before the settings carry no names, so a client knows them by position alone; a line added,
// dropped or moved there shifts the meaning of all that follow.
#define QTX_RIGCTL_VERSION "dev"
#endif

namespace {

using namespace rigctl;

constexpr int kProtocolVersion = 1;
constexpr int kRigModel = 1; // what rigctld -m 1 reports: a rig answered from its own state
constexpr uint64_t kVfoA = 0x1;
constexpr uint64_t kAntenna1 = 0x1;

QByteArray Hex(uint64_t value)
{
    return "0x" + QByteArray::number(qulonglong(value), 16);
}

QByteArray Line(const QByteArray &text)
{
    return text + '\n';
}

// Fixed notation, never an exponent: 7050000 becomes "7050000.000000".
QByteArray FreqText(int32_t hz)
{
    return QByteArray::number(double(hz), 'f', 6);
}

// Receive range, then the empty transmit list.
QByteArray Ranges()
{
    QByteArray out;
    out += Line(FreqText(receiver::MinFrequency) + ' ' + FreqText(receiver::MaxFrequency) + ' ' + Hex(AllModeBits())
                + " -1 -1 " + Hex(kVfoA) + ' ' + Hex(kAntenna1));
    // A line of zeros ends a list. The first closes the receive ranges, the second is the whole
    // transmit list.
    out += Line("0 0 0 0 0 0 0");
    out += Line("0 0 0 0 0 0 0");
    return out;
}

QByteArray TuningSteps()
{
    // One step for all modes at once, then the zero pair that ends the list.
    return Line(Hex(AllModeBits()) + ' ' + QByteArray::number(kTuningStep)) + Line("0 0");
}

// Per mode, its normal filter first (Hamlib takes the first match as normal),
// then the others narrow to wide.
QByteArray Filters()
{
    QByteArray out;
    for (int mode = 0; mode < receiver::ModeCount; ++mode) {
        const QByteArray bits = Hex(ModeBits(mode));
        const int normal = NormalBandwidth(mode);
        out += Line(bits + ' ' + QByteArray::number(BandwidthHz(normal)));
        for (int b = 0; b < receiver::BandwidthCount; ++b) {
            // The normal filter is already written; skipping it lists each one once. With three
            // filters and normal 1 the order is 1, 0, 2.
            if (b != normal)
                out += Line(bits + ' ' + QByteArray::number(BandwidthHz(b)));
        }
    }
    return out + Line("0 0");
}

// RIT, XIT, IF shift, announces, preamps, attenuators, funcs, levels, parms.
QByteArray NoControls()
{
    QByteArray out;
    for (int i = 0; i < 4; ++i)
        out += Line("0");
    // Empty, but the line itself must stay to keep the positions.
    out += Line({}); // preamps
    out += Line({}); // attenuators
    // Six lines: a get and a set mask each for funcs, levels and parms.
    for (int i = 0; i < 6; ++i)
        out += Line(Hex(0));
    return out;
}

QByteArray Settings()
{
    QByteArray out;
    out += Line("vfo_ops=" + Hex(0));
    out += Line("ptt_type=" + Hex(0));
    out += Line("targetable_vfo=" + Hex(0));
    out += Line("has_set_vfo=0");
    out += Line("has_get_vfo=0");
    out += Line("has_set_freq=1");
    out += Line("has_get_freq=1");
    out += Line("has_set_conf=0");
    out += Line("has_get_conf=0");
    out += Line("has_power2mW=0");
    out += Line("has_mW2power=0");
    out += Line("timeout=0");
    out += Line("rig_model=" + QByteArray::number(kRigModel));
    // Joined by the compiler, so the macro must be a string literal.
    out += Line("rigctld_version=QTX57 Controller " QTX_RIGCTL_VERSION);
    // Ends the named settings, whose number is not fixed.
    out += Line("done");
    return out;
}

} // namespace

QByteArray RigctlDumpState(bool withSettings)
{
    QByteArray out;
    out += Line(QByteArray::number(kProtocolVersion));
    out += Line(QByteArray::number(kRigModel));
    out += Line("0"); // ITU region
    out += Ranges();
    out += TuningSteps();
    out += Filters();
    out += NoControls();
    if (withSettings)
        out += Settings();
    return out;
}
