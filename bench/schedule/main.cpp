// SPDX-License-Identifier: GPL-3.0-or-later
// bench_schedule [FILE]
// The broadcast schedule on a generated file of 12 000 lines made like a real
// EiBi file (or on FILE, a real one), in alternating rounds against reading
// the same file as lines (QFile::readLine into a list, the least any reader
// of a line format does; the plain read into memory, QFile::readAll, is shown
// beside it): the load (read, parse, first on-air list), the parse alone, the
// on-air refresh with and without filters, the window's opening (shown and
// painted) against a bare window of one table, and the resident memory the
// loaded schedule adds. Prints medians and ratios; asserts nothing. Goals,
// each printed as met or not: load at most 100 ms and 3x the read as lines,
// refresh at most 5 ms, window at most 100 ms, at most 10 MiB.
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

// A weighted choice: the weights as counted in a real schedule (sked-b25.csv,
// 10 060 lines).
struct TWeighted {
    const char *Text;
    int Weight;
};

template <size_t N>
const char *Pick(QRandomGenerator &random, const TWeighted (&choices)[N])
{
    int total = 0;
    for (const TWeighted &c : choices)
        total += c.Weight;
    int at = int(random.bounded(total));
    for (const TWeighted &c : choices)
        if ((at -= c.Weight) < 0)
            return c.Text;
    return choices[0].Text;
}

// A station: its name, country, languages and target areas; a station's
// lines share them, as in a real file (780 names, 1 858 distinct country,
// station, language and target in 10 060 lines).
struct TStation {
    QByteArray Name;
    QByteArray Country;
    std::vector<QByteArray> Languages;
    std::vector<QByteArray> Targets;
    QByteArray Site;
};

std::vector<TStation> Stations(QRandomGenerator &random, int count)
{
    static const char *const kFirst[] = {"Radio", "R.", "Voice of", "Radio Nacional", "Sound of", "Trans World Radio",
                                         "Radio Romania", "China Radio", "Adventist World R.", "Radio Exterior",
                                         "Deutsche Welle", "BBC", "All India Radio", "Voz de", "CNR1", "PBS",
                                         "NHK World", "R. Free", "Radio Rebelde", "KBS World"};
    static const char *const kSecond[] = {"Int.", "Hope", "Korea", "Taiwan Int.", "Xinjiang", "Vaticana", "Liberty",
                                          "Asia", "Africa", "Tibet", "Bukarest", "Mundial", "Nederland", "Free Asia",
                                          "Thailand", "Kuwait", "Tirana", "Habana Cuba", "Brasil Central", "Mi Amigo",
                                          "Oromiya", "Sakha", "Polynesie", "Zambia"};
    // A few names with letters past ASCII, as in 1.3 % of a real file's lines.
    static const char *const kAccented[] = {"R\xe1" "dio Clube do Par\xe1", "Radio Exterior Espa\xf1" "a",
                                            "R\xe1" "dio Mission\xe1" "ria", "Radiodifusi\xf3n Nacional",
                                            "Nemzetis\xe9" "gi R\xe1" "di\xf3"};
    // Utility stations: their marks come from the name.
    static const char *const kUtility[] = {"Volmet", "RTTY", "Meteo Fax", "USB/FSK", "Aeradio", "HFDL", "DRM"};
    static const TWeighted kLanguages[] = {
        {"M", 2687}, {"E", 2466}, {"S", 431}, {"R", 387}, {"", 387}, {"F", 314}, {"K", 211}, {"VN", 194},
        {"J", 156}, {"-CW", 155}, {"A", 128}, {"TB", 124}, {"-HF", 124}, {"P", 117}, {"D", 110}, {"FS", 109},
        {"NO", 93}, {"-TY", 88}, {"-TS", 76}, {"UI", 66}, {"A,F", 40}, {"HI", 40}, {"UR", 35}, {"TU", 35},
        {"BE", 30}, {"KU", 30}, {"HK", 25}, {"AM", 25}, {"CA", 25}, {"E,F", 20}, {"SWA", 20}, {"TAM", 15},
    };
    static const TWeighted kCountries[] = {
        {"CHN", 3000}, {"USA", 700}, {"CLA", 400}, {"IND", 350}, {"RUS", 300}, {"TWN", 300}, {"KRE", 250},
        {"G", 250}, {"J", 200}, {"ROU", 200}, {"IRN", 200}, {"B", 200}, {"D", 200}, {"GRL", 150}, {"F", 150},
        {"E", 150}, {"ARS", 120}, {"VTN", 120}, {"AUS", 100}, {"KOR", 100}, {"INS", 100}, {"CAN", 90},
        {"ALG", 80}, {"TUR", 80}, {"EGY", 80}, {"CUB", 70}, {"NZL", 60}, {"FIN", 50}, {"I", 50}, {"XYZ", 10},
    };
    static const TWeighted kTargets[] = {
        {"FE", 2446}, {"CHN", 821}, {"SEA", 560}, {"Eu", 413}, {"RUS", 307}, {"NEu", 306}, {"NAm", 294},
        {"ME", 282}, {"SAs", 273}, {"Oc", 256}, {"GRL", 245}, {"EEu", 233}, {"Af", 200}, {"SAm", 200},
        {"CAs", 180}, {"WEu", 150}, {"NAf", 120}, {"EAf", 110}, {"CAm", 90}, {"Car", 80}, {"USA", 80},
        {"B", 70}, {"IND", 60}, {"J", 50}, {"Glo", 40}, {"NAO", 40}, {"Cau", 30}, {"", 60},
    };
    static const TWeighted kSites[] = {
        {"", 2036}, {"b", 365}, {"u", 343}, {"k", 306}, {"t", 276}, {"s", 262}, {"p", 241}, {"n", 238},
        {"ka", 230}, {"m", 212}, {"i", 199}, {"y", 166}, {"g", 150}, {"xx", 100}, {"/UZB", 80},
        {"/OMA-a", 70}, {"/CYP", 60}, {"/BES", 50}, {"/CLN-p", 40}, {"/ARM", 30}, {"/F-i", 20}, {"DRM", 10},
    };
    std::vector<TStation> stations;
    for (int i = 0; i < count; ++i) {
        TStation station;
        if (i % 9 == 8)
            station.Name = "RDL" + QByteArray::number(i) + ' ' + kUtility[random.bounded(7)];
        else if (i % 24 == 23)
            station.Name = kAccented[random.bounded(5)] + (' ' + QByteArray::number(i));
        else // a name of its own
            station.Name = QByteArray(kFirst[i % 20]) + ' ' + kSecond[i / 20 % 24]
                           + (i < 480 ? QByteArray() : ' ' + QByteArray::number(i));
        station.Country = Pick(random, kCountries);
        for (int n = 1 + int(random.bounded(5)) + (i < 40 ? 3 : 0); n > 0; --n)
            station.Languages.push_back(Pick(random, kLanguages));
        for (int n = 1 + int(random.bounded(4)) + (i < 40 ? 2 : 0); n > 0; --n)
            station.Targets.push_back(Pick(random, kTargets));
        station.Site = Pick(random, kSites);
        stations.push_back(std::move(station));
    }
    return stations;
}

