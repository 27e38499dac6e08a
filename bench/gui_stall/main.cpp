// SPDX-License-Identifier: GPL-3.0-or-later
// GUI stall: the longest time the event loop does not turn while the real
// main window does one thing, against an empty event loop measured in the
// same run. Each round, in this order, on a new panel in a folder of its own
// (100 000 memories, one scan range), talking over a pty to the receiver
// emulator (qtx57-sim behind a symlink, as a /dev/serial/by-id name):
//   empty loop          - nothing runs (baseline, at the start of the round)
//   start               - the main window made (the lists read) and shown, up
//                         to its first expose (the font database filled on a
//                         worker thread at the program's start, as the
//                         program does)
//   connect at start    - then until the title says connected
//   connect button      - released, then pushed by a posted mouse click,
//                         until connected
//   memory editor       - its first opening from the menu (the window is made
//                         then), until it is exposed; closed again unmeasured
//   Apply               - the serial settings window's Apply (port reopened)
//   Apply during a connect    - Apply while the line opens and settles
//   Apply during a disconnect - Apply while the line closes
//   device lost during Apply  - the emulator ends while the Apply reopens
//                         the line, until it is awaited; then back
//   stalled SET mode, 5 s - SET pushed over a line that takes no bytes
//                         (output stopped on the pty, as by XOFF), a new
//                         tuning every 200 ms for 5 s, then the line moves
//                         and the last tuning reaches the receiver (a pty
//                         of this program's own, with the emulator behind it)
//   close, <flow control> - a send, then the connect button released, in
//                         each flow-control mode the port accepts
//   reconnect           - the emulator ends (the device is gone) until the
//                         title says it is awaited; a new emulator behind the
//                         same name until connected again
//   MW, DEL             - a memory stored, then deleted, with 100 000
//                         memories, each for 1 s (the saves they cause included)
//   editor edit         - the memory editor open, a row in the middle
//                         selected, its frequency changed and 更新 (1 s)
//   import, editor open - a 10 000-row CSV imported into the 100 000 memories
//                         with the memory editor open and a row selected (1 s)
//   import, editor closed - another 10 000 rows with the editor closed (1 s)
//   band scan           - a click on Scan, the given steps at 1 s, a click
//                         again; the files written during it are counted
//   close               - the main window closed (files saved) until Closed
//   empty loop          - nothing runs (baseline, at the end of the round)
// Starting and ending the emulator block this program and are left out.
// Prints, per operation, the median and largest over the rounds of each
// round's longest gap, and the ratio of the median to the empty loop's; the
// imports' ratio (open to closed), and the writes per file and second during
// the band scan (goal: at most one per file a second);
// the goal (16 ms, one frame at 60 Hz) is printed as met or not. Nothing is
// asserted.
//
//   bench_gui_stall [rounds] [scan-steps]   (default 3 rounds, 3 steps)
#include "StallMeter.h"

#include "app/ToolkitLoad.h"
#include "app/QTX57Main.h"
#include "channels/MemEdit.h"
#include <QLineEdit>
#include "common/ProgramFolder.h"
#include "serial/SetSerial.h"
#include "serial/Setting.h"
#include "tests/support/PtyPair.h"
#include "tests/tools/SimRunner.h"
#include "tools/ReceiverEmulator.h"
#include "widgets/TqvButton.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMouseEvent>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace {

const QString kBase = QStringLiteral("QTX57 CONTROLLER V1.21: ");
const QString kConnected = kBase + QStringLiteral("QTX-57Aへ接続しました");
const QString kWaiting = kBase + QStringLiteral("QTX-57Aの再接続を待っています");
const QString kEmpty = QStringLiteral("empty loop");
constexpr double kGoalMs = 16;
constexpr int kTailMs = 50;      // a phase lasts this long past its end condition
constexpr int kEmptyMs = 300;    // each empty-loop phase
constexpr int kBoundMs = 15000;  // a phase that takes longer is reported and ended

[[noreturn]] void Fail(const QString &what)
{
    std::fprintf(stderr, "bench_gui_stall: %s\n", qPrintable(what));
    std::exit(1);
}

void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        Fail(QStringLiteral("cannot write ") + path);
}

// A CSV of count memories the import takes, their names starting with prefix.
QByteArray ImportCsv(const char *prefix, int count)
{
    QByteArray text = "Name,Frequency,Mode,Bandwidth\r\n";
    for (int i = 0; i < count; ++i)
        text += prefix + QByteArray::number(i) + "," + QByteArray::number(5'000'000 + i * 10) + ",USB,3KHz\r\n";
    return text;
}

