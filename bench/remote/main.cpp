// SPDX-License-Identifier: GPL-3.0-or-later
// The remote page's latencies and cost, against baselines of the same run:
// - a panel change to the page's digits (a MutationObserver's time), against
//   the same change reaching a bare WebSocket client of the server;
// - a tap on the page's "up" to the receiver's frame on the pty, against the
//   core's own tuning request reaching the pty;
// each as median and 99th percentile with 1 and with 20 pages open;
// - the panel's CPU with 20 idle pages, against no page.
// Usage: bench_remote [--rounds N] [--screenshot FILE.png]
#include "app/QTX57Main.h"
#include "common/ProgramFolder.h"
#include "core/FrequencyDisplay.h"
#include "core/Protocol.h"
#include "servers/Servers.h"
#include "tests/support/Chromium.h"
#include "tests/support/PtyPair.h"
#include "tools/ReceiverEmulator.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkRequest>
#include <QSocketNotifier>
#include <QTimer>
#include <QTemporaryDir>
#include <QWebSocket>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

namespace {

using qtxtest::TChromium;

// Wall-clock milliseconds since the epoch, because the page's marks (timeOrigin plus now) count
// from the same epoch. A steady clock would have no origin in common with the browser.
double NowMs()
{
    return std::chrono::duration<double, std::milli>(std::chrono::system_clock::now().time_since_epoch()).count();
}

double CpuSeconds()
{
    // User plus system time of this process alone, so a browser in its own process is left out.
    // The emulator runs in this process, and its work is included.
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
           + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

struct TFigures {
    double Median = 0;
    double P99 = 0;
};

TFigures Figures(std::vector<double> samples)
{
    if (samples.empty())
        return {};
    std::sort(samples.begin(), samples.end());
    // Takes the sample at index q * n, rounded down: of 100 sorted samples the median is index 50
    // and the 99th percentile index 99, the largest. The min keeps the index inside the vector.
    const auto at = [&](double q) { return samples[std::min(samples.size() - 1, size_t(q * double(samples.size())))]; };
    return {at(0.5), at(0.99)};
}

void Print(const char *what, int pages, const std::vector<double> &page, const std::vector<double> &baseline)
{
    // The samples are passed on by value, so sorting them leaves the caller's order alone. A
    // baseline without samples gives zeros, and the ratios then print as 0.
    const TFigures p = Figures(page);
    const TFigures b = Figures(baseline);
    std::printf("%-28s %2d page(s): median %7.2f ms, p99 %7.2f ms | baseline median %6.2f ms, p99 %6.2f ms | "
                "ratio median %5.1f, p99 %5.1f\n",
                what, pages, p.Median, p.P99, b.Median, b.P99, b.Median > 0 ? p.Median / b.Median : 0.0,
                b.P99 > 0 ? p.P99 / b.P99 : 0.0);
}

// The receiver on a pty: the emulator answers, and the first time each
// frame arrives is noted.
class TPtyReceiver {
public:
    TPtyReceiver()
    {
        // Serve runs from the event loop of this thread, so frames are read and answered just
        // while something processes events, such as a wait or IdleCpu's loop.
        m_notifier = std::make_unique<QSocketNotifier>(m_pty.Master(), QSocketNotifier::Read);
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] { Serve(); });
    }
    const QString &Path() const { return m_pty.Path(); }
    // The carriage return is part of the search, so a frame that has not fully arrived is not
    // counted yet.
    qsizetype Count(const QByteArray &frame) const { return received.count(frame + '\r'); }
    ReceiverEmulator emulator;
    QByteArray received;
    double lastReadMs = 0;

private:
    void Serve()
    {
        char buffer[512];
        const ssize_t count = ::read(m_pty.Master(), buffer, sizeof buffer);
        if (count <= 0)
            return;
        // Noted before the emulator works out its answer, so that work is not in the measured
        // latency.
        lastReadMs = NowMs();
        received.append(buffer, count);
        // Bounds the memory of a long run: past 1 MiB the newest 64 KiB stay. Count sees what is
        // kept and nothing older.
        if (received.size() > 1 << 20)
            received = received.right(1 << 16);
        const QByteArray answer = emulator.feed(QByteArrayView(buffer, count));
        if (!answer.isEmpty())
            [[maybe_unused]] ssize_t written = ::write(m_pty.Master(), answer.constData(), size_t(answer.size()));
    }
    // Declared before the notifier and so destroyed after it: the notifier stops watching the
    // descriptor before the pty goes away.
    qtxtest::PtyPair m_pty{qtxtest::PtyPair::SlaveEnd::Hold};
    std::unique_ptr<QSocketNotifier> m_notifier;
};

