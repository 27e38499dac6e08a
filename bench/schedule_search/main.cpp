// SPDX-License-Identifier: GPL-3.0-or-later
// The schedule searched as a listener types, on files of 10 000 and 100 000
// broadcasts made of real EiBi lines (tests/schedule/data/real) at other
// frequencies: each keystroke of "china radio", "english" and "9400-9500"
// over the whole file ("any time"), against the plain way of doing it (each
// station name decoded and searched with QString::contains, case ignored,
// accents not), in alternating rounds; the on-air refresh with no filter;
// and the longest pause of the event loop while the 100 000 file is read in
// the background. Prints medians, ratios and whether each goal is met
// (a keystroke at most 20 ms, a refresh at most 5 ms, no pause over 16 ms);
// asserts nothing.
#include "core/PanelCore.h"
#include "schedule/EiBiSchedule.h"
#include "schedule/ScheduleModel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

constexpr int kRounds = 9;

// The real lines, again and again, each copy a little higher in frequency.
QByteArray Schedule(int broadcasts)
{
    QByteArrayList lines;
    for (const char *name : {"sked-b25.csv", "sked-a26.csv"}) {
        QFile file(QStringLiteral(QTX_SOURCE_DIR "/tests/schedule/data/real/") + QLatin1String(name));
        if (file.open(QIODevice::ReadOnly))
            for (const QByteArray &line : file.readAll().split('\n'))
                if (!line.trimmed().isEmpty() && !line.startsWith("kHz:"))
                    lines.append(line.trimmed());
    }
    QByteArray text = "kHz:75;Time(UTC):93;Days:59;ITU:49;Station:201;Lng:49;Target:62;Remarks:135;P:35;Start:60;Stop:60;\r\n";
    for (int i = 0; i < broadcasts && !lines.isEmpty(); ++i) {
        const QByteArray &line = lines[i % lines.size()];
        const qsizetype cut = line.indexOf(';');
        const double khz = line.first(cut).toDouble() + (i / lines.size()) % 400 * 0.5;
        text += QByteArray::number(khz, 'f', 1) + line.sliced(cut) + "\r\n";
    }
    return text;
}

double Ms(const QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1e6; }

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double Time(const std::function<void()> &op)
{
    QElapsedTimer t;
    t.start();
    op();
    return Ms(t);
}

// The plain search: every station decoded and searched, case ignored.
int PlainSearch(const eibi::TSchedule &schedule, const QString &text)
{
    int found = 0;
    for (const eibi::TBroadcast &b : schedule.Broadcasts)
        found += schedule.FieldText(b, eibi::TField::Station).contains(text, Qt::CaseInsensitive);
    return found;
}

const char *Met(bool met) { return met ? "met" : "NOT met"; }

void Run(int broadcasts, TPanelCore &core, const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("sked-b25-%1.csv").arg(broadcasts));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(Schedule(broadcasts));
    file.close();
    TScheduleModel model(core);
    model.SetClock([] { return QDateTime(QDate(2026, 1, 5), QTime(18, 30), Qt::UTC); });
    const double load = Time([&] { model.Load(path); });
    model.SetWhen(TScheduleModel::TWhen::AnyTime);
    std::vector<double> keystrokes, plain, refresh;
    for (int round = 0; round < kRounds; ++round) {
        for (const char *query : {"china radio", "english", "9400-9500"}) {
            const QString text = QString::fromLatin1(query);
            for (qsizetype n = 1; n <= text.size(); ++n) {
                keystrokes.push_back(Time([&] { model.SetTextFilter(text.left(n)); }));
                if (std::getenv("QTX_BENCH_VERBOSE"))
                    std::printf("    \"%s\": %.2f ms, %d rows\n", qPrintable(text.left(n)), keystrokes.back(), model.rowCount());
            }
            model.SetTextFilter({});
            for (qsizetype n = 1; n <= text.size(); ++n)
                plain.push_back(Time([&] { PlainSearch(model.Schedule(), text.left(n)); }));
        }
        model.SetWhen(TScheduleModel::TWhen::Now);
        refresh.push_back(Time([&] { model.Refresh(); }));
        model.SetWhen(TScheduleModel::TWhen::AnyTime);
    }
    const double key = Median(keystrokes), base = Median(plain), now = Median(refresh);
    std::printf("%7d broadcasts: load (read, parse, index) %.1f ms\n", broadcasts, load);
    std::printf("  a keystroke of the search over the whole file: median %.2f ms, slowest %.2f ms "
                "(the plain way: %.2f ms, ratio %.2f) -- goal <= 20 ms: %s\n",
                key, *std::max_element(keystrokes.begin(), keystrokes.end()), base, key / base, Met(key <= 20));
    std::printf("  the on-air refresh (no filter): median %.2f ms -- goal <= 5 ms: %s\n", now, Met(now <= 5));
}

// The longest gap between 1 ms ticks while the file loads on a worker.
void Responsiveness(TPanelCore &core, const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("sked-b25-100000.csv"));
    TScheduleModel model(core);
    QElapsedTimer gap, whole;
    double longest = 0;
    QTimer tick;
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        longest = std::max(longest, Ms(gap));
        gap.restart();
    });
    bool done = false;
    QObject::connect(&model, &TScheduleModel::Refreshed, [&] { done = true; });
    whole.start();
    gap.start();
    tick.start();
    model.LoadInBackground(path);
    while (!done)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    tick.stop();
    std::printf("100 000 broadcasts loaded in the background in %.0f ms; the longest pause of the event loop "
                "%.1f ms (the rows taken and the first refresh included) -- goal <= 16 ms: %s\n",
                Ms(whole), longest, Met(longest <= 16));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    TPanelCore core;
    for (const int broadcasts : {10'000, 100'000})
        Run(broadcasts, core, dir);
    Responsiveness(core, dir);
    return 0;
}
