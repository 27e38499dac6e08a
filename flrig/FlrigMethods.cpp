// SPDX-License-Identifier: GPL-3.0-or-later
#include "flrig/FlrigMethods.h"

#include "common/Receiver.h"
#include "common/TuningPanel.h"

#include <array>
#include <cmath>
#include <functional>

namespace {

using Params = QList<TFlrigValue>;

// One name a client may use for a receiver mode. Several rows can share a Mode and differ in
// Lower, as CW and CW-R do.
struct TModeName {
    const char *Name;
    int Mode;
    bool Lower; // the sideband rig.get_sideband answers
};

// Base names first (the answer for a mode no client named). The receiver's
// DSB is what clients know as AM; FSK is Hamlib's RTTY.
constexpr std::array kModeNames{
    TModeName{"LSB", 0, true},    TModeName{"USB", 1, false},   TModeName{"CW", 2, false},
    TModeName{"AM", 3, false},    TModeName{"FSK", 4, false},   TModeName{"FAX", 5, false},
    TModeName{"D-LSB", 0, true},  TModeName{"D-USB", 1, false}, TModeName{"CW-R", 2, true},
    TModeName{"DSB", 3, false},   TModeName{"FSK-R", 4, true},
};

// Compares without regard to case. An empty or unknown name gives null; a found row belongs to the
// constant table, so the pointer stays valid.
const TModeName *FindMode(const QByteArray &name)
{
    for (const TModeName &m : kModeNames) {
        if (name.compare(m.Name, Qt::CaseInsensitive) == 0)
            return &m;
    }
    return nullptr;
}

// The first row with the mode wins, so mode 1 gives "USB" and not "D-USB". This rests on the base
// names standing first in the table. A mode without a row gives an empty text.
const char *BaseName(int mode)
{
    for (const TModeName &m : kModeNames) {
        if (m.Mode == mode)
            return m.Name;
    }
    return "";
}

// flrig's fault form: code -1 and a message naming the method.
TFlrigReply Fault(const QByteArray &method, const QByteArray &why)
{
    TFlrigReply reply;
    reply.Fault = true;
    reply.FaultCode = -1;
    reply.FaultString = method + ": " + why;
    return reply;
}

TFlrigReply Value(TFlrigValue value)
{
    TFlrigReply reply;
    reply.Value = std::move(value);
    return reply;
}

// The answer of a set that worked. An XML-RPC response has to carry a value, so it is the integer
// 0.
TFlrigReply Done()
{
    return Value(TFlrigValue::Integer(0));
}

// The reason put into the fault when the panel did not take a tuning. Sent has no reason and gives
// an empty text.
QByteArray SetFailure(TRigSetResult result)
{
    switch (result) {
    case TRigSetResult::Sent: break;
    case TRigSetResult::NotConnected: return "the receiver is not connected";
    case TRigSetResult::Stalled: return "the line to the receiver takes nothing now";
    case TRigSetResult::Refused: return "the panel does not take this tuning now";
    }
    return {};
}

// Carries out one call. ExecuteFlrig builds it on the stack with references to the method name,
// the panel and the shared state, which must outlive it. Sets copy the panel's present tuning,
// change the fields concerned and pass the copy to Request(), so the rest of the tuning is sent as
// it was. The const methods may still change the state, since state_ is a reference.
class TMethods {
public:
    TMethods(const QByteArray &method, TRigctlPanel &panel, TFlrigState &state)
        : method_(method), panel_(panel), state_(state)
    {
    }

    TFlrigReply Frequency() const
    {
        // The frequency goes out as a string of digits in Hz, such as "9400000", not as an XML-RPC
        // integer.
        return Value(TFlrigValue::String(QByteArray::number(panel_.Tuning().Frequency)));
    }