// Joins the digit cells from 7 down to 1 and stores the time at which each text first appeared; a
// later return to the same text does not overwrite it. The observer runs after the DOM change and
// before painting, so the mark does not include the paint. Running the script again starts an
// empty map, which an observer from an earlier run then fills too.
const char kObserver[] = R"(
(() => {
  const digits = () => [7,6,5,4,3,2,1].map(n => document.getElementById('digit' + n).textContent).join('');
  window.__marks = new Map();
  new MutationObserver(() => {
    const d = digits();
    if (!window.__marks.has(d)) window.__marks.set(d, performance.timeOrigin + performance.now());
  }).observe(document.getElementById('digits'), {subtree: true, childList: true, characterData: true});
  return true;
})())";

constexpr int kTapBoundMs = 3000;

// Holds the panel, its emulated receiver and the browser for all the measurements. SetUp must
// succeed first. Pages stay open from one measurement to the next until ClosePages, so the order
// of the calls decides how many are open.
class TBench {
public:
    int rounds = 100;

    bool SetUp()
    {
        // The folder and its files must be in place before the form is made, so that the panel
        // starts from these settings and not the user's.
        SetProgramFolder(m_dir.path());
        Write("Serial0.INI", "[SerialPort]\r\nPort=" + m_receiver.Path().toLocal8Bit()
                                 + "\r\nBaudRate=9600\r\nByteSize=8\r\nParityBit=NONE\r\nStopBit=1\r\nFlowControl=NONE\r\n");
        // Port 0 lets the system pick a free port, which is why the address is asked of the
        // running server later.
        Write("QTX57_controller.ini", "[REMOTE]\r\nEnabled=1\r\nAddress=127.0.0.1\r\nPort=0\r\n");
        Write("MemList.def", "7MHz AM=0705000032\r\nNHK World=0975000033\r\nRadio Nikkei 1=0605500033\r\n"
                             "WWV=1000000033\r\n");
        // Three entries that run from 0000 to 2400 with no days given, so the hour of the run does
        // not matter; Screenshot waits for three rows.
        Write("sked-b26.csv", "kHz:75;Time(UTC):93;Days:59;ITU:49;Station:201;Lng:49;Target:62;Remarks:135;"
                              "P:35;Start:60;Stop:60;\n"
                              "9750;0000-2400;;J;NHK World Radio Japan;J;EAs;;1;;\n"
                              "6055;0000-2400;;J;Radio Nikkei 1;J;J;;1;;\n"
                              "3925;0000-2400;;J;Radio Nikkei 1;J;J;;1;;\n");
        m_form = std::make_unique<TQTX57MainForm>();
        m_form->SetProblemReporter([](const QString &, const QStringList &) {});
        m_form->SetLineProblemSink([](const QString &) {});
        m_form->FormShow();
        // The receiver's answers come through the event loop, so this has to wait with events
        // running and not sleep.
        if (!qtxtest::WaitUntil([&] { return Core().Status() == panelstatus::Connected; }, 20000)) {
            std::fprintf(stderr, "the panel did not connect to the emulator\n");
            return false;
        }
        m_url = m_form->Servers()->Url();
        if (!m_browser.Start()) {
            std::fprintf(stderr, "%s\n", qPrintable(m_browser.Error()));
            return false;
        }
        return true;
    }

    TPanelCore &Core() { return m_form->Core(); }

