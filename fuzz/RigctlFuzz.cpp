// SPDX-License-Identifier: GPL-3.0-or-later
// rigctld command lines through parsing, execution and the answer, against a
// fake panel. The first byte picks the panel's outcome for a set (sent, not
// connected, refused), the second its starting tuning (the third start has no
// tuning at all); the rest is lines split at "\n", served in one session until
// a quit. Rules, per command of a line:
// - each answer ends with "\n" and is at most the line plus the largest block
//   long; the words a command takes are words of the line;
// - only a tuning set (set_freq, set_mode) asks the panel, and at most once;
//   what it asks changes only what the command sets, to a frequency within
//   10 kHz..30 MHz or a mode 0..5 with a bandwidth 0..4, and keeps the rest;
// - a tuning set answers "RPRT 0" only when the panel was asked and took it,
//   and a set the panel was asked about answers the panel's outcome;
// - an unknown command answers "RPRT -4" alone, one Hamlib has but the server
//   does not implement "RPRT -4" after its echo in the extended form;
// - the line's answer is its commands' answers in order, none after a quit.
// - "F" with one plain number in range asks for exactly that frequency.
#include "fuzz/FuzzCheck.h"
#include "rigctl/RigctlDumpState.h"
#include "rigctl/RigctlExecute.h"
#include "rigctl/RigctlValues.h"
#include "tests/rigctl/FakeRigctlPanel.h"

#include <algorithm>
#include <optional>

