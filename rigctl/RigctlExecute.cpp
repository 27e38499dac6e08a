// SPDX-License-Identifier: GPL-3.0-or-later
#include "rigctl/RigctlExecute.h"

#include "rigctl/RigctlDumpState.h"
#include "rigctl/RigctlPanel.h"
#include "rigctl/RigctlValues.h"

namespace {

using namespace rigctl;
using Args = QList<QByteArray>;

// Turns parsed requests into replies, and one received line into the bytes that answer it.
// AnswerRigctlLine runs the line's requests in order; ExecuteRigctl first settles those that need
// no VFO word taken off, then strips that word and passes what is left to a handler. Sets copy the
// whole tuning, change their own part and submit it as one request. GetMode and SetMode also share
// a remembered mode name, which holds only while the panel's mode change counter stands still.
TRigctlReply Fail(int code)
{
    TRigctlReply reply;
    reply.Code = code;
    return reply;
}

TRigctlReply Values(QList<TRigctlField> fields)
{
    TRigctlReply reply;
    reply.Fields = std::move(fields);
    return reply;
}

// Drops a leading VFO word (sent by clients in VFO mode); kOk, or the code of
// a VFO the receiver does not have.
int TakeVfo(Args &args)
{
    // front() needs a non-empty list; a command without words is left to its handler's own count
    // check.
    if (args.isEmpty())
        return kOk;
    switch (ClassifyVfo(args.front())) {
    case TVfoWord::Ours:
        args.removeFirst();
        return kOk;
    case TVfoWord::Other:
        return kNotAvailable;
    // The word stays in args, so the handler still counts and parses it as its own argument.
    case TVfoWord::NotVfo:
        break;
    }
    return kOk;
}

int SetResultCode(TRigSetResult result)
{
    switch (result) {
    case TRigSetResult::Sent: return kOk;
    case TRigSetResult::NotConnected: return kIoError;
    case TRigSetResult::Stalled: return kTimedOut;
    case TRigSetResult::Refused: break;
    }
    return kInvalid;
}

TRigctlReply GetFreq(const Args &args, const TRigctlPanel &panel)
{
    if (!args.isEmpty())
        return Fail(kInvalid);
    return Values({{"Frequency", QByteArray::number(panel.Tuning().Frequency)}});
}

TRigctlReply SetFreq(const Args &args, TRigctlPanel &panel)
{
    if (args.size() != 1)
        return Fail(kInvalid);
    const std::optional<int64_t> hz = ParseFrequency(args[0]);
    // The range is checked on the 64-bit value, before the cast below: 4302067296 would otherwise
    // narrow to 7100000 and tune there.
    if (!hz || *hz < receiver::MinFrequency || *hz > receiver::MaxFrequency)
        return Fail(kInvalid);
    // Starting from the current tuning keeps the mode and bandwidth as they are.
    PanelTuning wanted = panel.Tuning();
    wanted.Frequency = int32_t(*hz);
    return Fail(SetResultCode(panel.RequestTuning(wanted)));
}

// The name a client set while the mode has not changed since, else the
// mode's base name.
QByteArray AnsweredModeName(int mode, const TRigctlPanel &panel, TRigctlServerState &server)
{
    // A name stored at count 7 is dropped once the count reads 8, even if the mode has since come
    // back to the same one. The name is shared, so it is dropped for the server's other clients
    // too.
    if (panel.ModeChanges() != server.ModeChangesAtSet)
        server.ModeName.clear(); // changed elsewhere: the name no longer holds
    return ModeFromName(server.ModeName) == mode ? server.ModeName : ModeName(mode);
}

TRigctlReply GetMode(const Args &args, const TRigctlPanel &panel, TRigctlServerState &server)
{
    if (!args.isEmpty())
        return Fail(kInvalid);
    const PanelTuning tuning = panel.Tuning();
    const QByteArray name = AnsweredModeName(tuning.Mode, panel, server);
    if (name.isEmpty())
        return Fail(kNotAvailable);
    // The order matters: the plain form writes values without labels, so a client knows the
    // passband only by its coming second.
    return Values({{"Mode", name}, {"Passband", QByteArray::number(BandwidthHz(tuning.Bandwidth))}});
}

// The bandwidth code for a passband asked with a mode: 0 the mode's normal
// filter, -1 the current one, else the nearest; -2 for an invalid passband.
int WantedBandwidth(int64_t passband, int mode, int current)
{
    if (passband == 0)
        return NormalBandwidth(mode);
    // A current code outside the bandwidth table cannot be kept, so the mode's normal filter takes
    // its place.
    if (passband == -1)
        return current >= 0 && current < receiver::BandwidthCount ? current : NormalBandwidth(mode);
    if (passband < 0)
        return -2;
    return receiver::NearestBandwidth(passband);
}

TRigctlReply SetMode(const Args &args, TRigctlPanel &panel, TRigctlServerState &server)
{
    if (args.size() != 2)
        return Fail(kInvalid);
    const int mode = ModeFromName(args[0]);
    const std::optional<int64_t> passband = ParsePassband(args[1]);
    if (mode < 0 || !passband)
        return Fail(kInvalid);
    PanelTuning wanted = panel.Tuning();
    const int bandwidth = WantedBandwidth(*passband, mode, wanted.Bandwidth);
    // Catches the -2 that WantedBandwidth gives for a passband such as -5, before it can reach the
    // panel as a bandwidth code.
    if (bandwidth < 0)
        return Fail(kInvalid);
    wanted.Mode = mode;
    wanted.Bandwidth = bandwidth;
    const int code = SetResultCode(panel.RequestTuning(wanted));
    // A request that was not sent leaves the remembered name and count untouched, so they still
    // describe the last set that worked.
    if (code == kOk) {
        server.ModeName = KnownModeName(args[0]);
        // Read after RequestTuning, so that a change counted during this very request does not
        // make the next GetMode drop the name just stored.
        server.ModeChangesAtSet = panel.ModeChanges();
    }
    return Fail(code);
}

TRigctlReply GetVfo(const Args &args)
{
    if (!args.isEmpty())
        return Fail(kInvalid);
    return Values({{"VFO", kVfoName}});
}

TRigctlReply SetVfo(const Args &args)
{
    if (args.size() != 1)
        return Fail(kInvalid);
    switch (ClassifyVfo(args[0])) {
    case TVfoWord::Ours: return Fail(kOk);
    case TVfoWord::Other: return Fail(kNotAvailable);
    case TVfoWord::NotVfo: break;
    }
    return Fail(kInvalid);
}

TRigctlReply GetSplit(const Args &args)
{
    if (!args.isEmpty())
        return Fail(kInvalid);
    return Values({{"Split", "0"}, {"TX VFO", kVfoName}});
}

// Split off is what the receiver has; split on needs a transmitter.
TRigctlReply SetSplit(const Args &args)
{
    // The second word may be any VFO, even one the receiver does not have; only a word that names
    // no VFO is refused.
    if (args.size() != 2 || ClassifyVfo(args[1]) == TVfoWord::NotVfo)
        return Fail(kInvalid);
    const std::optional<int> split = ParseSmallInt(args[0]);
    // An optional without a value equals neither 0 nor 1, so a word that does not parse ends as
    // kInvalid below.
    if (split == 0)
        return Fail(kOk);
    return Fail(split == 1 ? kNotAvailable : kInvalid);
}

TRigctlReply GetPtt(const Args &args)
{
    if (!args.isEmpty())
        return Fail(kInvalid);
    return Values({{"PTT", "0"}});
}

// Receive is what the receiver does; any way of transmitting is not available.
TRigctlReply SetPtt(const Args &args)
{
    if (args.size() != 1)
        return Fail(kInvalid);
    const std::optional<int> ptt = ParseSmallInt(args[0]);
    if (ptt == 0)
        return Fail(kOk);
    // An empty optional compares less than any number, so ptt <= 3 alone would let it through; ptt
    // >= 1 stops it. Thus 2 gives kNotAvailable, while 4 or an unparsed word gives kInvalid.
    return Fail(ptt >= 1 && ptt <= 3 ? kNotAvailable : kInvalid);
}

TRigctlReply Flag(const Args &args, const char *label, const char *value)
{
    if (!args.isEmpty())
        return Fail(kInvalid);
    return Values({{label, value}});
}

TRigctlReply DumpState(TRigctlSessionState &state)
{
    TRigctlReply reply;
    reply.Block = RigctlDumpState(state.VfoChecked);
    return reply;
}

} // namespace