    TFlrigReply SetFrequency(const Params &params)
    {
        const std::optional<double> hz = params.isEmpty() ? std::nullopt : params[0].Number();
        if (!hz)
            return Fault(method_, "a frequency in Hz is needed");
        // Rounds to whole Hz first and tests the range while the number is still a double, so the
        // conversion to int32_t below cannot overflow. 9400000.4 becomes 9400000.
        const double rounded = std::round(*hz);
        if (rounded < receiver::MinFrequency || rounded > receiver::MaxFrequency)
            return Fault(method_, "the frequency is outside 10 kHz to 30 MHz");
        PanelTuning wanted = panel_.Tuning();
        wanted.Frequency = int32_t(rounded);
        return Request(wanted);
    }

    TFlrigReply Mode() const
    {
        const int mode = panel_.Tuning().Mode;
        // A mode code outside the receiver's range is answered with an empty string instead of a
        // fault.
        if (mode < 0 || mode >= receiver::ModeCount)
            return Value(TFlrigValue::String({}));
        return Value(TFlrigValue::String(AnsweredName(mode)));
    }

    TFlrigReply SetMode(const Params &params)
    {
        const std::optional<QByteArray> name = params.isEmpty() ? std::nullopt : params[0].AsText();
        // Blanks around the name are dropped and case is ignored, so " d-usb " finds the row
        // "D-USB" with mode 1.
        const TModeName *mode = name ? FindMode(name->trimmed()) : nullptr;
        if (!mode)
            return Fault(method_, "not a mode of the receiver (rig.get_modes lists them)");
        PanelTuning wanted = panel_.Tuning();
        wanted.Mode = mode->Mode;
        // The present tuning may hold a bandwidth code that is no index into the filter table. It
        // is replaced by the filter nearest to 3000 Hz so that the request carries a usable one.
        if (wanted.Bandwidth < 0 || wanted.Bandwidth >= receiver::BandwidthCount)
            wanted.Bandwidth = receiver::NearestBandwidth(3000);
        TFlrigReply reply = Request(wanted);
        // The name is remembered only after the panel took the request, so a refused set leaves
        // the earlier name in force. The change count is read after the request; read before it, a
        // change counted during this very set would make AnsweredName() drop the new name.
        if (!reply.Fault) {
            state_.ModeName = mode->Name;
            state_.ModeChangesAtSet = panel_.ModeChanges();
        }
        return reply;
    }

    TFlrigReply Sideband() const
    {
        const int mode = panel_.Tuning().Mode;
        // Goes by the answered name and not by the mode code alone: mode 2 is "U" when answered as
        // CW and "L" when a client set CW-R. An unknown mode gives "U".
        const TModeName *named = mode >= 0 && mode < receiver::ModeCount ? FindMode(AnsweredName(mode)) : nullptr;
        return Value(TFlrigValue::String(named && named->Lower ? "L" : "U"));
    }

    // The filter in use, as rig.get_bw answers it: its width and an empty
    // second field (the receiver has no separate low and high cut).
    TFlrigReply Bandwidth() const
    {
        // Bandwidth is an index into the width table, so it is checked before use. An index out of
        // range gives an empty width, and the answer still has its two fields.
        const int bw = panel_.Tuning().Bandwidth;
        const QByteArray width = bw >= 0 && bw < receiver::BandwidthCount
                                     ? QByteArray::number(receiver::BandwidthHz[size_t(bw)])
                                     : QByteArray();
        return Value(TFlrigValue::Strings({width, {}}));
    }

    static TFlrigReply Bandwidths()
    {
        // The widths follow a label in an inner list, and the outer list holds that one table. The
        // label is not counted by rig.set_bw: its index 0 is the first width, which is the second
        // entry here.
        QList<QByteArray> table{"Bandwidth"};
        for (int32_t hz : receiver::BandwidthHz)
            table.append(QByteArray::number(hz));
        return Value(TFlrigValue::List({TFlrigValue::Strings(table)}));
    }