    // The first page pairs; the others share its cookie.
    bool OpenPages(int count)
    {
        // Adds to the pages already open: after OpenPages(1), OpenPages(20) opens 19 more. It
        // closes none, so a smaller count than before needs ClosePages first.
        while (int(m_pages.size()) < count) {
            const QString page = m_browser.NewPage(390, 844, true);
            if (page.isEmpty() || !m_browser.Navigate(page, m_url))
                return false;
            // The code field marks a page that still has to pair. The code is requested just
            // before it is typed in.
            if (m_browser.Evaluate(page, QStringLiteral("!!document.getElementById('code')")).toBool()) {
                m_browser.Evaluate(page, QStringLiteral("document.getElementById('code').value = '%1'")
                                             .arg(m_form->Servers()->NewCode()));
                m_browser.Tap(page, QStringLiteral("#pair"));
            }
            // The status element is tested before its text, because while the next page loads it
            // may not exist yet.
            if (!m_browser.WaitFor(page, QStringLiteral("document.getElementById('status') && document.getElementById("
                                                        "'status').textContent.length > 0 && window.WebSocket")))
                return false;
            m_pages.push_back(page);
        }
        // A page can be ready before the server counts it, so the server's own number decides.
        return qtxtest::WaitUntil([&] { return m_form->Servers()->PageCount() == count; }, 20000);
    }

    bool Screenshot(const QString &path)
    {
        if (!OpenPages(1))
            return false;
        const QString page = m_pages.front();
        m_browser.WaitFor(page, QStringLiteral("document.querySelectorAll('#onair li[data-row]').length === 3"));
        m_browser.Tap(page, QStringLiteral("#digit4"));
        m_browser.Evaluate(page, QStringLiteral("window.scrollTo(0, 0)"));
        const QByteArray png = m_browser.Screenshot(page);
        QFile file(path);
        // True just when every byte was written; main turns this into the exit code.
        return !png.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(png) == png.size();
    }

    // A panel change: the core's tuning in SET mode (no poll puts it back).
    void PanelToPage(int pages)
    {
        OpenPages(pages);
        // The observers must be in place before the first change, or its time would be missed.
        for (const QString &page : m_pages)
            m_browser.Evaluate(page, QString::fromLatin1(kObserver));
        // The argument is the Origin header; it names the server's own address, as a page loaded
        // from there would.
        QWebSocket bare(QStringLiteral("http://127.0.0.1:%1").arg(m_form->Servers()->Port(TServers::TServer::Remote)));
        std::vector<std::pair<int32_t, double>> bareSeen;
        QObject::connect(&bare, &QWebSocket::textMessageReceived, [&](const QString &text) {
            const QJsonObject message = QJsonDocument::fromJson(text.toUtf8()).object();
            if (message.value(QStringLiteral("type")).toString() == QLatin1String("state"))
                bareSeen.push_back({message.value(QStringLiteral("frequency")).toInt(), NowMs()});
        });
        QNetworkRequest request(QUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(m_form->Servers()->Port(TServers::TServer::Remote))));
        // The socket has no share in the browser's cookies, so its token goes into the header by
        // hand.
        request.setRawHeader("Cookie", "qtx_token=" + BareToken());
        bare.open(request);
        // Connected before the first change, as a state sent earlier would not reach this client.
        qtxtest::WaitUntil([&] { return bare.state() == QAbstractSocket::ConnectedState; });

