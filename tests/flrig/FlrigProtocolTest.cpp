// SPDX-License-Identifier: GPL-3.0-or-later
// The flrig server's parts without a socket: the call reader, the HTTP
// framing and the methods against a fake panel.
#include "flrig/FlrigCall.h"
#include "flrig/FlrigHttp.h"
#include "flrig/FlrigMethods.h"
#include "tests/flrig/FlrigTestSupport.h"
#include "tests/rigctl/FakeRigctlPanel.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

// The call as "method(param,param)", or "error".
QByteArray ReadCall(const QByteArray &body)
{
    // ParseFlrigCall returns a variant, and get_if gives null when it holds something other than a
    // call. Each such outcome becomes the one word "error", so the table below tells that a body
    // is refused, not why.
    const auto parsed = ParseFlrigCall(body);
    const TFlrigCall *call = std::get_if<TFlrigCall>(&parsed);
    if (!call)
        return "error";
    // Render marks typed values, as in i4:0 or d:14074055.0, and leaves strings bare. The join
    // adds no quotes, so a single empty string and no parameter at all both read as "rig.x()".
    QList<QByteArray> params;
    for (const TFlrigValue &p : call->Params)
        params.append(Render(p));
    return call->Method + '(' + params.join(',') + ')';
}

// Builds the XML body alone, without an HTTP head. Both arguments go in unescaped: params must be
// a whole <params> element or empty, and a test can pass broken text such as "junk" to see it
// refused.
QByteArray Call(const QByteArray &method, const QByteArray &params)
{
    return "<?xml version=\"1.0\"?>\r\n<methodCall><methodName>" + method + "</methodName>\r\n" + params
           + "</methodCall>\r\n";
}

// The value goes in as written, so plain text makes an untyped value, a tag such as <i4> makes a
// typed one, and a caller who wants a literal & or < has to write the entity.
QByteArray Param(const QByteArray &value)
{
    return "<params><param><value>" + value + "</value></param></params>";
}

