// SPDX-License-Identifier: GPL-3.0-or-later
// Editor operations on lists of 1 000, 10 000 and 100 000 lines, through the
// windows (so the list views' updates are in the figures). Prints the median
// time of each operation, the growth from 10 000 to 100 000 lines, and the
// ratio to a baseline measured in the same run: one pass over the list that
// copies every line and cuts out its name. Asserts nothing.
#include "channels/MScan.h"
#include "channels/MemEdit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <vector>

namespace {

// Fills lists with generated lines, drives the two editor forms through their own handlers and
// prints a table of timings. For each size, MemoryEditor and MemoryScanEditor make a fresh form
// and lists, and Measure times each operation after an untimed preparation. The medians gather in
// one Figures map, keyed by operation and then by size. The report runs last because it needs the
// baseline and the figures for every size.
constexpr int kRounds = 5;
// The report looks these three sizes up literally with at(), which throws for a missing key, so a
// change here needs the same change there.
const int kSizes[] = {1'000, 10'000, 100'000};

LineList MemoryList(int count)
{
    // The fixed seed gives the same names in the same order on every run, which keeps runs
    // comparable.
    QRandomGenerator random(7);
    QList<QByteArray> lines;
    lines.reserve(count);
    // A drawn 42 becomes "Mem000042=0705000020"; the padding keeps all names equally long. Draws
    // may repeat, so names are not necessarily unique.
    for (int i = 0; i < count; ++i)
        lines.append("Mem" + QByteArray::number(random.bounded(1'000'000)).rightJustified(6, '0') + "=0705000020");
    return LineList(std::move(lines));
}

LineList MemoryScanList(int count)
{
    QList<QByteArray> lines;
    lines.reserve(count);
    // The next to last digit cycles with the index: entry 12 is "Ent12=0705000020021".
    for (int i = 0; i < count; ++i)
        lines.append("Ent" + QByteArray::number(i) + "=07050000200" + QByteArray::number(i % 10) + "1");
    return LineList(std::move(lines));
}

// Runs the events already pending, so that work the forms have queued is done before the clock
// starts or is counted before it is read.
void Settle()
{
    QCoreApplication::processEvents();
}

// Median milliseconds of op over the rounds; prepare runs untimed before each.
double Measure(const std::function<void()> &prepare, const std::function<void()> &op)
{
    std::vector<double> times;
    for (int r = 0; r < kRounds; ++r) {
        prepare();
        // Drains what the preparation queued; otherwise its cost would be charged to the
        // operation.
        Settle();
        QElapsedTimer timer;
        timer.start();
        op();
        Settle();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    // With five rounds this is the third smallest time, so a single slow round does not shift the
    // result.
    return times[times.size() / 2];
}

double Baseline(const LineList &list)
{
    return Measure([] {}, [&] {
        QList<QByteArray> names;
        names.reserve(list.count());
        const LineList copy = list;
        for (const QByteArray &line : copy.lines())
            names.append(LineList::nameOf(line));
        // Checks that the pass produced one name per line, and so also makes use of the result.
        if (names.size() != list.count())
            std::abort();
    });
}

using Figures = std::map<std::string, std::map<int, double>>;

void MemoryEditor(int size, Figures &figures)
{
    const LineList original = MemoryList(size);
    TPanelLists lists;
    lists.ResetList(TListId::Memories, original);
    TMemEditForm form;
    form.SetList(&lists);
    form.show();
    Settle();
    // Puts the original list back while the form is hidden and shows it again, so edits of one
    // round do not carry over into the next.
    auto reopen = [&] {
        form.hide();
        lists.ResetList(TListId::Memories, original);
        form.show();
    };
    // Returns a closure rather than selecting at once, hence the second pair of parentheses in
    // selectRow(0)().
    const auto selectRow = [&](int row) { return [&form, row] { form.ListBox1Select(row); }; };

    figures["memory show"][size] = Measure(
        [&] {
            form.hide();
            lists.ResetList(TListId::Memories, original);
        },
        [&] { form.show(); });
    figures["memory add"][size] = Measure(reopen, [&] { form.Button1Click(); });
    figures["memory insert at row 0"][size] = Measure([&] { reopen(); selectRow(0)(); }, [&] { form.Button3Click(); });
    figures["memory delete at row 0"][size] = Measure([&] { reopen(); selectRow(0)(); }, [&] { form.Button2Click(); });
    figures["memory move down"][size] =
        Measure([&] { reopen(); selectRow(size / 2)(); }, [&] { form.Button6Click(); });
    figures["memory sort ascending"][size] = Measure(reopen, [&] { form.N1Click(); });
    // The preparation only shows the form and does not reset the list, so this starts with what
    // the sort rounds left; moving it changes what is measured.
    figures["memory close"][size] = Measure([&] { form.show(); }, [&] { form.close(); });
    figures["baseline list pass"][size] = Baseline(original);
}

void MemoryScanEditor(int size, Figures &figures)
{
    const LineList original = MemoryScanList(size);
    TPanelLists lists;
    lists.ResetList(TListId::MemoryScanEntries, original);
    // The form gets both lists through one TPanelLists, so the groups are set before SetLists and
    // the first show.
    lists.ResetList(TListId::Groups, LineList(QList<QByteArray>{"001:A", "002:B", "003:C"}));
    TMScanForm form;
    form.SetLists(&lists);
    form.show();
    Settle();
    auto reopen = [&] {
        form.hide();
        lists.ResetList(TListId::MemoryScanEntries, original);
        form.show();
    };

    figures["mscan show"][size] = Measure(
        [&] {
            form.hide();
            lists.ResetList(TListId::MemoryScanEntries, original);
        },
        [&] { form.show(); });
    // Row 1 is selected untimed first, so that the timed selection of row 0 is a real change of
    // row.
    figures["mscan rebuild (all groups)"][size] =
        Measure([&] { reopen(); form.ListBox1Select(1); }, [&] { form.ListBox1Select(0); });
    // Unchecks the middle row, row 500 of 1 000; the reopening before each round restores the
    // original entries.
    figures["mscan toggle check"][size] = Measure(reopen, [&] { form.CheckListBox1ClickCheck(size / 2, false); });
    figures["mscan delete at row 0"][size] =
        Measure([&] { reopen(); form.CheckListBox1Select(0); }, [&] { form.Button2Click(); });
    figures["mscan add (rebuilds)"][size] = Measure(reopen, [&] { form.Button1Click(); });
    figures["mscan close"][size] = Measure([&] { form.show(); }, [&] { form.close(); });
}

} // namespace

int main(int argc, char **argv)
{
    // Has to precede the QApplication, whose constructor picks the platform. A platform already
    // set in the environment is kept, so the bench can also run on a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    Figures figures;
    for (int size : kSizes) {
        MemoryEditor(size, figures);
        MemoryScanEditor(size, figures);
    }

    const std::map<int, double> &baseline = figures["baseline list pass"];
    std::printf("%-30s %10s %10s %10s %8s %10s\n", "operation (median ms)", "1 000", "10 000", "100 000",
                "growth", "x baseline");
    // The map is ordered by name, so rows come out alphabetically and not in the order measured;
    // the baseline is a row too.
    for (const auto &[name, bySize] : figures) {
        // Ten times the lines taking ten times as long, say 2 ms and 20 ms, prints 10.0x; much
        // more than that means worse than linear growth. A zero divisor prints 0 instead.
        const double growth = bySize.at(10'000) > 0 ? bySize.at(100'000) / bySize.at(10'000) : 0;
        const double ratio = baseline.at(100'000) > 0 ? bySize.at(100'000) / baseline.at(100'000) : 0;
        std::printf("%-30s %10.3f %10.3f %10.3f %7.1fx %9.1fx\n", name.c_str(), bySize.at(1'000),
                    bySize.at(10'000), bySize.at(100'000), growth, ratio);
    }
    std::printf("growth: time at 100 000 lines / time at 10 000; x baseline: time at 100 000 lines / one "
                "copying pass over the 100 000-line list\n");
    return 0;
}
