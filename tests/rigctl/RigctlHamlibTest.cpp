// SPDX-License-Identifier: GPL-3.0-or-later
// The server against Hamlib itself: Debian's rigctl as the client, and
// rigctld with the dummy rig as the reference for the answers' bytes.
#include "rigctl/RigctlServer.h"
#include "tests/rigctl/FakeRigctlPanel.h"
#include "tests/rigctl/RigctlTestSupport.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

class RigctlHamlib : public ::testing::Test {
protected:
    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(server.Listen(QHostAddress::LocalHost, 0, &error)) << error.toStdString();
    }

    // rigctl -m 2 against the server, one command.
    TProgramResult Rigctl(const QStringList &command)
    {
        QStringList args{"-m", "2", "-r", "127.0.0.1:" + QString::number(server.Port())};
        return RunProgram("rigctl", args + command);
    }

    TFakeRigctlPanel panel; // 7050000 Hz, LSB, 3 kHz
    TRigctlServer server{panel};
};

TEST_F(RigctlHamlib, RigctlReads)
{
    struct Case {
        QStringList Command;
        QByteArray Out;
    };
    const Case cases[] = {
        {{"f"}, "7050000\n"},
        {{"m"}, "LSB\n3000\n"},
        {{"t"}, "0\n"},
        {{"s"}, "0\nVFOA\n"},
    };
    for (const Case &c : cases) {
        const TProgramResult r = Rigctl(c.Command);
        ASSERT_TRUE(r.Finished) << c.Command.join(' ').toStdString();
        EXPECT_EQ(r.ExitCode, 0) << r.Err.toStdString();
        EXPECT_EQ(r.Out, c.Out) << c.Command.join(' ').toStdString() << "\n" << r.Err.toStdString();
    }
    EXPECT_TRUE(panel.Requests.isEmpty());
}

TEST_F(RigctlHamlib, RigctlSets)
{
    struct Case {
        QStringList Command;
        PanelTuning Wanted;
    };
    const Case cases[] = {
        {{"F", "7000000"}, {7000000, 0, 2}},
        {{"M", "USB", "3000"}, {7000000, 1, 2}},
        {{"M", "CW", "500"}, {7000000, 2, 0}},
        {{"M", "PKTUSB", "-1"}, {7000000, 1, 0}},
        {{"M", "AM", "0"}, {7000000, 3, 3}},
        {{"F", "14074000"}, {14074000, 3, 3}},
    };
    for (const Case &c : cases) {
        const qsizetype before = panel.Requests.size();
        const TProgramResult r = Rigctl(c.Command);
        ASSERT_TRUE(r.Finished);
        EXPECT_EQ(r.ExitCode, 0) << r.Err.toStdString();
        ASSERT_EQ(panel.Requests.size(), before + 1) << c.Command.join(' ').toStdString();
        EXPECT_EQ(panel.Requests.back(), c.Wanted) << c.Command.join(' ').toStdString();
    }
    EXPECT_EQ(Rigctl({"f"}).Out, "14074000\n");
    EXPECT_EQ(Rigctl({"m"}).Out, "AM\n6000\n");
}

TEST_F(RigctlHamlib, RigctlErrors)
{
    struct Case {
        QStringList Command;
        const char *Message; // Hamlib's text for the code answered
    };
    const Case cases[] = {
        {{"T", "1"}, "Feature not available"},
        {{"S", "1", "VFOB"}, "Feature not available"},
        {{"F", "40000000"}, "Invalid parameter"},
        {{"F", "5000"}, "Invalid parameter"},
        {{"M", "FM", "15000"}, "Invalid parameter"},
    };
    for (const Case &c : cases) {
        const TProgramResult r = Rigctl(c.Command);
        ASSERT_TRUE(r.Finished);
        // rigctl prints its error report on standard output
        EXPECT_TRUE(r.Out.contains(c.Message)) << c.Command.join(' ').toStdString() << ":\n" << r.Out.toStdString();
    }
    EXPECT_TRUE(panel.Requests.isEmpty());

    // Hamlib's rig_set_freq returns the IO error; the rigctl program then
    // reopens the rig without printing it, so its trace is where it shows.
    panel.Result = TRigSetResult::NotConnected;
    const TProgramResult r = Rigctl({"-vvvvv", "F", "7000000"});
    EXPECT_TRUE(r.Err.contains("rig_set_freq returning(-6) IO error")) << r.Err.toStdString();
    EXPECT_EQ(panel.Requests.size(), 1);
    EXPECT_EQ(panel.Current.Frequency, 7050000);
}