TEST(FlrigCall, ReadsWhatClientsWrite)
{
    struct Case {
        QByteArray Body;
        QByteArray Read;
    };
    // Nine arrays one inside another, with Param adding the outermost value. Opening and closing
    // tags balance, so the depth is the only reason left for this body to be refused.
    const QByteArray deep = QByteArray("<array><data><value>").repeated(9) + "x"
                            + QByteArray("</value></data></array>").repeated(9);
    // Rows before "not calls" must be read, the rest refused. <int> and <i4> both come out as i4;
    // spaces around a number are dropped but those in a string stay. Entities and CDATA are
    // resolved. A value holding two typed elements, or text beside one, is an error, as is a
    // second root element after the call.
    const Case cases[] = {
        // Hamlib: a processing instruction no XML parser takes
        {"<?xml version=\"1.0\"?>\r\n<?clientid=\"hamlib(43663)\"?>\r\n<methodCall><methodName>main.get_version"
         "</methodName>\r\n</methodCall>\r\n",
         "main.get_version()"},
        {Call("rig.set_vfoA", Param("<double>14074055</double>")), "rig.set_vfoA(d:14074055.0)"},
        {Call("rig.set_modeA", Param("D-USB")), "rig.set_modeA(D-USB)"},          // untyped: a string
        {Call("rig.set_mode", Param(" USB ")), "rig.set_mode( USB )"},           // kept as sent
        {Call("rig.set_mode", Param("<string>CW-R</string>")), "rig.set_mode(CW-R)"},
        {Call("rig.set_ptt", Param("<i4>0</i4>")), "rig.set_ptt(i4:0)"},
        {Call("rig.set_ptt", Param("<int> 1 </int>")), "rig.set_ptt(i4:1)"},
        {Call("rig.set_split", Param("<boolean>0</boolean>")), "rig.set_split(b:0)"},
        {Call("rig.x", Param("<array><data><value>a</value><value><i4>2</i4></value></data></array>")),
         "rig.x([a,i4:2])"},
        {Call("rig.x", Param("<struct><member><name>k</name><value>v</value></member></struct>")), "rig.x({k=v})"},
        {Call("rig.x", Param("a&amp;b&lt;")), "rig.x(a&b<)"},
        {Call("rig.x", Param("<![CDATA[<b>]]>")), "rig.x(<b>)"},
        {"<methodCall><methodName>rig.get_vfo</methodName></methodCall>", "rig.get_vfo()"}, // no declaration
        {Call("rig.get_vfo", "<params></params>"), "rig.get_vfo()"},
        {Call("rig.get_vfo", "<!-- a comment --><params/>"), "rig.get_vfo()"},
        {Call("rig.x", Param("") + "<params/>"), "rig.x()"}, // an empty string: no text at all
        // not calls
        {"", "error"},
        {"GET / HTTP/1.1", "error"},
        {"<methodCall></methodCall>", "error"},
        {"<methodCall><methodName></methodName></methodCall>", "error"},
        {"<methodResponse><params/></methodResponse>", "error"},
        {Call("rig.x", Param("<i4>x</i4>")), "error"},
        {Call("rig.x", Param("<double>1e</double>")), "error"},
        {Call("rig.x", Param("<boolean>2</boolean>")), "error"},
        {Call("rig.x", Param("<float>1</float>")), "error"},
        {Call("rig.x", Param("a<i4>1</i4>")), "error"},
        {Call("rig.x", Param("<i4>1</i4><i4>2</i4>")), "error"},
        {Call("rig.x", Param(deep)), "error"},
        {Call("rig.x", "<params><param></param></params>"), "error"},
        {Call("rig.x", "junk"), "error"},
        {Call("rig.x", "") + "<methodCall/>", "error"},
        {"<methodCall><methodName>rig.x</methodName>", "error"},
        {"<?xml version=\"1.0\"?><?clientid=\"x\"", "error"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ReadCall(c.Body), c.Read) << c.Body.toStdString();
    // the number of values is bounded
    const QByteArray many = "<array><data>" + QByteArray("<value>1</value>").repeated(kFlrigMaxValues) + "</data></array>";
    // The array holds kFlrigMaxValues values and itself sits in the value that Param writes, so
    // the body has kFlrigMaxValues + 1 of them and must be refused.
    EXPECT_EQ(ReadCall(Call("rig.x", Param(many))), "error");
}

// Only the fields that belong to Kind are compared: Status for an Error, the last three for a
// Request, none for NeedMore. The defaults let a row stop after the last field it needs.
struct THttpCase {
    QByteArray Bytes;
    TFlrigHttpTake::TKind Kind;
    int Status = 0;         // Error
    QByteArray Body = {};   // Request
    bool KeepAlive = true;  // Request
    qsizetype Used = -1;    // Request: the bytes it takes, -1 all of them
};

TEST(FlrigHttp, TakesOneRequestAtATime)
{
    using K = TFlrigHttpTake::TKind;
    // A complete head that promises 4 bytes, which is the size of "<a/>" below. Change one and the
    // other must follow, or the rows built from the two turn into NeedMore or leave bytes over.
    const QByteArray post = "POST /RPC2 HTTP/1.1\r\nHost: 127.0.0.1:12345\r\nContent-Length: 4\r\n\r\n";
    const QByteArray body = "<a/>";
    // HTTP/1.1 keeps the connection unless told "close"; HTTP/1.0 closes it unless told
    // "Keep-Alive". A blank line before the request is skipped but counts as used. Unfinished
    // input asks for more only up to a bound: the last row has no end of head, yet its length
    // makes it a 413 instead of a wait. A body length of 65537 is refused from the head alone,
    // before a byte of the body is in.
    const THttpCase cases[] = {
        {post + body, K::Request, 0, body, true},
        {post + body + post, K::Request, 0, body, true, post.size() + 4}, // the next one waits
        {post + "<a", K::NeedMore},
        {post.first(20), K::NeedMore},
        {"", K::NeedMore},
        {"\r\n" + post + body, K::Request, 0, body, true},
        {"POST / HTTP/1.1\nContent-length: 4\n\n" + body, K::Request, 0, body, true},
        {"POST / HTTP/1.1\r\nConnection: close\r\nContent-Length: 4\r\n\r\n" + body, K::Request, 0, body, false},
        {"POST / HTTP/1.0\r\nContent-Length: 4\r\n\r\n" + body, K::Request, 0, body, false},
        {"POST / HTTP/1.0\r\nConnection: Keep-Alive\r\nContent-Length: 4\r\n\r\n" + body, K::Request, 0, body, true},
        {"POST / HTTP/1.1\r\nContent-Length: 0\r\n\r\n", K::Request, 0, {}, true},
        {"GET / HTTP/1.1\r\n\r\n", K::Error, 405},
        {"POST / HTTP/1.1\r\n\r\n", K::Error, 411},
        {"POST / HTTP/1.1\r\nContent-Length: -1\r\n\r\n", K::Error, 400},
        {"POST / HTTP/1.1\r\nContent-Length: 4x\r\n\r\n", K::Error, 400},
        {"POST / HTTP/1.1\r\nContent-Length: 4\r\nContent-Length: 5\r\n\r\n", K::Error, 400},
        {"POST / HTTP/1.1\r\nContent-Length: 65537\r\n\r\n", K::Error, 413},
        {"POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", K::Error, 501},
        {"POST / HTTP/1.1\r\nno colon\r\nContent-Length: 4\r\n\r\n", K::Error, 400},
        {"POST /\r\n\r\n", K::Error, 400},
        {"hello world\r\n\r\n", K::Error, 400},
        {"POST / HTTP/1.1\r\nX: " + QByteArray(kFlrigMaxHeadBytes, 'x'), K::Error, 413},
    };
    for (const THttpCase &c : cases) {
        const TFlrigHttpTake take = TakeFlrigRequest(c.Bytes);
        // The label is cut to 80 bytes so that a failure in the row with the oversized head does
        // not print all of it.
        const std::string what = c.Bytes.left(80).toStdString();
        // The kind is asserted because the fields read below have a meaning only for the right
        // kind; a mismatch ends the test here, with the later rows not run.
        ASSERT_EQ(take.Kind, c.Kind) << what;
        if (c.Kind == K::Error) {
            EXPECT_EQ(take.Status, c.Status) << what;
        }
        if (c.Kind == K::Request) {
            EXPECT_EQ(take.Request.Body, c.Body) << what;
            EXPECT_EQ(take.Request.KeepAlive, c.KeepAlive) << what;
            // With -1 the request must use up the whole input. The row with two requests expects
            // post.size() + 4 instead, so that the caller can cut off exactly the first and find
            // the second at the front.
            EXPECT_EQ(take.Used, c.Used < 0 ? c.Bytes.size() : c.Used) << what;
        }
    }
}

TEST(FlrigHttp, ResponsesCarryTheirLength)
{
    const QByteArray xml = FlrigResponseXml(TFlrigValue::String("7050000"));
    // Two responses back to back in one buffer, the first kept alive and the second closing, so
    // that splitting them depends on each one telling where it ends.
    QByteArray bytes = FlrigHttpResponse(xml, true) + FlrigHttpResponse(xml, false);
    const QList<THttpResponse> responses = TakeResponses(bytes);
    ASSERT_EQ(responses.size(), 2);
    EXPECT_TRUE(responses[0].Head.startsWith("HTTP/1.1 200 OK\r\n")); // Hamlib looks for it on the first line
    EXPECT_FALSE(responses[0].Head.contains("Connection: close"));
    EXPECT_TRUE(responses[1].Head.contains("Connection: close"));
    EXPECT_EQ(responses[0].Body, xml);
    // TakeResponses removes what it reads from the buffer. Nothing left over means the two
    // responses account for every byte written.
    EXPECT_TRUE(bytes.isEmpty());
    EXPECT_TRUE(FlrigHttpError(413).startsWith("HTTP/1.1 413 "));
    // An error response ends the connection, unlike a normal answer, where the caller's keep-alive
    // flag decides.
    EXPECT_TRUE(FlrigHttpError(413).contains("Connection: close"));
}

// One row of the method tables. Answer() reads just Method and Params, so tests that call it
// directly leave the expected answer empty.
struct TMethodCase {
    QByteArray Method;
    QByteArray Params;   // the <params> element, or empty
    QByteArray Answer;   // rendered; a fault as "fault:" and its string
    // Left out, it means that the panel must receive no request at all, which is what reads,
    // faults and sets without effect are held to.
    std::optional<PanelTuning> Request = std::nullopt;
};

// The answer to one call, rendered; a fault as "fault:<faultString>".
QByteArray Answer(const TMethodCase &c, TFakeRigctlPanel &panel, TFlrigState &state)
{
    // The call goes the whole way: Call writes the XML, AnswerFlrigBody parses it, acts on the
    // panel and writes XML, and DecodeResponse reads that back. A row therefore checks the
    // encoding along with the method.
    const std::optional<TDecodedResponse> r = DecodeResponse(AnswerFlrigBody(Call(c.Method, c.Params), panel, state));
    if (!r)
        return "undecodable";
    // A fault's value is a struct with faultCode first and faultString second, so item 1 is the
    // text. QList::value gives an empty item if the struct is shorter, where indexing would be out
    // of range.
    if (r->Fault)
        return "fault:" + r->Value.Items.value(1).Text;
    return Render(r->Value);
}

class FlrigMethod : public ::testing::TestWithParam<TMethodCase> {};

TEST_P(FlrigMethod, AnswersAsFlrigAndRequests)
{
    const TMethodCase &c = GetParam();
    // Panel and state are made anew for each row, so no row sees a tuning, mode name or keyer
    // speed that another has set.
    TFakeRigctlPanel panel; // 7 050 000 Hz, LSB, 3 kHz
    TFlrigState state;
    EXPECT_EQ(Answer(c, panel, state), c.Answer);
    // A set must reach the panel exactly once and as one full tuning, with frequency, mode and
    // bandwidth together. The answer above is checked with EXPECT, so this part still runs when
    // the answer is wrong.
    if (c.Request) {
        ASSERT_EQ(panel.Requests.size(), 1);
        EXPECT_EQ(panel.Requests.front(), *c.Request);
    } else {
        EXPECT_TRUE(panel.Requests.isEmpty());
    }
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TMethodCase. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const TMethodCase &c, std::ostream *os)
{
    *os << c.Method.toStdString() << ' ' << c.Params.toStdString();
}

// The defaults are the fake panel's starting mode and bandwidth, LSB and 3 kHz. A row that names
// only a frequency thus also checks that a retune leaves the other two alone.
constexpr PanelTuning Tuned(int32_t hz, int mode = 0, int bandwidth = 2)
{
    return PanelTuning{hz, mode, bandwidth};
}

// rig.get_bw answers a pair whose second string is empty, hence "[3000,]". rig.get_bws wraps its
// list in another array and puts the label "Bandwidth" before the widths. VFO B reads the same as
// A, although setting it is a fault below.
INSTANTIATE_TEST_SUITE_P(Reads, FlrigMethod, ::testing::Values(
    TMethodCase{"main.get_version", {}, "1.4.7"},
    TMethodCase{"rig.get_xcvr", {}, "QTX-57A"},
    TMethodCase{"rig.get_modes", {}, "[LSB,USB,CW,AM,FSK,FAX,D-LSB,D-USB,CW-R,DSB,FSK-R]"},
    TMethodCase{"rig.get_vfo", {}, "7050000"},
    TMethodCase{"rig.get_vfoA", {}, "7050000"},
    TMethodCase{"rig.get_vfoB", {}, "7050000"},
    TMethodCase{"rig.get_mode", {}, "LSB"},
    TMethodCase{"rig.get_modeA", {}, "LSB"},
    TMethodCase{"rig.get_sideband", {}, "L"},
    TMethodCase{"rig.get_bw", {}, "[3000,]"},
    TMethodCase{"rig.get_bwA", {}, "[3000,]"},
    TMethodCase{"rig.get_bws", {}, "[[Bandwidth,300,1000,3000,6000,12000]]"},
    TMethodCase{"rig.get_AB", {}, "A"},
    TMethodCase{"rig.get_split", {}, "i4:0"},
    TMethodCase{"rig.get_ptt", {}, "i4:0"},
    TMethodCase{"rig.get_pwrmeter_scale", {}, "i4:1"},
    TMethodCase{"rig.get_smeter", {}, "0"},
    TMethodCase{"rig.get_notch", {}, "i4:0"},
    TMethodCase{"rig.cwio_get_wpm", {}, "i4:20"},
    TMethodCase{"rig.get_vfo", Param("<i4>1</i4>"), "7050000"}, // words a get does not take are let be
    TMethodCase{"rig.get_info", {}, "fault:rig.get_info: unknown method name"},
    TMethodCase{"rig.shutdown", {}, "fault:rig.shutdown: unknown method name"}));

// Both ends of the range, 10000 and 30000000 Hz, are accepted; 9999 is not. Several names share
// one receiver mode: D-USB requests 1 like USB, DSB 3 like AM, FSK-R 4 like FSK. rig.set_bwA takes
// Hz and picks a filter: 500 gives 300 Hz (index 0), while 9000, as far from 6000 as from 12000,
// gives the wider (index 4). rig.set_bw takes the index itself, counted from 0 without the label,
// so 1 means 1000 Hz and 5 is past the end.
INSTANTIATE_TEST_SUITE_P(Sets, FlrigMethod, ::testing::Values(
    TMethodCase{"rig.set_vfo", Param("<double>14070000.000000</double>"), "i4:0", Tuned(14070000)},
    TMethodCase{"rig.set_vfoA", Param("<double>14074055</double>"), "i4:0", Tuned(14074055)},
    TMethodCase{"rig.set_verify_vfoA", Param("<double>7000000</double>"), "i4:0", Tuned(7000000)},
    TMethodCase{"rig.set_vfo", Param("7000000"), "i4:0", Tuned(7000000)},
    TMethodCase{"rig.set_vfo", Param("<i4>7000000</i4>"), "i4:0", Tuned(7000000)},
    TMethodCase{"rig.set_vfo", Param("<double>7000000.4</double>"), "i4:0", Tuned(7000000)},
    TMethodCase{"rig.set_vfo", Param("<double>10000</double>"), "i4:0", Tuned(10000)},
    TMethodCase{"rig.set_vfo", Param("<double>30000000</double>"), "i4:0", Tuned(30000000)},
    TMethodCase{"rig.set_vfo", Param("<double>9999</double>"), "fault:rig.set_vfo: the frequency is outside 10 kHz to 30 MHz"},
    TMethodCase{"rig.set_vfo", Param("<double>145000000</double>"), "fault:rig.set_vfo: the frequency is outside 10 kHz to 30 MHz"},
    TMethodCase{"rig.set_vfo", Param("seven"), "fault:rig.set_vfo: a frequency in Hz is needed"},
    TMethodCase{"rig.set_vfo", {}, "fault:rig.set_vfo: a frequency in Hz is needed"},
    TMethodCase{"rig.set_vfoB", Param("<double>7000000</double>"), "fault:rig.set_vfoB: the receiver has VFO A only"},
    TMethodCase{"rig.set_mode", Param("USB"), "i4:0", Tuned(7050000, 1, 2)},
    TMethodCase{"rig.set_modeA", Param("D-USB"), "i4:0", Tuned(7050000, 1, 2)},
    TMethodCase{"rig.set_modeA", Param("D-LSB"), "i4:0", Tuned(7050000, 0, 2)},
    TMethodCase{"rig.set_modeA", Param("CW-R"), "i4:0", Tuned(7050000, 2, 2)},
    TMethodCase{"rig.set_modeA", Param("FSK"), "i4:0", Tuned(7050000, 4, 2)},
    TMethodCase{"rig.set_modeA", Param("FSK-R"), "i4:0", Tuned(7050000, 4, 2)},
    TMethodCase{"rig.set_modeA", Param("AM"), "i4:0", Tuned(7050000, 3, 2)},
    TMethodCase{"rig.set_modeA", Param("DSB"), "i4:0", Tuned(7050000, 3, 2)},
    TMethodCase{"rig.set_mode", Param("<string>fax</string>"), "i4:0", Tuned(7050000, 5, 2)},
    TMethodCase{"rig.set_modeA", Param("ERROR"), "fault:rig.set_modeA: not a mode of the receiver (rig.get_modes lists them)"},
    TMethodCase{"rig.set_modeA", Param("FM"), "fault:rig.set_modeA: not a mode of the receiver (rig.get_modes lists them)"},
    TMethodCase{"rig.set_modeB", Param("USB"), "fault:rig.set_modeB: the receiver has VFO A only"},
    TMethodCase{"rig.set_bwA", Param("<i4>500</i4>"), "i4:0", Tuned(7050000, 0, 0)},
    TMethodCase{"rig.set_bwA", Param("<i4>2400</i4>"), "i4:0", Tuned(7050000, 0, 2)},
    TMethodCase{"rig.set_bwA", Param("<i4>9000</i4>"), "i4:0", Tuned(7050000, 0, 4)},
    TMethodCase{"rig.set_bwA", {}, "fault:rig.set_bwA: a bandwidth in Hz is needed"}, // Hamlib's probe
    TMethodCase{"rig.set_bwA", Param("<i4>0</i4>"), "fault:rig.set_bwA: the bandwidth must be above 0 Hz"},
    TMethodCase{"rig.set_bw", Param("<i4>1</i4>"), "i4:0", Tuned(7050000, 0, 1)}, // an index into rig.get_bws
    TMethodCase{"rig.set_bw", Param("<i4>4</i4>"), "i4:0", Tuned(7050000, 0, 4)},
    TMethodCase{"rig.set_bw", Param("<i4>5</i4>"), "fault:rig.set_bw: no such bandwidth in rig.get_bws"},
    TMethodCase{"rig.set_bw", Param("<i4>33154</i4>"), "fault:rig.set_bw: no such bandwidth in rig.get_bws"},
    TMethodCase{"rig.set_ptt", Param("<i4>0</i4>"), "i4:0"},
    TMethodCase{"rig.set_ptt", Param("<i4>1</i4>"), "fault:rig.set_ptt: the receiver cannot transmit"},
    TMethodCase{"rig.set_ptt_fast", Param("<i4>1</i4>"), "fault:rig.set_ptt_fast: the receiver cannot transmit"},
    TMethodCase{"rig.set_ptt", {}, "fault:rig.set_ptt: the receiver cannot transmit"},
    TMethodCase{"rig.set_split", Param("<i4>0</i4>"), "i4:0"},
    TMethodCase{"rig.set_split", Param("<i4>1</i4>"), "fault:rig.set_split: the receiver has one VFO: no split"},
    TMethodCase{"rig.set_AB", Param("A"), "i4:0"},
    TMethodCase{"rig.set_AB", Param("B"), "fault:rig.set_AB: the receiver has VFO A only"},
    TMethodCase{"rig.cwio_set_wpm", Param("<i4>200</i4>"), "fault:rig.cwio_set_wpm: a speed of 5 to 100 wpm is needed"}));

TEST(FlrigMethods, TheFaultHasFlrigsForm)
{
    TFakeRigctlPanel panel;
    TFlrigState state;
    const QByteArray xml = AnswerFlrigBody(Call("rig.set_ptt", Param("<i4>1</i4>")), panel, state);
    const std::optional<TDecodedResponse> r = DecodeResponse(xml);
    ASSERT_TRUE(r && r->Fault);
    // Clients see the whole struct, so its member names, their order and the code -1 are fixed
    // here; Answer() in the other tests looks at the text alone.
    EXPECT_EQ(Render(r->Value), "{faultCode=i4:-1,faultString=rig.set_ptt: the receiver cannot transmit}");
    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\"?>"));
    // A body that is no call at all still gets a well-formed fault, so the client has a response
    // to decode.
    const QByteArray garbage = AnswerFlrigBody("<html>", panel, state);
    ASSERT_TRUE(DecodeResponse(garbage) && DecodeResponse(garbage)->Fault);
}

