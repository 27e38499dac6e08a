// SPDX-License-Identifier: GPL-3.0-or-later
// flrig XML-RPC requests through the HTTP reader, the call reader, the
// methods and the answer, against a fake panel. The first byte picks the
// panel's outcome for a set (sent, not connected, refused), the second its
// starting tuning (the last start has no tuning at all), the third where the
// rest is cut into two pieces; the rest is the bytes of one connection,
// served request by request until one cannot be. Rules:
// - the requests read do not depend on how the bytes arrive: whole, or in
//   two pieces with the reader asked again after each;
// - a request takes at least one byte and no more than there are, its body
//   is bounded and is the bytes it names;
// - every answer is well-formed XML: a methodResponse holding one value, or
//   a fault of faultCode and faultString, and is bounded by its request;
// - only a set of the tuning (set_vfo, set_mode, set_bw and their A forms)
//   asks the panel, at most once; what it asks changes only what the method
//   sets, to a frequency within 10 kHz..30 MHz or a mode 0..5, a bandwidth
//   0..4; it answers a fault exactly when the panel did not take it;
// - a method that is not listed by system.listMethods answers the fault
//   "unknown method name".
#include "flrig/FlrigHttp.h"
#include "flrig/FlrigMethods.h"
#include "fuzz/FuzzCheck.h"
#include "tests/rigctl/FakeRigctlPanel.h"

#include "common/Receiver.h"

#include <QXmlStreamReader>
#include <optional>

namespace {

constexpr TRigSetResult kOutcomes[] = {TRigSetResult::Sent, TRigSetResult::NotConnected,
                                       TRigSetResult::Refused};
constexpr PanelTuning kStarts[] = {{7050000, 0, 2}, {30000000, 5, 4}, {10000, 3, 0}, {0, -1, -1}};

// The requests of a connection's bytes, read as the session reads them; the
// last entry is how the reading ended (NeedMore or an error's status).
struct TRead {
    QList<TFlrigHttpRequest> Requests;
    int End = 0; // 0: more is needed
};

TRead ReadAll(QByteArrayView first, QByteArrayView second)
{
    TRead read;
    QByteArray buffer = first.toByteArray();
    bool secondIn = false;
    for (;;) {
        const TFlrigHttpTake take = TakeFlrigRequest(buffer);
        if (take.Kind == TFlrigHttpTake::TKind::Error) {
            read.End = take.Status;
            return read;
        }
        if (take.Kind == TFlrigHttpTake::TKind::NeedMore) {
            if (secondIn)
                return read;
            buffer += second.toByteArray();
            secondIn = true;
            continue;
        }
        FUZZ_CHECK(take.Used > 0 && take.Used <= buffer.size());
        FUZZ_CHECK(take.Request.Body.size() <= kFlrigMaxBodyBytes);
        FUZZ_CHECK(buffer.sliced(0, take.Used).endsWith(take.Request.Body));
        read.Requests.append(take.Request);
        buffer.remove(0, take.Used);
    }
}

// The answer's shape: nullopt when it is not a well-formed response; else
// whether it is a fault, and the fault's string.
struct TShape {
    bool Fault = false;
    QString FaultString;
};

std::optional<TShape> ReadShape(const QByteArray &xml)
{
    QXmlStreamReader reader(xml);
    TShape shape;
    int values = 0;
    QStringList path;
    QString member;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (path.isEmpty() && reader.name() != u"methodResponse")
                return std::nullopt;
            if (path.size() == 1) {
                if (reader.name() == u"fault")
                    shape.Fault = true;
                else if (reader.name() != u"params")
                    return std::nullopt;
            }
            const bool top = path.size() == (shape.Fault ? 2 : 3); // in fault, or in params/param
            if (reader.name() == u"value" && top)
                ++values;
            path.append(reader.name().toString());
        } else if (token == QXmlStreamReader::EndElement) {
            path.removeLast();
        } else if (token == QXmlStreamReader::Characters && shape.Fault && path.endsWith(QStringLiteral("name"))) {
            member = reader.text().toString();
        } else if (token == QXmlStreamReader::Characters && shape.Fault && member == u"faultString"
                   && path.endsWith(QStringLiteral("value"))) {
            shape.FaultString += reader.text();
        }
    }
    if (reader.hasError() || values != 1 || !path.isEmpty())
        return std::nullopt;
    return shape;
}