    // rig.set_bw takes an index into the table of rig.get_bws; rig.set_bwA
    // a width in Hz (the nearest filter is taken).
    TFlrigReply SetBandwidth(const Params &params, bool byIndex)
    {
        const std::optional<double> number = params.isEmpty() ? std::nullopt : params[0].Number();
        if (!number)
            return Fault(method_, byIndex ? "a bandwidth index is needed" : "a bandwidth in Hz is needed");
        PanelTuning wanted = panel_.Tuning();
        if (byIndex) {
            // The index must be a whole number from 0 to below BandwidthCount; 2.5 is refused, not
            // rounded.
            if (*number < 0 || *number >= receiver::BandwidthCount || *number != std::floor(*number))
                return Fault(method_, "no such bandwidth in rig.get_bws");
            wanted.Bandwidth = int(*number);
        } else {
            // The upper bound keeps the number well within what llround can return. Widths up to
            // it are accepted and matched to the nearest filter.
            if (*number <= 0 || *number > 1e9)
                return Fault(method_, "the bandwidth must be above 0 Hz");
            wanted.Bandwidth = receiver::NearestBandwidth(int64_t(std::llround(*number)));
        }
        return Request(wanted);
    }

    // Receive is what the receiver does.
    TFlrigReply SetPtt(const Params &params) const
    {
        const std::optional<double> ptt = params.isEmpty() ? std::nullopt : params[0].Number();
        // An empty optional is not equal to 0.0, so a missing or unreadable parameter ends in the
        // fault like a request to transmit. Zero is answered as done without touching the panel.
        if (ptt == 0.0)
            return Done();
        return Fault(method_, "the receiver cannot transmit");
    }

    TFlrigReply SetSplit(const Params &params) const
    {
        const std::optional<double> split = params.isEmpty() ? std::nullopt : params[0].Number();
        // Works as in SetPtt: just an explicit 0, meaning no split, succeeds.
        if (split == 0.0)
            return Done();
        return Fault(method_, "the receiver has one VFO: no split");
    }

    TFlrigReply SetAB(const Params &params) const
    {
        const std::optional<QByteArray> vfo = params.isEmpty() ? std::nullopt : params[0].AsText();
        // Selecting A changes nothing, as it is the one VFO. Blanks and case are ignored, so " a "
        // passes.
        if (vfo && vfo->trimmed().toUpper() == "A")
            return Done();
        return Fault(method_, "the receiver has VFO A only");
    }

    TFlrigReply SetWpm(const Params &params)
    {
        const std::optional<double> wpm = params.isEmpty() ? std::nullopt : params[0].Number();
        // The range is tested before rounding, so 4.9 is refused although it would round to 5,
        // while 22.6 is stored as 23. The speed lives in the shared state alone, and a later
        // rig.cwio_get_wpm from another client reads it back.
        if (!wpm || *wpm < 5 || *wpm > 100)
            return Fault(method_, "a speed of 5 to 100 wpm is needed");
        state_.CwWpm = int(std::lround(*wpm));
        return Done();
    }

    TFlrigReply Wpm() const { return Value(TFlrigValue::Integer(state_.CwWpm)); }

    TFlrigReply OtherVfo() const { return Fault(method_, "the receiver has VFO A only"); }

private:
    // Prefers the name a client set last while it still fits. After a set of "D-USB" with the
    // change count at 7, mode 1 is answered as "D-USB" as long as the count is 7. At 8 the name is
    // cleared for good and the answer is "USB", even if the mode is 1 again.
    QByteArray AnsweredName(int mode) const
    {
        if (panel_.ModeChanges() != state_.ModeChangesAtSet)
            state_.ModeName.clear(); // the mode changed elsewhere: the name no longer holds
        const TModeName *named = FindMode(state_.ModeName);
        // The mode is compared as well as the count, so a remembered name is not given for a
        // tuning that shows another mode.
        return named && named->Mode == mode ? QByteArray(named->Name) : QByteArray(BaseName(mode));
    }