// Every method listed answers (no "unknown method"), and what is not listed
// is unknown: the list is what is implemented.
TEST(FlrigMethods, ListMethodsIsWhatIsImplemented)
{
    TFakeRigctlPanel panel;
    TFlrigState state;
    const std::optional<TDecodedResponse> listed =
        DecodeResponse(AnswerFlrigBody(Call("system.listMethods", {}), panel, state));
    // Stops the test before listed is dereferenced below, should the answer not decode or be a
    // fault.
    ASSERT_TRUE(listed && !listed->Fault);
    QList<QByteArray> names;
    for (const TFlrigValue &v : listed->Value.Items)
        names.append(v.Text);
    // The lists are compared element by element, so the order of the names counts as well.
    EXPECT_EQ(names, FlrigMethodNames());
    // The comparison above would still hold if a method vanished from the server's own list. These
    // names are written out so that losing one of them shows.
    for (const char *name : {"rig.get_vfo", "rig.set_vfoA", "rig.get_modes", "rig.get_bws", "rig.set_ptt",
                                   "rig.get_sideband", "rig.cwio_get_wpm", "main.get_version", "rig.get_xcvr"})
        EXPECT_TRUE(names.contains(name)) << name;
    // Each method is called without parameters. Sets may answer with a fault such as "a frequency
    // in Hz is needed"; that passes, since only the word "unknown" counts as a failure.
    for (const QByteArray &name : names) {
        const QByteArray xml = AnswerFlrigBody(Call(name, {}), panel, state);
        EXPECT_FALSE(xml.contains("unknown")) << name.toStdString();
    }
    EXPECT_TRUE(AnswerFlrigBody(Call("rig.set_notch", Param("<i4>0</i4>")), panel, state).contains("unknown method"));
}