TRigctlReply ExecuteRigctl(const TRigctlRequest &request, TRigctlPanel &panel,
                           TRigctlSessionState &state)
{
    using Id = TRigctlCommandId;
    // A copy, because TakeVfo removes a word from it while the request must stay whole for the
    // reply's header.
    Args args = request.Args;
    switch (request.Id) {
    case Id::ChkVfo:
        state.VfoChecked = true;
        return Values({{"ChkVFO", "0"}});
    case Id::DumpState: return DumpState(state);
    case Id::Quit:
        state.Quit = true;
        return Fail(kOk);
    case Id::GetPowerstat: return Flag(args, "Power Status", "1");
    case Id::GetLockMode: return Flag(args, "Locked", "0");
    // Must come before TakeVfo: here the VFO word is the argument itself, and with it stripped
    // SetVfo would find an empty list and answer kInvalid.
    case Id::SetVfo: return SetVfo(args);
    case Id::NotImplemented:
    case Id::Unknown: return Fail(kNotImplemented);
    default: break;
    }

    // Ends the command before the panel is read or changed. With the receiver's own VFO word in
    // front of 7100000, one argument remains, which is the count SetFreq asks for.
    if (const int vfo = TakeVfo(args); vfo != kOk)
        return Fail(vfo);
    switch (request.Id) {
    case Id::GetFreq: return GetFreq(args, panel);
    case Id::SetFreq: return SetFreq(args, panel);
    case Id::GetMode: return GetMode(args, panel, state.Shared());
    case Id::SetMode: return SetMode(args, panel, state.Shared());
    case Id::GetVfo: return GetVfo(args);
    case Id::GetSplitVfo: return GetSplit(args);
    case Id::SetSplitVfo: return SetSplit(args);
    case Id::GetPtt: return GetPtt(args);
    case Id::SetPtt: return SetPtt(args);
    default: break;
    }
    return Fail(kNotImplemented);
}

QByteArray AnswerRigctlLine(QByteArrayView line, TRigctlPanel &panel, TRigctlSessionState &state)
{
    QByteArray answer;
    for (const TRigctlRequest &request : ParseRigctlLine(line)) {
        // Appended before Quit is looked at, so the quit command gets its own answer too.
        answer += FormatRigctlReply(request, ExecuteRigctl(request, panel, state));
        if (state.Quit)
            break; // what follows a quit is not run
    }
    return answer;
}