TEST_F(RigctlHamlib, RigctlSeesTheReceiversCaps)
{
    const TProgramResult r = Rigctl({"1"}); // dump_caps
    ASSERT_TRUE(r.Finished);
    const QString caps = QString::fromLatin1(r.Out);
    EXPECT_TRUE(caps.contains(QRegularExpression(R"(Mode list:.*\bLSB\b)"))) << r.Out.toStdString();
    EXPECT_TRUE(caps.contains(QRegularExpression(R"(Mode list:.*\bFAX\b)")));
    EXPECT_TRUE(caps.contains(QRegularExpression(R"(Mode list:.*\bDSB\b)")));
    EXPECT_TRUE(caps.contains(QRegularExpression(R"(VFO list: VFOA\s*\n)")));
    EXPECT_FALSE(caps.contains(QRegularExpression(R"(Mode list:.*\bFM\b)")));
}

// The sections of a "\dump_state" answer, each line reduced to its form.
struct TDumpShape {
    QList<QByteArray> Positional; // lines up to the key=value part, as forms
    QList<QByteArray> Keys;       // key=value keys in order
    QMap<QByteArray, QByteArray> ValueForms;
    bool Done = false;
};

// "150000.000000 0x1ff -1" -> "D.D X -D": a digit run D, a hex number X.
QByteArray Form(const QByteArray &line)
{
    static const QRegularExpression hex(R"(0x[0-9a-f]+)");
    static const QRegularExpression digits(R"(\d+)");
    QString s = QString::fromLatin1(line);
    s.replace(hex, "X");
    s.replace(digits, "D");
    return s.toLatin1();
}

// Lines that hold a list of numbers ("10 20 30 " or empty) read as one form.
bool IsNumberList(const QByteArray &line)
{
    static const QRegularExpression list(R"(^(\d+ )*$)");
    return list.match(QString::fromLatin1(line)).hasMatch();
}

TDumpShape ShapeOf(const QByteArray &dump)
{
    TDumpShape shape;
    const QList<QByteArray> lines = dump.split('\n');
    for (const QByteArray &line : lines) {
        if (shape.Done)
            break;
        if (line == "done") {
            shape.Done = true;
        } else if (const qsizetype eq = line.indexOf('='); eq > 0) {
            shape.Keys.append(line.left(eq));
            shape.ValueForms.insert(line.left(eq), Form(line.mid(eq + 1)));
        } else {
            shape.Positional.append(line);
        }
    }
    return shape;
}

// Splits the positional lines: the three header lines, the receive and
// transmit ranges, tuning steps and filters up to their end marks, then each
// remaining line on its own.
QList<QList<QByteArray>> Sections(const QList<QByteArray> &lines)
{
    QList<QList<QByteArray>> sections{lines.mid(0, 3)};
    qsizetype i = 3;
    for (const char *end : {"0 0 0 0 0 0 0", "0 0 0 0 0 0 0", "0 0", "0 0"}) {
        QList<QByteArray> section;
        while (i < lines.size()) {
            section.append(lines[i]);
            if (lines[i++] == end)
                break;
        }
        sections.append(section);
    }
    while (i < lines.size())
        sections.append(QList<QByteArray>{lines[i++]});
    return sections;
}