bool IsTuningSet(const QByteArray &method)
{
    for (const char *name : {"rig.set_vfo", "rig.set_vfoA", "rig.set_verify_vfoA", "rig.set_mode", "rig.set_modeA",
                             "rig.set_bw", "rig.set_bwA"}) {
        if (method == name)
            return true;
    }
    return false;
}

bool Valid(const PanelTuning &t)
{
    return t.Frequency >= receiver::MinFrequency && t.Frequency <= receiver::MaxFrequency && t.Mode >= 0
           && t.Mode < receiver::ModeCount && t.Bandwidth >= 0 && t.Bandwidth < receiver::BandwidthCount;
}

void CheckAnswer(const TFlrigHttpRequest &request, TFakeRigctlPanel &panel, TFlrigState &state)
{
    const PanelTuning before = panel.Current;
    const qsizetype asked = panel.Requests.size();
    const QByteArray answer = AnswerFlrigBody(request.Body, panel, state);
    const qsizetype requests = panel.Requests.size() - asked;
    FUZZ_CHECK(answer.size() <= 6 * request.Body.size() + 4096); // a fault names the method, escaped
    const std::optional<TShape> shape = ReadShape(answer);
    FUZZ_CHECK(shape.has_value());

    const auto parsed = ParseFlrigCall(request.Body);
    const TFlrigCall *call = std::get_if<TFlrigCall>(&parsed);
    if (!call) {
        FUZZ_CHECK(shape->Fault && requests == 0);
        return;
    }
    if (!FlrigMethodNames().contains(call->Method))
        FUZZ_CHECK(shape->Fault && shape->FaultString.endsWith(QStringLiteral(": unknown method name")));
    if (!IsTuningSet(call->Method)) {
        FUZZ_CHECK(requests == 0);
        return;
    }
    FUZZ_CHECK(requests <= 1);
    if (requests == 0) {
        FUZZ_CHECK(shape->Fault);
        FUZZ_CHECK(panel.Current == before);
        return;
    }
    FUZZ_CHECK(shape->Fault == (panel.Result != TRigSetResult::Sent));
    const PanelTuning &wanted = panel.Requests.back();
    if (call->Method.startsWith("rig.set_vfo") || call->Method == "rig.set_verify_vfoA") {
        FUZZ_CHECK(wanted.Mode == before.Mode && wanted.Bandwidth == before.Bandwidth);
        FUZZ_CHECK(wanted.Frequency >= receiver::MinFrequency && wanted.Frequency <= receiver::MaxFrequency);
    } else if (call->Method.startsWith("rig.set_mode")) {
        FUZZ_CHECK(wanted.Frequency == before.Frequency);
        FUZZ_CHECK(wanted.Mode >= 0 && wanted.Mode < receiver::ModeCount);
        FUZZ_CHECK(wanted.Bandwidth >= 0 && wanted.Bandwidth < receiver::BandwidthCount);
    } else {
        FUZZ_CHECK(wanted.Frequency == before.Frequency && wanted.Mode == before.Mode);
        FUZZ_CHECK(wanted.Bandwidth >= 0 && wanted.Bandwidth < receiver::BandwidthCount);
    }
    if (Valid(before))
        FUZZ_CHECK(Valid(wanted));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArrayView input = fuzz::Bytes(data, size);
    TFakeRigctlPanel panel;
    qsizetype cut = 0;
    if (input.size() >= 3) {
        panel.Result = kOutcomes[uint8_t(input[0]) % std::size(kOutcomes)];
        panel.Current = kStarts[uint8_t(input[1]) % std::size(kStarts)];
        cut = uint8_t(input[2]);
        input = input.sliced(3);
    }
    cut = std::min(cut * 8, input.size());

    const TRead whole = ReadAll(input, {});
    const TRead pieces = ReadAll(input.first(cut), input.sliced(cut));
    FUZZ_CHECK(whole.End == pieces.End && whole.Requests.size() == pieces.Requests.size());
    for (qsizetype i = 0; i < whole.Requests.size(); ++i) {
        FUZZ_CHECK(whole.Requests[i].Body == pieces.Requests[i].Body);
        FUZZ_CHECK(whole.Requests[i].KeepAlive == pieces.Requests[i].KeepAlive);
    }

    TFlrigState state;
    for (const TFlrigHttpRequest &request : whole.Requests) {
        CheckAnswer(request, panel, state);
        if (!request.KeepAlive)
            break;
    }
    return 0;
}
