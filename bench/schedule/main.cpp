// SPDX-License-Identifier: GPL-3.0-or-later
// The broadcast schedule on a generated file of 12 000 lines, in alternating
// rounds against reading the same file as lines (QFile::readLine into a
// list, the least any reader of a line format does; the plain read into
// memory, QFile::readAll, is shown beside it): the load (read, parse, first
// on-air list), the parse alone, the on-air refresh with and without
// filters, the window's opening (shown and painted) against a bare window of
// one table, and the resident memory the loaded schedule adds. Prints
// medians and ratios; asserts nothing. Goals, each printed as met or not:
// load at most 100 ms and 3x the read as lines, refresh at most 5 ms,
// window at most 100 ms, at most 10 MiB.
#include "app/ScheduleForm.h"
#include "core/PanelCore.h"
#include "schedule/EiBiSchedule.h"
#include "schedule/ScheduleModel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kLines = 12'000;
constexpr int kRounds = 21;

QByteArray Schedule(int lines)
{
    QRandomGenerator random(57);
    static const char *const kDays[] = {"", "", "", "Mo-Fr", "Sa,Su", "1245", "Tu-Sa", "irr", "24Dec", "Sa-Mo"};
    static const char *const kStations[] = {"Radio Example", "R\xe1" "dio Par\xe1", "Voice of Testing",
                                            "China Radio Int.", "BBC", "Deutsche Welle", "R. Nacional \x80"};
    static const char *const kTargets[] = {"Eu", "WEu", "SAm", "NAm", "FE", "SEA", "ME", "Af"};
    QByteArray text = "kHz:75;Time(UTC):93;Days:59;ITU:49;Station:201;Lng:49;Target:62;Remarks:135;P:35;Start:60;Stop:60;\r\n";
    for (int i = 0; i < lines; ++i) {
        if (i % 600 == 599) { // a line that does not read
            text += "9x99;0000-0100;;USA;Bad;E;Eu;;1;;\r\n";
            continue;
        }
        const int khz = 150 + int(random.bounded(26'000));
        const int start = int(random.bounded(24)) * 100 + int(random.bounded(4)) * 15;
        const int end = (start / 100 + 1 + int(random.bounded(3))) % 24 * 100 + start % 100;
        text += QByteArray::number(khz) + (i % 5 ? "" : ".5") + ';';
        text += QByteArray::number(start).rightJustified(4, '0') + '-' + QByteArray::number(end).rightJustified(4, '0') + ';';
        text += QByteArray(kDays[random.bounded(10)]) + ";USA;" + kStations[random.bounded(7)] + ";E;";
        text += QByteArray(kTargets[random.bounded(8)]) + ";remark;1;" + (i % 7 ? "" : "0111") + ";" + (i % 11 ? "" : "1502[0226]") + "\r\n";
    }
    return text;
}

double Ms(const QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1e6; }

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

long ResidentKiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

double Time(const std::function<void()> &op)
{
    QElapsedTimer t;
    t.start();
    op();
    return Ms(t);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("sked-b26.csv"));
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(Schedule(kLines));
    }
    TPanelCore core;
    core.SetTuning({9'500'000, 3, 3});
    core.AppendLine(TListId::ScanRanges, "31m=094000003209900000");

    // The memory first, before other rounds have left freed memory about.
    const long before = ResidentKiB();
    auto model = std::make_unique<TScheduleModel>(core);
    model->Load(path);
    const long after = ResidentKiB();

    std::vector<double> read, lines, load, parse;
    for (int round = 0; round < kRounds; ++round) {
        QByteArray bytes;
        read.push_back(Time([&] {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                bytes = file.readAll();
        }));
        lines.push_back(Time([&] {
            QFile file(path);
            QByteArrayList all;
            if (file.open(QIODevice::ReadOnly))
                while (!file.atEnd())
                    all.append(file.readLine());
        }));
        parse.push_back(Time([&] { eibi::ReadSchedule(bytes, 7); }));
        TScheduleModel model(core);
        load.push_back(Time([&] { model.Load(path); }));
    }

    std::vector<double> refresh, filtered;
    for (int round = 0; round < kRounds; ++round) {
        refresh.push_back(Time([&] { model->Refresh(); }));
        model->SetTextFilter(QStringLiteral("radio"));
        model->SetAtDial(true);
        model->SetBand("31m");
        filtered.push_back(Time([&] { model->Refresh(); }));
        model->SetTextFilter({});
        model->SetAtDial(false);
        model->SetBand({});
    }

    std::vector<double> window, bare, first;
    for (int round = 0; round < 7; ++round) {
        bare.push_back(Time([&] {
            QTableView view;
            view.setModel(model.get());
            view.resize(760, 420);
            view.show();
            if (!QTest::qWaitForWindowExposed(&view))
                std::fprintf(stderr, "the bare window was not exposed\n");
            QCoreApplication::processEvents();
        }));
        window.push_back(Time([&] {
            TScheduleForm form(*model);
            form.ShowSchedule();
            if (!QTest::qWaitForWindowExposed(&form))
                std::fprintf(stderr, "the schedule window was not exposed\n");
            QCoreApplication::processEvents();
        }));
        first.push_back(Time([&] {
            TScheduleModel fresh(core);
            fresh.Load(path);
            TScheduleForm form(fresh);
            form.ShowSchedule();
            if (!QTest::qWaitForWindowExposed(&form))
                std::fprintf(stderr, "the schedule window was not exposed\n");
            QCoreApplication::processEvents();
        }));
    }

    const double readMs = Median(read), loadMs = Median(load), linesMs = Median(lines);
    const auto met = [](bool yes) { return yes ? "met" : "NOT met"; };
    const double memoryMiB = double(after - before) / 1024.0;
    std::printf("schedule of %d lines (%lld bytes), %zu broadcasts, %d skipped, %d on the air now\n", kLines,
                QFile(path).size(), model->Schedule().Broadcasts.size(), model->Schedule().Skipped, model->rowCount());
    std::printf("read as lines (baseline)     %8.3f ms\n", linesMs);
    std::printf("read into memory             %8.3f ms  %5.2fx the read as lines\n", readMs, readMs / linesMs);
    std::printf("load (read, parse, on air)   %8.3f ms  %5.2fx the read as lines  (goal: 100 ms and 3x: %s)\n",
                loadMs, loadMs / linesMs, met(loadMs <= 100 && loadMs <= 3 * linesMs));
    std::printf("parse alone                  %8.3f ms  %5.2fx the read as lines\n", Median(parse),
                Median(parse) / linesMs);
    std::printf("on-air refresh               %8.3f ms  (goal: 5 ms: %s)\n", Median(refresh), met(Median(refresh) <= 5));
    std::printf("refresh, text+band+dial      %8.3f ms\n", Median(filtered));
    std::printf("window open, shown, painted  %8.3f ms  %5.2fx a bare table window  (goal: 100 ms: %s)\n",
                Median(window), Median(window) / Median(bare), met(Median(window) <= 100));
    std::printf("first open: model, load, window %5.3f ms\n", Median(first));
    std::printf("memory of the loaded schedule %7.2f MiB  (goal: 10 MiB: %s)\n", memoryMiB, met(memoryMiB <= 10));
    return 0;
}
