// SPDX-License-Identifier: GPL-3.0-or-later
// Scan timing: a band scan at a 1 s period over the receiver emulator on a
// pty, beside a bare QTimer single-shot chain of the same period in the same
// run (offset by half a period so the two never fire together). The receiver
// side stamps each step as it arrives. Prints the step-to-step deviation from
// the period (median, p99, largest) for both and their ratio, the drift over
// the run, and the time of MW and of a recall with 100 000 memories loaded.
//
//   scan_timing [steps] [period-seconds]
#include "core/PanelCore.h"
#include "common/ProgramFolder.h"
#include "serial/SerialLine.h"
#include "tests/support/PtyPair.h"
#include "tools/ReceiverEmulator.h"
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

struct Deviation {
    double median = 0, p99 = 0, largest = 0, drift = 0;
};

// Deviations of the intervals between stamps from the period, in ms.
Deviation Measure(const std::vector<qint64> &stampsNs, double periodMs)
{
    std::vector<double> dev;
    for (size_t i = 1; i < stampsNs.size(); ++i)
        dev.push_back(std::abs((stampsNs[i] - stampsNs[i - 1]) / 1e6 - periodMs));
    Deviation d;
    if (dev.empty())
        return d;
    const double total = (stampsNs.back() - stampsNs.front()) / 1e6;
    d.drift = (total - periodMs * double(dev.size())) / double(dev.size());
    std::sort(dev.begin(), dev.end());
    d.median = dev[dev.size() / 2];
    d.p99 = dev[std::min(dev.size() - 1, size_t(std::ceil(0.99 * double(dev.size()))) - 1)];
    d.largest = dev.back();
    return d;
}

double Ratio(double a, double b)
{
    return b > 0 ? a / b : 0;
}

// The emulator on the master side of a pty; every "\rR" that arrives is a step.
class PtyEmulator {
public:
    PtyEmulator()
    {
        if (!m_pty.IsOpen())
            std::fprintf(stderr, "%s\n", qPrintable(m_pty.Error()));
        m_notifier = std::make_unique<QSocketNotifier>(m_pty.Master(), QSocketNotifier::Read);
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] { Serve(); });
    }
    const QString &Path() const { return m_pty.Path(); }
    std::vector<qint64> steps;
    QElapsedTimer *clock = nullptr;

private:
    void Serve()
    {
        char buffer[256];
        const ssize_t count = ::read(m_pty.Master(), buffer, sizeof buffer);
        if (count <= 0)
            return;
        const QByteArray bytes(buffer, count);
        if (clock && bytes.contains("\rR"))
            steps.push_back(clock->nsecsElapsed());
        const QByteArray answer = m_emulator.feed(bytes);
        if (!answer.isEmpty())
            [[maybe_unused]] ssize_t written = ::write(m_pty.Master(), answer.constData(), size_t(answer.size()));
    }

    ReceiverEmulator m_emulator;
    qtxtest::PtyPair m_pty{qtxtest::PtyPair::SlaveEnd::Hold};
    std::unique_ptr<QSocketNotifier> m_notifier;
};

void Print(const char *name, const Deviation &d)
{
    std::printf("%-18s median %7.3f ms  p99 %7.3f ms  largest %7.3f ms  drift %+7.3f ms/step\n", name,
                d.median, d.p99, d.largest, d.drift);
}

// MW with auto-numbering and a recall, each with 100 000 memories loaded.
void MemoryTimes(TPanelCore &core)
{
    LineList memories;
    for (int i = 1; i <= 100'000; ++i)
        memories.append(QByteArray::number(i).rightJustified(3, '0') + "=0705000020");
    core.ResetList(TListId::Memories, std::move(memories));
    constexpr int rounds = 21;
    std::vector<double> mw, recall;
    QElapsedTimer t;
    for (int r = 0; r < rounds; ++r) {
        t.start();
        core.MemoryWrite(QByteArray());
        mw.push_back(t.nsecsElapsed() / 1e6);
        t.start();
        core.MemListSelect(int(r * 4'000));
        recall.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(mw.begin(), mw.end());
    std::sort(recall.begin(), recall.end());
    std::printf("MW (auto-numbering, 100 000 memories): median %.3f ms\n", mw[rounds / 2]);
    std::printf("recall (100 000 memories, 1 ms settle included): median %.3f ms\n", recall[rounds / 2]);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int steps = argc > 1 ? std::max(3, std::atoi(argv[1])) : 20;
    const int periodS = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1;
    const double periodMs = periodS * 1000.0;

    QTemporaryDir folder;
    SetProgramFolder(folder.path());
    PtyEmulator receiver;
    {
        QFile ini(folder.filePath("Serial0.INI"));
        ini.open(QIODevice::WriteOnly);
        ini.write("[SerialPort]\r\nPort=" + receiver.Path().toLocal8Bit() + "\r\nFlowControl=NONE\r\n");
    }
    TSerialLine line;
    line.Load();
    TPanelCore core;
    core.SetPort(&line);
    core.ConnectClick(true);
    QElapsedTimer settle;
    settle.start();
    while (!core.ReadTimer()->isActive() && settle.elapsed() < 3000)
        app.processEvents(QEventLoop::AllEvents, 10);
    core.PollTick();
    while (core.Poll().HandshakePending && settle.elapsed() < 5000)
        app.processEvents(QEventLoop::AllEvents, 10);

    // The scan: a range of exactly `steps` steps at 1 kHz.
    core.AppendLine(TListId::ScanRanges, "bench=0700000012" + QByteArray::number(7'000'000 + (steps - 1) * 1000).rightJustified(8, '0'));
    core.SetScanPeriod(periodS);

    QElapsedTimer clock;
    clock.start();
    receiver.clock = &clock;
    std::vector<qint64> bare;
    QTimer chain;
    chain.setSingleShot(true);
    QObject::connect(&chain, &QTimer::timeout, [&] {
        bare.push_back(clock.nsecsElapsed());
        if (int(bare.size()) < steps)
            chain.start(int(periodMs));
    });
    core.ChooseScanRange(core.ScanRanges().findName("bench"));
    core.ScanClick(true);
    QTimer::singleShot(int(periodMs / 2), [&] { chain.start(int(periodMs)); });
    while (int(receiver.steps.size()) < steps || int(bare.size()) < steps) {
        app.processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
        if (clock.elapsed() > qint64(periodMs) * (steps + 5))
            break;
    }
    core.ScanClick(false);

    std::printf("scan_timing: %d steps at %d s, %zu scan steps and %zu bare ticks seen\n", steps, periodS,
                receiver.steps.size(), bare.size());
    const Deviation scan = Measure(receiver.steps, periodMs);
    const Deviation chainDev = Measure(bare, periodMs);
    Print("band scan", scan);
    Print("bare QTimer chain", chainDev);
    std::printf("scan - bare: median %+.3f ms, p99 %+.3f ms (ratios %.2fx, %.2fx)\n", scan.median - chainDev.median,
                scan.p99 - chainDev.p99, Ratio(scan.median, chainDev.median), Ratio(scan.p99, chainDev.p99));

    MemoryTimes(core);
    core.Shutdown();
    return 0;
}