namespace {

using Id = TRigctlCommandId;

constexpr TRigSetResult kOutcomes[] = {TRigSetResult::Sent, TRigSetResult::NotConnected,
                                       TRigSetResult::Refused};
constexpr PanelTuning kStarts[] = {{7050000, 0, 2}, {30000000, 5, 4}, {10000, 3, 0}, {0, -1, -1}};

bool ValidFrequency(int32_t hz)
{
    return hz >= receiver::MinFrequency && hz <= receiver::MaxFrequency;
}

bool ValidModeAndBandwidth(const PanelTuning &t)
{
    return t.Mode >= 0 && t.Mode < receiver::ModeCount && t.Bandwidth >= 0 && t.Bandwidth < receiver::BandwidthCount;
}

int OutcomeCode(TRigSetResult result)
{
    switch (result) {
    case TRigSetResult::Sent: return rigctl::kOk;
    case TRigSetResult::NotConnected: return rigctl::kIoError;
    case TRigSetResult::Stalled: return rigctl::kTimedOut;
    case TRigSetResult::Refused: break;
    }
    return rigctl::kInvalid;
}

// The status an answer ends with ("RPRT n\n"), if it ends with one.
std::optional<int> FinalStatus(const QByteArray &answer)
{
    if (!answer.endsWith('\n'))
        return std::nullopt;
    const qsizetype start = answer.lastIndexOf("RPRT ", answer.size() - 2);
    if (start < 0 || (start > 0 && answer[start - 1] != '\n' && answer[start - 1] != ','
                      && answer[start - 1] != ';' && answer[start - 1] != '|'))
        return std::nullopt;
    bool ok = false;
    const int code = answer.mid(start + 5, answer.size() - start - 6).toInt(&ok);
    return ok ? std::optional<int>(code) : std::nullopt;
}

// A frequency "F" must take: one word of plain digits in range.
std::optional<int32_t> PlainFrequency(const TRigctlRequest &request)
{
    if (request.Id != Id::SetFreq || request.Args.size() != 1)
        return std::nullopt;
    const QByteArray &word = request.Args.front();
    if (word.isEmpty() || word.size() > 9 || !std::all_of(word.begin(), word.end(), [](char c) {
            return c >= '0' && c <= '9';
        }))
        return std::nullopt;
    const int32_t hz = word.toInt();
    return ValidFrequency(hz) ? std::optional<int32_t>(hz) : std::nullopt;
}

void CheckTuning(const TRigctlRequest &request, const PanelTuning &before, const PanelTuning &asked)
{
    if (request.Id == Id::SetFreq) {
        FUZZ_CHECK(ValidFrequency(asked.Frequency));
        FUZZ_CHECK(asked.Mode == before.Mode && asked.Bandwidth == before.Bandwidth);
    } else {
        FUZZ_CHECK(request.Id == Id::SetMode);
        FUZZ_CHECK(ValidModeAndBandwidth(asked));
        FUZZ_CHECK(asked.Frequency == before.Frequency);
    }
    if (ValidFrequency(before.Frequency) && ValidModeAndBandwidth(before))
        FUZZ_CHECK(ValidFrequency(asked.Frequency) && ValidModeAndBandwidth(asked));
}

void CheckRequest(const TRigctlRequest &request, TFakeRigctlPanel &panel, TRigctlSessionState &state,
                  QByteArrayView line, qsizetype bound, QByteArray &answers)
{
    const PanelTuning before = panel.Current;
    const qsizetype asked = panel.Requests.size();
    const QByteArray answer = FormatRigctlReply(request, ExecuteRigctl(request, panel, state));
    answers += answer;
    const qsizetype requests = panel.Requests.size() - asked;

    FUZZ_CHECK(answer.endsWith('\n'));
    FUZZ_CHECK(answer.size() <= line.size() + bound);
    for (const QByteArray &word : request.Args)
        FUZZ_CHECK(!word.isEmpty() && line.contains(word)); // no word made up

    const bool tuningSet = request.Id == Id::SetFreq || request.Id == Id::SetMode;
    FUZZ_CHECK(requests <= (tuningSet ? 1 : 0));
    if (request.Id == Id::Unknown)
        FUZZ_CHECK(answer == "RPRT -4\n");
    if (request.Id == Id::NotImplemented)
        FUZZ_CHECK(answer.endsWith("RPRT -4\n") && (request.Separator == 0) == (answer == "RPRT -4\n"));
    if (!tuningSet)
        return;

    const std::optional<int> status = FinalStatus(answer);
    FUZZ_CHECK(status.has_value());
    if (requests == 1) {
        CheckTuning(request, before, panel.Requests.back());
        FUZZ_CHECK(*status == OutcomeCode(panel.Result));
    } else {
        FUZZ_CHECK(*status != rigctl::kOk && *status != rigctl::kIoError);
        FUZZ_CHECK(panel.Current == before);
    }
    if (const std::optional<int32_t> hz = PlainFrequency(request)) {
        FUZZ_CHECK(requests == 1);
        FUZZ_CHECK(panel.Requests.back().Frequency == *hz);
    }
}

// Each command of the line checked on its own, and the line's answer is
// theirs in order, none after a quit.
void CheckLine(QByteArrayView line, TFakeRigctlPanel &panel, TRigctlSessionState &state, qsizetype bound)
{
    TFakeRigctlPanel twin = panel;
    TRigctlSessionState twinState = state;
    const QByteArray whole = AnswerRigctlLine(line, twin, twinState);

    const QList<TRigctlRequest> requests = ParseRigctlLine(line);
    FUZZ_CHECK(requests.size() <= line.size());
    QByteArray answers;
    for (const TRigctlRequest &request : requests) {
        CheckRequest(request, panel, state, line, bound, answers);
        if (state.Quit)
            break;
    }
    FUZZ_CHECK(whole == answers);
    FUZZ_CHECK(twin.Requests == panel.Requests);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const qsizetype bound = RigctlDumpState(true).size() + 256;
    QByteArrayView input = fuzz::Bytes(data, size);
    TFakeRigctlPanel panel;
    if (!input.isEmpty()) {
        panel.Result = kOutcomes[uint8_t(input.front()) % std::size(kOutcomes)];
        input = input.sliced(1);
    }
    if (!input.isEmpty()) {
        panel.Current = kStarts[uint8_t(input.front()) % std::size(kStarts)];
        input = input.sliced(1);
    }
    TRigctlSessionState state;
    while (!input.isEmpty() && !state.Quit) {
        const qsizetype end = input.indexOf('\n');
        const QByteArrayView line = end < 0 ? input : input.first(end);
        input = end < 0 ? QByteArrayView() : input.sliced(end + 1);
        CheckLine(line, panel, state, bound);
    }
    return 0;
}