TEST(RigctlReference, DumpStateHasTheFormOfRigctlds)
{
    TReferenceRigctld reference;
    ASSERT_TRUE(reference.Started()) << reference.Error().toStdString();
    TFakeRigctlPanel panel;
    TRigctlServer server(panel);
    ASSERT_TRUE(server.Listen(QHostAddress::LocalHost, 0));

    auto theirs = ConnectClient(reference.Port());
    auto ours = ConnectClient(server.Port());
    ASSERT_TRUE(theirs && ours);
    const QByteArray request = "\\chk_vfo\n\\dump_state\n";
    const TDumpShape ref = ShapeOf(ExchangeUntil(*theirs, request, "\ndone\n").mid(2));
    const TDumpShape got = ShapeOf(ExchangeUntil(*ours, request, "\ndone\n").mid(2));
    ASSERT_TRUE(ref.Done);
    ASSERT_TRUE(got.Done);

    // Positional part: the same sections, every line of a section in the form
    // rigctld gives that section's lines.
    const QList<QList<QByteArray>> refSections = Sections(ref.Positional);
    const QList<QList<QByteArray>> gotSections = Sections(got.Positional);
    ASSERT_EQ(gotSections.size(), refSections.size());
    EXPECT_EQ(got.Positional.mid(0, 3), (QList<QByteArray>{"1", "1", "0"}));
    EXPECT_EQ(got.Positional.front(), ref.Positional.front()); // protocol version
    for (int s = 0; s < refSections.size(); ++s) {
        QSet<QByteArray> forms;
        for (const QByteArray &line : refSections[s])
            forms.insert(IsNumberList(line) ? QByteArray("list") : Form(line));
        for (const QByteArray &line : gotSections[s]) {
            const QByteArray form = IsNumberList(line) ? QByteArray("list") : Form(line);
            EXPECT_TRUE(forms.contains(form)) << "section " << s << ": \"" << line.toStdString()
                                              << "\" unlike rigctld's";
        }
    }
    EXPECT_EQ(gotSections[1].front(), "10000.000000 30000000.000000 0x88d9f -1 -1 0x1 0x1");
    EXPECT_EQ(gotSections[2], (QList<QByteArray>{"0 0 0 0 0 0 0"})); // no transmit range
    EXPECT_EQ(gotSections[4].size(), 6 * 5 + 1);                      // five filters per mode

    // key=value part: our keys in rigctld's order, values in its forms.
    qsizetype from = 0;
    for (const QByteArray &key : got.Keys) {
        const qsizetype at = ref.Keys.indexOf(key, from);
        ASSERT_GE(at, 0) << key.toStdString() << " missing or out of rigctld's order";
        from = at + 1;
        if (key != "rigctld_version") {
            EXPECT_EQ(got.ValueForms.value(key), ref.ValueForms.value(key)) << key.toStdString();
        }
    }
    EXPECT_EQ(got.ValueForms.size(), got.Keys.size());
}

// Answers that do not depend on the rig, or where the dummy rig is put in the
// fake panel's tuning first, must be rigctld's byte for byte.
TEST(RigctlReference, AnswersAreRigctldsByteForByte)
{
    TReferenceRigctld reference;
    ASSERT_TRUE(reference.Started()) << reference.Error().toStdString();
    TFakeRigctlPanel panel; // 7050000 Hz, LSB, 3 kHz
    TRigctlServer server(panel);
    ASSERT_TRUE(server.Listen(QHostAddress::LocalHost, 0));
    auto theirs = ConnectClient(reference.Port());
    auto ours = ConnectClient(server.Port());
    ASSERT_TRUE(theirs && ours);
    // The dummy rig answers "v" with "VFOA" until a "V" names it "Main": the V cases come last.
    ASSERT_EQ(Exchange(*theirs, "F 7050000\nM LSB 3000\nS 0 VFOA\n", 3), "RPRT 0\nRPRT 0\nRPRT 0\n");

    // rigctld 4.5 keeps the last separator other than "+" for every later "+"
    // command: the "+" lines come before the others. An extended "\chk_vfo"
    // leaves its next commands extended there, so it is left to the tables.
    const char *lines[] = {
        "f", "\\get_freq", "+f", "+\\get_freq", "m", "+m", "v", "+v", "s", "+s",
        "\\get_powerstat", "+\\get_powerstat", "\\get_lock_mode", "+\\get_lock_mode",
        "\\chk_vfo",
        "F 7050000", "+F 7050000", "\\set_freq 7050000.000000", "F abc", "+F abc",
        "M LSB 3000", "+M LSB 3000", "\\set_mode LSB 3000", "S 0 VFOA", "+S 0 VFOA",
        "f\r", "  f", "f\nm\nv",
        // several commands on a line; CR ends a line
        "f m", "fm", "ff", "f v", "\\get_freq \\get_mode", "F 7050000 f m", "M LSB 3000 m", "f 7 m",
        "+f m", "f\rm", "f\r\rm\r", "f\r\nm",
        ";f", "|f", ",f", ";m", "|\\get_mode", ",m", ";v", ";\\get_split_vfo",
        ";\\get_powerstat", "|\\get_lock_mode", "f;m", "m|f",
        ";F 7050000", "|F 7.05e6", ";M LSB 3000",
        "V VFOA", "+V VFOA", "V Foo",
    };
    for (const char *line : lines) {
        const QByteArray text = QByteArray(line) + "\n";
        const QByteArray answer = ExchangeFenced(*ours, text);
        EXPECT_EQ(answer, Exchange(*theirs, text, int(answer.count('\n')), 5000)) << '"' << line << '"';
        // Nothing more from rigctld than that.
        ASSERT_EQ(Exchange(*theirs, "\\chk_vfo\n", 1), "0\n") << "after \"" << line << '"';
    }
    // "q" last: the reference closes too, and runs nothing after it.
    EXPECT_EQ(Exchange(*ours, "q f\n", 1), Exchange(*theirs, "q f\n", 1));
}

} // namespace