// A schedule as EiBi writes one: Windows-1252, CRLF, one broadcast a line in
// the order of the frequency; most lines daily, the rest in the day forms
// real files use, in their proportions; a line every 600 that does not read.
QByteArray Schedule(int lines)
{
    QRandomGenerator random(57);
    static const TWeighted kDays[] = {
        {"", 8228}, {"Su", 202}, {"irr", 195}, {"Mo-Fr", 150}, {"Sa", 144}, {"Tu,Fr", 95}, {"We-Mo", 94},
        {"Th", 88}, {"Mo", 81}, {"We", 64}, {"SaSu", 62}, {"Fr", 51}, {"Tu,Th", 38}, {"Th-Tu", 37},
        {"Th,Sa", 37}, {"Mo,We", 29}, {"Tests", 28}, {"Tu", 26}, {"Mo-Sa", 23}, {"156", 22}, {"Tu-Sa", 19},
        {"Su-Fr", 16}, {"Mo,Th", 13}, {"We,Fr", 12}, {"Fr,Su", 12}, {"Su-Th", 10}, {"9Mar", 10}, {"1.Sa", 9},
        {"24Dec", 8}, {"Tu-Th", 7}, {"135", 6}, {"1.Fr", 6}, {"USB", 4}, {"LSB", 4}, {"Test", 4}, {"25Dec", 4},
        {"12356", 4}, {"Last7", 2}, {"alt", 2}, {"Ram", 1},
    };
    // kHz, the band's lowest and width, in 5 kHz steps but for utilities.
    static const struct {
        int From;
        int Width;
        int Weight;
    } kBands[] = {
        {153, 1550, 1032}, {2300, 2900, 1363}, {5900, 300, 891}, {7200, 450, 1042}, {9400, 500, 1703},
        {11600, 500, 1261}, {13570, 300, 898}, {15100, 700, 939}, {17480, 420, 645}, {18900, 7000, 286},
    };
    const std::vector<TStation> stations = Stations(random, 1000);
    // Station i comes with weight 1 / (i + 1), as names do in a real file.
    std::vector<double> cumulative;
    double total = 0;
    for (size_t i = 0; i < stations.size(); ++i)
        cumulative.push_back(total += 1.0 / double(i + 1));
    // A station's first language and target are its usual ones.
    const auto usual = [&random](const std::vector<QByteArray> &choices) -> const QByteArray & {
        return random.bounded(10) < 6 ? choices[0] : choices[random.bounded(quint32(choices.size()))];
    };
    std::vector<std::pair<int, QByteArray>> rows; // tenths of a kHz, the line
    // A frequency of a station and its broadcasts on it at other times, one
    // after another as a real file lists them (4 lines in 10 repeat the
    // country, station, language and target of the line before).
    while (int(rows.size()) < lines) {
        const double at = random.bounded(total);
        const TStation &station = stations[size_t(std::lower_bound(cumulative.begin(), cumulative.end(), at)
                                                   - cumulative.begin())];
        int band = 0;
        for (int left = int(random.bounded(10'060)); (left -= kBands[band].Weight) >= 0;)
            ++band;
        const bool utility = band == 1 || band == 9 || random.bounded(20) == 0;
        const int tenths = utility ? kBands[band].From * 10 + int(random.bounded(kBands[band].Width * 10))
                                   : (kBands[band].From + int(random.bounded(kBands[band].Width / 5)) * 5) * 10;
        QByteArray khz = QByteArray::number(tenths / 10);
        if (tenths % 10 && random.bounded(3) == 0)
            khz += '.' + QByteArray::number(tenths % 10);
        for (int n = 1 + int(random.bounded(5)); n > 0 && int(rows.size()) < lines; --n) {
            if (rows.size() % 600 == 599) { // a line that does not read
                rows.push_back({int(random.bounded(300'000)), "9x99;0000-0100;;USA;Bad;E;Eu;;1;;\r\n"});
                continue;
            }
            static const int kMinutes[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 30, 30, 15, 45, 5, 20, 33, 50};
            QByteArray times = "0000-2400";
            if (random.bounded(8) != 0) {
                const int start = int(random.bounded(24)) * 100 + kMinutes[random.bounded(18)];
                const int hours = 1 + int(random.bounded(4));
                times = QByteArray::number(start).rightJustified(4, '0') + '-'
                        + QByteArray::number((start / 100 + hours) % 24 * 100 + kMinutes[random.bounded(18)])
                              .rightJustified(4, '0');
            }
            static const char *const kPersistence[] = {"1", "1", "1", "1", "1", "1", "1", "1",
                                                       "1", "1", "0", "0", "6", "4", "2", "5"};
            QByteArray start, stop;
            if (random.bounded(8) == 0)
                start = QByteArray::number(1 + random.bounded(28)).rightJustified(2, '0')
                        + QByteArray::number(1 + random.bounded(12)).rightJustified(2, '0');
            if (const int kind = int(random.bounded(20)); kind < 7)
                stop = '[' + QByteArray::number(1 + random.bounded(12)).rightJustified(2, '0')
                       + QByteArray::number(10 + random.bounded(18)) + ']';
            else if (kind < 9)
                stop = QByteArray::number(1 + random.bounded(28)).rightJustified(2, '0')
                       + QByteArray::number(1 + random.bounded(12)).rightJustified(2, '0');
            QByteArray line = khz + ';' + times + ';' + Pick(random, kDays) + ';' + station.Country + ';' + station.Name
                              + ';' + usual(station.Languages) + ';' + usual(station.Targets) + ';' + station.Site + ';'
                              + kPersistence[random.bounded(16)] + ';' + start + ';' + stop + "\r\n";
            rows.push_back({tenths, std::move(line)});
        }
    }
    std::stable_sort(rows.begin(), rows.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QByteArray text = "kHz:75;Time(UTC):93;Days:59;ITU:49;Station:201;Lng:49;Target:62;Remarks:135;P:35;Start:60;Stop:60;\r\n";
    for (const auto &row : rows)
        text += row.second;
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
    const bool generated = argc < 2;
    const QString path = generated ? folder.filePath(QStringLiteral("sked-b26.csv")) : QString::fromLocal8Bit(argv[1]);
    if (generated) {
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
    std::printf("%s schedule, %lld bytes, %zu broadcasts, %d skipped, %d on the air now\n",
                generated ? "generated" : qPrintable(path), QFile(path).size(), model->Schedule().Broadcasts.size(), model->Schedule().Skipped, model->rowCount());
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