    // The common end of the sets that tune the receiver. It turns the panel's result into the
    // reply, so a caller sees from Fault whether the request was sent.
    TFlrigReply Request(const PanelTuning &wanted)
    {
        const TRigSetResult result = panel_.RequestTuning(wanted);
        if (result != TRigSetResult::Sent)
            return Fault(method_, SetFailure(result));
        return Done();
    }

    // Refers to the name inside the call, which is used as the start of each fault message.
    const QByteArray &method_;
    TRigctlPanel &panel_;
    TFlrigState &state_;
};

using THandler = std::function<TFlrigReply(TMethods &, const Params &)>;

// Ties a method name to its handler. The handler gets the TMethods object even if its answer is
// fixed and needs no panel.
struct TMethod {
    const char *Name;
    THandler Run;
};

TFlrigReply Text(const char *text)
{
    return Value(TFlrigValue::String(text));
}

// Both the dispatch table and the source of system.listMethods, so a row added here is answered
// and listed at once. Getters for B use the handlers for A, while setters for B fault. Meter,
// notch, split and PTT reads have fixed answers. The handlers are std::function objects, so the
// table is filled during static initialization and must not be used before that.
const std::array kMethods{
    TMethod{"main.get_version", [](TMethods &, const Params &) { return Text(kFlrigVersion); }},
    TMethod{"rig.get_xcvr", [](TMethods &, const Params &) { return Text(kFlrigTransceiver); }},
    TMethod{"rig.get_modes", [](TMethods &, const Params &) { return Value(TFlrigValue::Strings(FlrigModeNames())); }},
    TMethod{"rig.get_vfo", [](TMethods &m, const Params &) { return m.Frequency(); }},
    TMethod{"rig.get_vfoA", [](TMethods &m, const Params &) { return m.Frequency(); }},
    TMethod{"rig.get_vfoB", [](TMethods &m, const Params &) { return m.Frequency(); }},
    TMethod{"rig.set_vfo", [](TMethods &m, const Params &p) { return m.SetFrequency(p); }},
    TMethod{"rig.set_vfoA", [](TMethods &m, const Params &p) { return m.SetFrequency(p); }},
    TMethod{"rig.set_verify_vfoA", [](TMethods &m, const Params &p) { return m.SetFrequency(p); }},
    TMethod{"rig.set_vfoB", [](TMethods &m, const Params &) { return m.OtherVfo(); }},
    TMethod{"rig.get_mode", [](TMethods &m, const Params &) { return m.Mode(); }},
    TMethod{"rig.get_modeA", [](TMethods &m, const Params &) { return m.Mode(); }},
    TMethod{"rig.get_modeB", [](TMethods &m, const Params &) { return m.Mode(); }},
    TMethod{"rig.set_mode", [](TMethods &m, const Params &p) { return m.SetMode(p); }},
    TMethod{"rig.set_modeA", [](TMethods &m, const Params &p) { return m.SetMode(p); }},
    TMethod{"rig.set_modeB", [](TMethods &m, const Params &) { return m.OtherVfo(); }},
    TMethod{"rig.get_sideband", [](TMethods &m, const Params &) { return m.Sideband(); }},
    TMethod{"rig.get_bw", [](TMethods &m, const Params &) { return m.Bandwidth(); }},
    TMethod{"rig.get_bwA", [](TMethods &m, const Params &) { return m.Bandwidth(); }},
    TMethod{"rig.get_bwB", [](TMethods &m, const Params &) { return m.Bandwidth(); }},
    TMethod{"rig.get_bws", [](TMethods &, const Params &) { return TMethods::Bandwidths(); }},
    TMethod{"rig.set_bw", [](TMethods &m, const Params &p) { return m.SetBandwidth(p, true); }},
    TMethod{"rig.set_bwA", [](TMethods &m, const Params &p) { return m.SetBandwidth(p, false); }},
    TMethod{"rig.set_bwB", [](TMethods &m, const Params &) { return m.OtherVfo(); }},
    TMethod{"rig.get_AB", [](TMethods &, const Params &) { return Text("A"); }},
    TMethod{"rig.set_AB", [](TMethods &m, const Params &p) { return m.SetAB(p); }},
    TMethod{"rig.get_split", [](TMethods &, const Params &) { return Value(TFlrigValue::Integer(0)); }},
    TMethod{"rig.set_split", [](TMethods &m, const Params &p) { return m.SetSplit(p); }},
    TMethod{"rig.get_ptt", [](TMethods &, const Params &) { return Value(TFlrigValue::Integer(0)); }},
    TMethod{"rig.set_ptt", [](TMethods &m, const Params &p) { return m.SetPtt(p); }},
    TMethod{"rig.set_ptt_fast", [](TMethods &m, const Params &p) { return m.SetPtt(p); }},
    TMethod{"rig.get_pwrmeter_scale", [](TMethods &, const Params &) { return Value(TFlrigValue::Integer(1)); }},
    TMethod{"rig.get_pwrmeter", [](TMethods &, const Params &) { return Text("0"); }},
    TMethod{"rig.get_smeter", [](TMethods &, const Params &) { return Text("0"); }},
    TMethod{"rig.get_notch", [](TMethods &, const Params &) { return Value(TFlrigValue::Integer(0)); }},
    TMethod{"rig.cwio_get_wpm", [](TMethods &m, const Params &) { return m.Wpm(); }},
    TMethod{"rig.cwio_set_wpm", [](TMethods &m, const Params &p) { return m.SetWpm(p); }},
    TMethod{"system.listMethods", [](TMethods &, const Params &) { return Value(TFlrigValue::Strings(FlrigMethodNames())); }},
};

} // namespace