// A mode name set reads back until the mode changes anywhere, then the base
// name; rigctld's rule. The sideband follows the name.
TEST(FlrigMethods, AModeNameHoldsUntilTheModeChangesElsewhere)
{
    TFakeRigctlPanel panel;
    TFlrigState state;
    // Panel and state are captured by reference and live through the whole test, so each step
    // below builds on the ones before it and their order matters.
    const auto ask = [&](const QByteArray &method, const QByteArray &params = {}) {
        return Answer({method, params, {}}, panel, state);
    };
    EXPECT_EQ(ask("rig.set_modeA", Param("D-USB")), "i4:0");
    EXPECT_EQ(ask("rig.get_modeA"), "D-USB");
    EXPECT_EQ(ask("rig.get_sideband"), "U");
    EXPECT_EQ(ask("rig.set_vfoA", Param("<double>14074000</double>")), "i4:0"); // a tuning, not a mode change
    EXPECT_EQ(ask("rig.get_mode"), "D-USB");
    // The mode is written straight into the fake panel, without a call, as if someone had changed
    // it on the receiver.
    panel.Current.Mode = 0; // LSB on the panel
    // This read is needed: it is the call in which the change to LSB can be noticed. Without it
    // the next read would find mode 1 again, just as rig.set_modeA left it, and nothing would tell
    // that D-USB had been dropped in between.
    EXPECT_EQ(ask("rig.get_mode"), "LSB");
    panel.Current.Mode = 1; // and back to USB
    EXPECT_EQ(ask("rig.get_mode"), "USB");

    EXPECT_EQ(ask("rig.set_mode", Param("CW-R")), "i4:0");
    EXPECT_EQ(ask("rig.get_mode"), "CW-R");
    EXPECT_EQ(ask("rig.get_sideband"), "L");
    panel.Current.Mode = 3;
    EXPECT_EQ(ask("rig.get_mode"), "AM"); // the receiver's DSB, as clients know it
    panel.Current.Mode = 4;
    EXPECT_EQ(ask("rig.get_mode"), "FSK");

    // From here on the fake panel turns requests down, and each result must come back as a fault
    // with its own text.
    panel.Result = TRigSetResult::NotConnected;
    EXPECT_EQ(ask("rig.set_mode", Param("FSK-R")), "fault:rig.set_mode: the receiver is not connected");
    // The receiver's mode is already 4, which FSK-R maps to as well. Had the failed set stored its
    // name, this would read "FSK-R", so a name may be remembered only once the panel has accepted
    // it.
    EXPECT_EQ(ask("rig.get_mode"), "FSK");
    panel.Result = TRigSetResult::Stalled;
    EXPECT_EQ(ask("rig.set_vfo", Param("<double>7000000</double>")),
              "fault:rig.set_vfo: the line to the receiver takes nothing now");
    panel.Result = TRigSetResult::Refused;
    EXPECT_EQ(ask("rig.set_vfo", Param("<double>7000000</double>")),
              "fault:rig.set_vfo: the panel does not take this tuning now");
    // Still the frequency set near the start of the test: neither of the two failed sets to
    // 7000000 has changed what is read.
    EXPECT_EQ(ask("rig.get_vfo"), "14074000");
}