QByteArray Memories(int count)
{
    QByteArray text;
    text.reserve(qsizetype(count) * 20);
    for (int i = 0; i < count; ++i)
        text += "M" + QByteArray::number(i).rightJustified(6, '0') + "="
                + QByteArray::number(1'000'000 + i * 10).rightJustified(8, '0') + QByteArray::number(i % 5)
                + QByteArray::number(i % 6) + "\r\n";
    return text;
}

struct Panel;
void ApplyWhenDone(Panel &panel, bool &applied);

// A click as the window system delivers one: press and release through the queue.
void PostClick(QWidget *widget)
{
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    const QPointF global = widget->mapToGlobal(at);
    QCoreApplication::postEvent(widget, new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton,
                                                        Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(widget, new QMouseEvent(QEvent::MouseButtonRelease, at, global, Qt::LeftButton,
                                                        Qt::NoButton, Qt::NoModifier));
}

// The program's main window, made as the program makes it.
struct Panel {
    std::unique_ptr<TQTX57MainForm> main;
    bool closed = false;

    void Make()
    {
        main = std::make_unique<TQTX57MainForm>();
        main->SetProblemReporter([](const QString &caption, const QStringList &lines) {
            std::fprintf(stderr, "bench_gui_stall: %s: %s\n", qPrintable(caption), qPrintable(lines.join(", ")));
        });
        QObject::connect(main.get(), &TQTX57MainForm::Closed, [this] { closed = true; });
    }
    void Destroy()
    {
        main.reset();
        closed = false;
    }
    bool Connected() const { return main && main->windowTitle() == kConnected; }
    bool Waiting() const { return main && main->windowTitle() == kWaiting; }
    bool Exposed() const { return main && main->windowHandle() && main->windowHandle()->isExposed(); }
};

// The settings window's Apply; applied is set once the line says so.
void ApplyWhenDone(Panel &panel, bool &applied)
{
    QObject::connect(&panel.main->Line(), &TReceiverPort::SettingsApplied, panel.main.get(),
                     [&applied] { applied = true; }, Qt::SingleShotConnection);
    panel.main->SettingForm()->TSetSerialFrame1->Button1->click();
}

// The start ends at the main window's first expose: the connect that the
// window queues behind it would otherwise run before the next turn and count
// as the start's.
class ExposeSplit : public QObject {
public:
    ExposeSplit(StallMeter &meter, QString next) : m_meter(meter), m_next(std::move(next)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *window = qobject_cast<QWindow *>(watched);
        if (event->type() == QEvent::Expose && window && window->isExposed()) {
            window->removeEventFilter(this);
            m_meter.Phase(m_next);
        }
        return false;
    }

private:
    StallMeter &m_meter;
    QString m_next;
};

// One step of a round: an action, then turns of the loop until the condition holds.
struct Step {
    QString phase; // empty: not measured
    std::function<void()> begin;
    std::function<bool()> done;
};

class Rounds {
public:
    Rounds(StallMeter &meter, std::vector<Step> steps, int rounds)
        : m_meter(meter), m_steps(std::move(steps)), m_rounds(rounds)
    {
        m_meter.SetOnTurn([this] { Turn(); });
    }

    void Start() { Begin(); }
    // What a step that does not finish shows of the panel.
    void SetTitle(std::function<QString()> title) { m_title = std::move(title); }
    // Per phase, each round's longest gap in ms.
    const std::map<QString, std::vector<double>> &Results() const { return m_results; }
    std::vector<QString> Phases() const
    {
        std::vector<QString> names;
        for (const Step &step : m_steps)
            if (!step.phase.isEmpty() && std::find(names.begin(), names.end(), step.phase) == names.end())
                names.push_back(step.phase);
        return names;
    }

private:
    void Begin()
    {
        const Step &step = m_steps[m_index];
        if (step.phase.isEmpty() || step.phase != m_meter.Current())
            m_meter.Phase(step.phase.isEmpty() ? QStringLiteral("-") : step.phase);
        m_clock.start();
        m_doneAt = -1;
        if (step.begin)
            step.begin();
    }

    void Turn()
    {
        const Step &step = m_steps[m_index];
        if (m_doneAt < 0 && (!step.done || step.done()))
            m_doneAt = m_clock.elapsed();
        if (m_doneAt < 0 && m_clock.elapsed() > kBoundMs) {
            std::fprintf(stderr, "bench_gui_stall: %s (step %d) did not finish within %d ms; the title: %s\n",
                         qPrintable(step.phase), int(m_index), kBoundMs,
                         m_title ? qPrintable(m_title()) : "?");
            m_doneAt = m_clock.elapsed();
        }
        if (m_doneAt < 0 || m_clock.elapsed() < m_doneAt + kTailMs)
            return;
        Next();
    }

    void Next()
    {
        const bool lastOfPhase = m_index + 1 == m_steps.size() || m_steps[m_index + 1].phase != m_steps[m_index].phase;
        if (lastOfPhase && !m_steps[m_index].phase.isEmpty()) {
            m_meter.Phase(QStringLiteral("-"));
            const QString &phase = m_steps[m_index].phase;
            m_results[phase].push_back(m_meter.TakeLargestMs(phase));
        }
        if (++m_index == m_steps.size()) {
            m_index = 0;
            if (++m_round == m_rounds) {
                m_meter.Stop();
                QCoreApplication::quit();
                return;
            }
        }
        Begin();
    }

    StallMeter &m_meter;
    std::vector<Step> m_steps;
    int m_rounds;
    int m_round = 0;
    size_t m_index = 0;
    QElapsedTimer m_clock;
    qint64 m_doneAt = -1;
    std::function<QString()> m_title;
    std::map<QString, std::vector<double>> m_results;
};

// A receiver of this program's own on a pty whose output it can stop, as a
// receiver that holds the line with XOFF.
class OwnReceiver {
public:
    OwnReceiver() : m_notifier(m_pty.Master(), QSocketNotifier::Read)
    {
        if (!m_pty.IsOpen())
            Fail(QStringLiteral("no pty: ") + m_pty.Error());
        QObject::connect(&m_notifier, &QSocketNotifier::activated, [this] { Serve(); });
    }
    const QString &Path() const { return m_pty.Path(); }
    const QByteArray &Frame() const { return m_emulator.frame(); }
    // Output of the line stopped or started again, for every user of the slave.
    void Stop(bool stopped) { ::tcflow(m_pty.OpenSlave(), stopped ? TCOOFF : TCOON); }

private:
    void Serve()
    {
        char buffer[256];
        const ssize_t count = ::read(m_pty.Master(), buffer, sizeof buffer);
        if (count <= 0)
            return;
        const QByteArray answer = m_emulator.feed(QByteArrayView(buffer, count));
        if (!answer.isEmpty())
            [[maybe_unused]] const ssize_t written = ::write(m_pty.Master(), answer.constData(), size_t(answer.size()));
    }

    qtxtest::PtyPair m_pty{qtxtest::PtyPair::SlaveEnd::Hold};
    ReceiverEmulator m_emulator;
    QSocketNotifier m_notifier;
};

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // As the program does: the fonts are readied on worker threads from the
    // start, not at the first window's first text.
    const TFontConfigLoad fontConfig;
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    const TToolkitLoad toolkit(fontConfig.Ready());
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const int scanSteps = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    // A box would wait for a click nobody gives; the messages go to stderr.
    TSetSerialFrame::SetMessageSink(
        [](const QString &text) { std::fprintf(stderr, "bench_gui_stall: serial: %s\n", qPrintable(text)); });

    QTemporaryDir temp;
    if (!temp.isValid())
        Fail(QStringLiteral("no temporary folder"));
    const QString link = temp.filePath(QStringLiteral("receiver"));
    const QString folder = temp.filePath(QStringLiteral("panel"));
    const QByteArray memories = Memories(100'000);
    const QByteArray scanRange = "bench=0700000012"
                                 + QByteArray::number(7'000'000 + (scanSteps - 1) * 1000).rightJustified(8, '0')
                                 + "\r\n";

    auto sim = std::make_unique<SimRunner>();
    const auto startSim = [&] {
        sim = std::make_unique<SimRunner>();
        QString error;
        if (!sim->start({QStringLiteral("--link"), link}, &error))
            Fail(QStringLiteral("qtx57-sim: ") + error);
    };
    const auto stopSim = [&] { sim->stop(); };

    StallMeter meter;
    Panel panel;
    const QString connectAtStart = QStringLiteral("connect at start");
    ExposeSplit exposeSplit(meter, connectAtStart);
    QElapsedTimer scanClock;
    bool applied = false;
    WriteFile(temp.filePath(QStringLiteral("open.csv")), ImportCsv("O", 10'000));
    WriteFile(temp.filePath(QStringLiteral("closed.csv")), ImportCsv("C", 10'000));
    // Writes of each file during the band scans, and the scans' seconds.
    std::map<QString, long> scanWrites;
    std::map<QString, long> writesBefore;
    double scanSeconds = 0;
    const QStringList savedFiles{QStringLiteral("QTX57_controller.ini"), QStringLiteral("MemList.def"),
                                 QStringLiteral("ScanList.def"), QStringLiteral("MScanList.def"),
                                 QStringLiteral("MGroupList.def")};
    const auto countWrites = [&](bool end) {
        for (const QString &name : savedFiles) {
            const long now = panel.main->Core().FileWrites(WritePath(name));
            if (end)
                scanWrites[name] += now - writesBefore[name];
            else
                writesBefore[name] = now;
        }
    };
    const auto editor = [&] { return panel.main->MemEditForm(); };
    bool asked = false; // the mid-phase action of a phase has been done
    std::unique_ptr<OwnReceiver> own;
    QTimer retune;
    QObject::connect(&retune, &QTimer::timeout, [&] { panel.main->Core().WheelUp(1000); });
    const auto elapsedAtLeast = [&](int ms) { return [&scanClock, ms] { return scanClock.elapsed() >= ms; }; };

    std::vector<Step> steps{
        {kEmpty, [&] { meter.Skip([&] { startSim(); }); }, [] { return true; }},
        {kEmpty, [&] { scanClock.start(); }, elapsedAtLeast(kEmptyMs)},
        // A new folder: the serial settings name the link; the lists; a scan period of 1 s.
        {{}, [&] {
             QDir(folder).removeRecursively();
             QDir().mkpath(folder);
             SetProgramFolder(folder);
             WriteFile(folder + "/Serial0.INI", "[SerialPort]\r\nPort=" + QFile::encodeName(link)
                                                    + "\r\nBaudRate=9600\r\nByteSize=8\r\nParityBit=NONE\r\n"
                                                      "StopBit=1\r\nFlowControl=NONE\r\n");
             WriteFile(folder + "/MemList.def", memories);
             WriteFile(folder + "/ScanList.def", scanRange);
             WriteFile(folder + "/QTX57_controller.ini", "[QTX57]\r\nSCAN=bench\r\nSCAN PERIOD=1\r\n");
         }, {}},
        {QStringLiteral("start, 100 000 memories"), [&] {
             panel.Make();
             panel.main->winId(); // the window handle, to watch for its expose
             panel.main->windowHandle()->installEventFilter(&exposeSplit);
             panel.main->show();
         }, [&] { return panel.Exposed(); }},
        {connectAtStart, {}, [&] { return panel.Connected(); }},
        {{}, [&] { PostClick(panel.main->QTX57_connect_button); }, [&] { return !panel.Connected(); }},
        {QStringLiteral("connect button"), [&] { PostClick(panel.main->QTX57_connect_button); },
         [&] { return panel.Connected(); }},
        {QStringLiteral("memory editor"), [&] { panel.main->N3->trigger(); }, [&] {
             const QWidget *editor = panel.main->MemEditForm();
             return editor->windowHandle() && editor->windowHandle()->isExposed();
         }},
        {{}, [&] { panel.main->MemEditForm()->CloseEditor(); }, [] { return true; }},
        // The settings window is made on first use; not measured.
        {{}, [&] { panel.main->SettingForm(); }, [] { return true; }},
        // The title stays while the line closes and opens again; the apply
        // is over once the line says so and the handshake is answered.
        {QStringLiteral("Apply"), [&] {
             applied = false;
             QObject::connect(&panel.main->Line(), &TReceiverPort::SettingsApplied, panel.main.get(),
                              [&] { applied = true; }, Qt::SingleShotConnection);
             panel.main->SettingForm()->TSetSerialFrame1->Button1->click();
         }, [&] { return applied && panel.Connected(); }},
        // An Apply the line takes while it opens, while it closes, and
        // while it reopens for the Apply when the device goes.
        {{}, [&] { PostClick(panel.main->QTX57_connect_button); },
         [&] { return !panel.Connected() && !panel.main->Line().Busy(); }},
        {QStringLiteral("Apply during a connect"), [&] {
             applied = asked = false;
             PostClick(panel.main->QTX57_connect_button);
         }, [&] {
             if (!asked && panel.main->Line().State() == TSerialLine::TState::Opening) {
                 asked = true;
                 ApplyWhenDone(panel, applied);
             }
             return applied && panel.Connected();
         }},
        {QStringLiteral("Apply during a disconnect"), [&] {
             applied = asked = false;
             PostClick(panel.main->QTX57_connect_button);
         }, [&] {
             if (!asked && panel.main->Line().State() == TSerialLine::TState::Closing) {
                 asked = true;
                 ApplyWhenDone(panel, applied);
             }
             return applied && !panel.main->Line().Busy();
         }},
        {{}, [&] { PostClick(panel.main->QTX57_connect_button); }, [&] { return panel.Connected(); }},
        {QStringLiteral("device lost during Apply"), [&] {
             applied = asked = false;
             ApplyWhenDone(panel, applied);
         }, [&] {
             if (!asked && panel.main->Line().State() == TSerialLine::TState::Opening) {
                 asked = true;
                 meter.Skip(stopSim);
             }
             return applied && !panel.main->Line().Busy() && panel.Waiting();
         }},
        {QStringLiteral("device lost during Apply"), [&] { meter.Skip(startSim); }, [&] { return panel.Connected(); }},
        // SET mode over a line that takes nothing for 5 s.
        {{}, [&] {
             own = std::make_unique<OwnReceiver>();
             applied = false;
             TSerialSettings settings = panel.main->Line().Settings();
             settings.Port = QFile::encodeName(own->Path());
             QObject::connect(&panel.main->Line(), &TReceiverPort::SettingsApplied, panel.main.get(),
                              [&] { applied = true; }, Qt::SingleShotConnection);
             panel.main->Line().Apply(settings);
         }, [&] { return applied && panel.Connected(); }},
        {QStringLiteral("stalled SET mode, 5 s"), [&] {
             asked = false;
             PostClick(panel.main->SETButton);
             own->Stop(true);
             scanClock.start();
             retune.start(200);
         }, [&] {
             if (!asked && scanClock.elapsed() >= 5000) {
                 asked = true;
                 retune.stop();
                 own->Stop(false);
             }
             const std::optional<QByteArray> frame = panel.main->Core().MakeFrame();
             return asked && frame && own->Frame() == *frame;
         }},
        {{}, [&] { PostClick(panel.main->SETButton); }, [&] { return !panel.main->SETButton->Push(); }},
        {{}, [&] {
             applied = false;
             TSerialSettings settings = panel.main->Line().Settings();
             settings.Port = QFile::encodeName(link);
             QObject::connect(&panel.main->Line(), &TReceiverPort::SettingsApplied, panel.main.get(),
                              [&] { applied = true; }, Qt::SingleShotConnection);
             panel.main->Line().Apply(settings);
         }, [&] { return applied && panel.Connected(); }},
        {{}, [&] { own.reset(); }, [] { return true; }},
        {QStringLiteral("reconnect"), [&] { meter.Skip(stopSim); }, [&] { return panel.Waiting(); }},
        {QStringLiteral("reconnect"), [&] { meter.Skip(startSim); }, [&] { return panel.Connected(); }},
        {QStringLiteral("MW, 100 000 memories"), [&] {
             scanClock.start();
             panel.main->SetMemListText("bench MW");
             panel.main->MW_ButtonClick();
         }, elapsedAtLeast(1000)},
        {QStringLiteral("DEL, 100 000 memories"), [&] {
             scanClock.start();
             panel.main->SetMemListText("bench MW");
             panel.main->DEL_ButtonClick();
         }, elapsedAtLeast(1000)},
        {{}, [&] {
             editor()->SetReportSink([](const QString &) {});
             editor()->ShowEditor();
         }, [&] { return editor()->windowHandle() && editor()->windowHandle()->isExposed(); }},
        {QStringLiteral("editor edit, 100 000"), [&] {
             scanClock.start();
             editor()->ListBox1Select(50'000);
             editor()->Edit2->setText(QStringLiteral("7123000"));
             editor()->Button8Click();
         }, elapsedAtLeast(1000)},
        {QStringLiteral("import, editor open"), [&] {
             scanClock.start();
             editor()->ListBox1Select(1);
             editor()->ImportFile(temp.filePath(QStringLiteral("open.csv")), 0);
         }, elapsedAtLeast(1000)},
        {{}, [&] { editor()->CloseEditor(); }, [] { return true; }},
        {QStringLiteral("import, editor closed"), [&] {
             scanClock.start();
             editor()->ImportFile(temp.filePath(QStringLiteral("closed.csv")), 0);
         }, elapsedAtLeast(1000)},
        {QStringLiteral("band scan"), [&] {
             scanClock.start();
             countWrites(false);
             PostClick(panel.main->Scan_Button);
         }, elapsedAtLeast(scanSteps * 1000 + 200)},
        {QStringLiteral("band scan"), [&] {
             scanSeconds += scanClock.elapsed() / 1000.0;
             countWrites(true);
             PostClick(panel.main->Scan_Button);
         }, [&] { return !panel.main->Scan_Button->Push(); }},
        {QStringLiteral("close"), [&] { panel.main->close(); }, [&] { return panel.closed; }},
        {{}, [&] {
             panel.Destroy();
             meter.Skip(stopSim);
         }, {}},
        {kEmpty, [&] { scanClock.start(); }, elapsedAtLeast(kEmptyMs)},
    };
    // The close in each flow-control mode the port accepts, after a send,
    // back on the emulator's line; then back to no flow control.
    for (const char *flow : {"RTS/CTS", "XON/XOFF", "HDX ON", "HDX OFF", "NONE"}) {
        const QByteArray name = flow;
        const auto at = std::find_if(steps.begin(), steps.end(), [](const Step &st) { return st.phase == QStringLiteral("band scan"); });
        std::vector<Step> more{
            {{}, [&, name] {
                 applied = false;
                 TSerialSettings settings = panel.main->Line().Settings();
                 settings.Port = QFile::encodeName(link);
                 settings.FlowControl = name;
                 QObject::connect(&panel.main->Line(), &TReceiverPort::SettingsApplied, panel.main.get(),
                                  [&] { applied = true; }, Qt::SingleShotConnection);
                 panel.main->Line().Apply(settings);
                 if (!panel.main->Core().ConnectPushed())
                     PostClick(panel.main->QTX57_connect_button);
             }, [&] { return applied && panel.Connected(); }},
            {QStringLiteral("close, ") + QString::fromLatin1(name), [&] {
                 panel.main->Core().SendCommand("R");
                 PostClick(panel.main->QTX57_connect_button);
             }, [&] { return !panel.main->Core().ConnectPushed() && !panel.main->Line().Busy(); }},
            {{}, [&] { PostClick(panel.main->QTX57_connect_button); }, [&] { return panel.Connected(); }},
        };
        steps.insert(at, more.begin(), more.end());
    }
    Rounds run(meter, std::move(steps), rounds);
    run.SetTitle([&panel] { return panel.main ? panel.main->windowTitle() : QString(); });
    QTimer::singleShot(0, [&] { run.Start(); });
    app.exec();

    const auto &results = run.Results();
    const double empty = Median(results.at(kEmpty));
    std::printf("bench_gui_stall: %d rounds, a band scan of %d steps at 1 s, longest gap between two turns "
                "of the event loop (0 ms timer), median and largest over the rounds\n",
                rounds, scanSteps);
    std::printf("%-26s %10s %10s %10s  %s\n", "", "median ms", "max ms", "ratio", "goal <= 16 ms");
    for (const QString &phase : run.Phases()) {
        const std::vector<double> &each = results.at(phase);
        const double median = Median(each);
        const double largest = *std::max_element(each.begin(), each.end());
        const bool baseline = phase == kEmpty;
        std::printf("%-26s %10.2f %10.2f %9.1fx  %s\n", qPrintable(phase), median, largest,
                    empty > 0 ? median / empty : 0, baseline ? "" : (largest <= kGoalMs ? "met" : "NOT met"));
    }
    const double open = Median(results.at(QStringLiteral("import, editor open")));
    const double closed = Median(results.at(QStringLiteral("import, editor closed")));
    std::printf("import of 10 000 rows, editor open with a row selected / editor closed: %.2fx (goal <= 1.5x)\n",
                closed > 0 ? open / closed : 0);
    std::printf("writes per second during the band scans (%.1f s), goal <= 1 per file:\n", scanSeconds);
    for (const QString &name : savedFiles)
        std::printf("  %-22s %6.2f\n", qPrintable(name), scanSeconds > 0 ? scanWrites[name] / scanSeconds : 0);
    return 0;
}