        Core().SetSetMode(true);
        std::vector<double> page, baseline;
        for (int i = 0; i < rounds; ++i) {
            // A frequency not used before in the run, since the page keeps the first time per
            // text. With 100 rounds, one page covers 5,201,000 to 5,300,000 Hz and 20 pages
            // 9,001,000 to 9,100,000 Hz.
            const int32_t hertz = 5'000'000 + (i + 1) * 1000 + pages * 200'000;
            const QString digits = QString::fromLatin1(freqdisplay::CellTexts(hertz));
            const double start = NowMs();
            Core().SetFrequency(hertz);
            for (const QString &p : m_pages) {
                QJsonValue mark;
                // This polling just fetches the mark. The time was taken in the page by the
                // observer, so slow polls and pages asked one after another do not lengthen the
                // figure.
                qtxtest::WaitUntil([&] {
                    mark = m_browser.Evaluate(p, QStringLiteral("window.__marks.get('%1') || 0").arg(digits));
                    return mark.toDouble() > 0;
                });
                page.push_back(mark.toDouble() - start);
            }
            qtxtest::WaitUntil([&] {
                return std::any_of(bareSeen.begin(), bareSeen.end(), [&](const auto &s) { return s.first == hertz; });
            });
            for (const auto &[seen, at] : bareSeen) {
                if (seen == hertz)
                    baseline.push_back(at - start);
            }
            // Emptied so that the next round searches its own messages.
            bareSeen.clear();
        }
        // Back to polling, which TapToFrame relies on to see the receiver's new frequency.
        Core().SetSetMode(false);
        Print("panel change -> page digits", pages, page, baseline);
    }

    // A tap on "up" over the 1 kHz digit, polling: the frame on the pty.
    void TapToFrame(int pages)
    {
        OpenPages(pages);
        const QString page = m_pages.front();
        // Input goes to the page in front; the others stay open and live.
        m_browser.Call(QStringLiteral("Page.bringToFront"), {}, page);
        // Chooses the 1 kHz digit, so that "up" adds the 1000 Hz that the expected frame is built
        // with.
        m_browser.Tap(page, QStringLiteral("#digit3"));
        // The middle of the button in viewport coordinates, which touch events use. It is measured
        // once, so the page must not scroll or change its layout during the rounds.
        const QJsonValue box = m_browser.Evaluate(
            page, QStringLiteral("(() => { const r = document.getElementById('up').getBoundingClientRect();"
                                 " return {x: r.left + r.width / 2, y: r.top + r.height / 2}; })()"));
        const QJsonArray points{QJsonObject{{QStringLiteral("x"), box[QStringLiteral("x")]},
                                            {QStringLiteral("y"), box[QStringLiteral("y")]}}};
        std::vector<double> tap, baseline;
        int lost = 0;
        for (int i = 0; i < rounds; ++i) {
            // Settled: the page shows what the receiver reports.
            const PanelTuning now = Core().Tuning();
            const QString shown = QString::fromLatin1(freqdisplay::CellTexts(now.Frequency));
            m_browser.WaitFor(page, QStringLiteral("[7,6,5,4,3,2,1].map(n => document.getElementById('digit' + n)"
                                                   ".textContent).join('') === '%1'")
                                        .arg(shown));
            // The frame to wait for is worked out beforehand: from 7,050,000 Hz a tap should send
            // the one for 7,051,000 Hz, with mode and bandwidth unchanged.
            PanelTuning next = now;
            next.Frequency += 1000;
            const QByteArray frame = *MakeFrame(next);
            // The same frame may already be in the buffer from earlier, so a rise in the count is
            // what shows the new one.
            const qsizetype before = m_receiver.Count(frame);
            // Starts before the finger goes down, so handing both touch events to the browser is
            // part of the latency.
            const double start = NowMs();
            m_browser.Call(QStringLiteral("Input.dispatchTouchEvent"),
                           {{QStringLiteral("type"), QStringLiteral("touchStart")}, {QStringLiteral("touchPoints"), points}},
                           page);
            // Lifting the finger completes the tap; an empty list of points says that no finger is
            // left.
            m_browser.Call(QStringLiteral("Input.dispatchTouchEvent"),
                           {{QStringLiteral("type"), QStringLiteral("touchEnd")}, {QStringLiteral("touchPoints"), QJsonArray{}}},
                           page);
            // A tap without a frame in time is counted as lost and its baseline is skipped too, so
            // both lists cover the same rounds.
            if (!qtxtest::WaitUntil([&] { return m_receiver.Count(frame) > before; }, kTapBoundMs)) {
                ++lost;
                continue;
            }
            tap.push_back(m_receiver.lastReadMs - start);
            // The core has to take over the tapped frequency first, or the direct request would
            // overlap with the tap's own tuning.
            qtxtest::WaitUntil([&] { return Core().Frequency() == next.Frequency; });

            // The baseline: the core's own request for the next step.
            PanelTuning direct = next;
            direct.Frequency += 1000;
            const QByteArray directFrame = *MakeFrame(direct);
            // The same count comparison and the same time stamp as for the tap, so the two figures
            // differ by the way through browser and server.
            const qsizetype directBefore = m_receiver.Count(directFrame);
            const double directStart = NowMs();
            Core().RequestTuning(direct);
            qtxtest::WaitUntil([&] { return m_receiver.Count(directFrame) > directBefore; });
            baseline.push_back(m_receiver.lastReadMs - directStart);
            qtxtest::WaitUntil([&] { return Core().Frequency() == direct.Frequency; });
            // Each full round climbs 2 kHz, so a long run would leave the band: from 7 MHz the 25
            // MHz limit is passed after about 9000 rounds. Mode and bandwidth are kept.
            if (Core().Frequency() > 25'000'000)
                Core().RequestTuning({7'000'000, now.Mode, now.Bandwidth});
        }
        Print("tap -> receiver frame", pages, tap, baseline);
        if (lost > 0)
            std::printf("  %d of %d taps gave no click in Chromium within %d ms (left out above)\n", lost, rounds,
                        kTapBoundMs);
    }

    void IdleCpu(int pages, double seconds)
    {
        // Runs the event loop for the given time, so polling, emulator and server go on as usual,
        // and gives CPU time as a share of real time: 0.25 s over 5 s is 5 %. The divisor is the
        // time that really passed, as the timer may fire late.
        const auto measure = [&] {
            const double cpu = CpuSeconds();
            const double start = NowMs();
            QEventLoop loop;
            QTimer::singleShot(int(seconds * 1000), &loop, &QEventLoop::quit);
            loop.exec();
            return (CpuSeconds() - cpu) / ((NowMs() - start) / 1000) * 100;
        };
        // Measured before any page is opened, so the caller must start with none.
        const double without = measure();
        OpenPages(pages);
        const double with = measure();
        std::printf("panel CPU, polling, %2d idle pages: %5.2f %% | no page: %5.2f %% | ratio %4.1f\n", pages, with,
                    without, without > 0 ? with / without : 0.0);
    }

    void ClosePages()
    {
        for (const QString &page : m_pages)
            m_browser.Call(QStringLiteral("Page.close"), {}, page);
        m_pages.clear();
        // Waits until the server has dropped them all, so that connections on their way out do not
        // count towards the next OpenPages.
        qtxtest::WaitUntil([&] { return m_form->Servers()->PageCount() == 0; }, 20000);
    }