// Gives the names in table order, aliases such as rig.get_vfo and rig.get_vfoA each on their own.
QList<QByteArray> FlrigMethodNames()
{
    QList<QByteArray> names;
    for (const TMethod &m : kMethods)
        names.append(m.Name);
    return names;
}

// Lists all rows, so a mode with two names appears twice. SetMode() looks names up in the same
// table and therefore knows each name listed here.
QList<QByteArray> FlrigModeNames()
{
    QList<QByteArray> names;
    for (const TModeName &m : kModeNames)
        names.append(m.Name);
    return names;
}

// Compares the method name exactly, with case, against one row after another. The handler's object
// lasts for this call alone; what must survive until the next call is kept in state.
TFlrigReply ExecuteFlrig(const TFlrigCall &call, TRigctlPanel &panel, TFlrigState &state)
{
    for (const TMethod &m : kMethods) {
        if (call.Method == m.Name) {
            TMethods methods(call.Method, panel, state);
            return m.Run(methods, call.Params);
        }
    }
    return Fault(call.Method, "unknown method name"); // Hamlib's FLRig backend looks for "unknown"
}

// Joins parsing, execution and writing. Both an unreadable body and a failed method come back as
// fault XML, so the caller gets a body to send in either case, and the panel is not touched unless
// the parse succeeded.
QByteArray AnswerFlrigBody(QByteArrayView body, TRigctlPanel &panel, TFlrigState &state)
{
    const std::variant<TFlrigCall, QByteArray> parsed = ParseFlrigCall(body);
    // The variant holds a byte array just when parsing failed, and that text is the reason. Past
    // this test it must hold the call, which the std::get below relies on.
    if (const QByteArray *why = std::get_if<QByteArray>(&parsed))
        return FlrigFaultXml(-1, "not an XML-RPC call: " + *why);
    const TFlrigReply reply = ExecuteFlrig(std::get<TFlrigCall>(parsed), panel, state);
    return reply.Fault ? FlrigFaultXml(reply.FaultCode, reply.FaultString) : FlrigResponseXml(reply.Value);
}