TEST(FlrigMethods, TuningWithoutModeOrBandwidth)
{
    TFakeRigctlPanel panel;
    TFlrigState state;
    // -1 stands for a mode and a bandwidth that are not known, while the frequency is. Reads then
    // answer with empty strings in the usual shape and not with a fault, so rig.get_bw stays a
    // pair.
    panel.Current = PanelTuning{7050000, -1, -1};
    EXPECT_EQ(Answer({"rig.get_mode", {}, {}}, panel, state), "");
    EXPECT_EQ(Answer({"rig.get_bw", {}, {}}, panel, state), "[,]");
    EXPECT_EQ(Answer({"rig.set_mode", Param("USB"), {}}, panel, state), "i4:0");
    // The tuning sent must be complete, so the unknown bandwidth is replaced by index 2 instead of
    // passing on -1. The extra parentheses keep the macro from splitting the braces at their
    // commas.
    EXPECT_EQ(panel.Requests.back(), (PanelTuning{7050000, 1, 2})); // no filter to keep: 3 kHz
    EXPECT_EQ(Answer({"cwio", {}, {}}, panel, state), "fault:cwio: unknown method name");
    // The speed is kept between calls: a new session of panel and state reads 20, and this one
    // reads 28 after the set.
    EXPECT_EQ(Answer({"rig.cwio_set_wpm", Param("<i4>28</i4>"), {}}, panel, state), "i4:0");
    EXPECT_EQ(Answer({"rig.cwio_get_wpm", {}, {}}, panel, state), "i4:28");
}

} // namespace