private:
    void Write(const char *name, const QByteArray &bytes)
    {
        // Opened without text translation, so the CR LF line ends reach the file as given.
        QFile file(QDir(m_dir.path()).filePath(QString::fromLatin1(name)));
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }
    // A token of its own for the bare client.
    QByteArray BareToken()
    {
        // Pairs directly with the server in this process, without a page; the fresh code is used
        // at once.
        const QString code = m_form->Servers()->NewCode();
        return m_form->Servers()->Pair(QStringLiteral("bench"), code.toLatin1(), QStringLiteral("bench"));
    }

    // The members are destroyed from the bottom up: the browser, then the form, then the receiver
    // whose pty the form has open, and last the folder with the settings.
    QTemporaryDir m_dir;
    TPtyReceiver m_receiver;
    std::unique_ptr<TQTX57MainForm> m_form;
    TChromium m_browser;
    QString m_url;
    std::vector<QString> m_pages;
};

} // namespace

int main(int argc, char **argv)
{
    // Runs without a display unless the caller has chosen a platform. It must be set before
    // QApplication, which reads it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Line by line even into a pipe or file, so results show as soon as they are measured.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    TBench bench;
    QString screenshot;
    const QStringList args = app.arguments();
    // Stops before the last argument, since an option needs a value after it; a lone "--rounds" at
    // the end is ignored. A value that is no number reads as 0 and becomes 1 round.
    for (qsizetype i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--rounds"))
            bench.rounds = std::max(1, args[i + 1].toInt());
        if (args[i] == QLatin1String("--screenshot"))
            screenshot = args[i + 1];
    }
    if (!bench.SetUp())
        return 1;
    if (!screenshot.isEmpty())
        return bench.Screenshot(screenshot) ? 0 : 1;
    // Comes first because its baseline needs a panel without pages; the pages are then closed so
    // that the next run really has one.
    bench.IdleCpu(20, 5);
    bench.ClosePages();
    // In rising order, as OpenPages can add pages but not take them away.
    for (const int pages : {1, 20}) {
        bench.PanelToPage(pages);
        bench.TapToFrame(pages);
    }
    bench.ClosePages();
    return 0;
}
