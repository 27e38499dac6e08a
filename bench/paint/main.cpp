// SPDX-License-Identifier: GPL-3.0-or-later
// bench_paint: the main window's painting against the same face built from
// stock Qt widgets, side by side in one run.
//   1. a full paint of the window into a 794 x 162 image;
//   2. one status-line update: the received line applied and the events
//      processed until the window is repainted, against setText on the seven
//      digit labels; plus how many digit cells each update repaints.
// Usage: bench_paint [full|update]   (one part only, for a profiler)
#include "app/QTX57Main.h"
#include "bench/paint/PaintCounter.h"
#include "bench/paint/Rounds.h"
#include "bench/paint/StockPanel.h"
#include "common/ProgramFolder.h"
#include "widgets/TqvButton.h"
#include <QApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int kRounds = 41;
constexpr int kPaintsPerRound = 20;
constexpr int kUpdatesPerRound = 40;
constexpr int kCountedUpdates = 20;
constexpr double kPaintGoal = 1.5;

// Two displays an update goes between, 10 MHz digit first.
struct UpdateCase {
    int changed;
    QByteArray from, to;
};
const UpdateCase kCases[] = {
    {1, "1420000", "1420010"},
    {2, "1420000", "1420110"},
    {7, "1234567", "2345678"},
};

// The status line that makes the panel show these digits: the frame digits
// are the shown ones least significant first, then bandwidth 3 kHz and mode
// CW, which has no sideband offset.
QByteArray StatusLine(const QByteArray &digits)
{
    QByteArray line = digits;
    std::reverse(line.begin(), line.end());
    return line + "22\r";
}

QByteArray ShownDigits(const TQTX57MainForm &form)
{
    QByteArray digits;
    for (int cell = 7; cell >= 1; --cell)
        digits += form.DSP(cell)->CaptionA()->Caption();
    return digits;
}

void Settle()
{
    QCoreApplication::processEvents();
}

bool WaitExposed(QWidget &window)
{
    const QDeadlineTimer deadline(5000);
    while (!deadline.hasExpired()) {
        if (window.windowHandle() && window.windowHandle()->isExposed())
            return true;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    }
    return false;
}

void BenchFullPaint(TQTX57MainForm &form, StockPanel &stock)
{
    // Both show the same seven digits.
    const QByteArray digits = kCases[0].from;
    form.ApplyFrame(StatusLine(digits));
    stock.SetDigits(digits);
    Settle();

    QImage image(TQTX57MainForm::kClientWidth, TQTX57MainForm::kClientHeight,
                 QImage::Format_ARGB32_Premultiplied);
    const Medians m = AlternateRounds(
        kRounds, kPaintsPerRound, [&] { form.render(&image); }, [&] { stock.render(&image); });

    PaintCounter oursPaints, stockPaints;
    oursPaints.WatchTree(&form);
    stockPaints.WatchTree(&stock);
    form.render(&image);
    stock.render(&image);

    std::printf("\n1. Full paint of the window into a %dx%d image (render)\n",
                image.width(), image.height());
    std::printf("   ours %9.1f us   stock %9.1f us   ratio ours/stock %.2f   (goal <= %.1f: %s)\n",
                m.oursUs, m.stockUs, m.Ratio(), kPaintGoal,
                m.Ratio() <= kPaintGoal ? "met" : "missed");
    std::printf("   per-round ratios, middle half: %.2f ... %.2f\n", m.ratioLow, m.ratioHigh);
    std::printf("   widgets painted per full paint: ours %d, stock %d\n", oursPaints.Count(),
                stockPaints.Count());
}

struct UpdateCounts {
    double cells = 0;   // digit cells repainted per update
    double widgets = 0; // widgets of the whole window repainted per update
};

// Runs updates between the two displays with paint counters on.
template <typename Apply>
UpdateCounts CountUpdates(QWidget &window, const QList<QWidget *> &cells, Apply apply)
{
    PaintCounter cellPaints, windowPaints;
    for (QWidget *cell : cells)
        cellPaints.Watch(cell);
    windowPaints.WatchTree(&window);
    for (int i = 0; i < kCountedUpdates; ++i) {
        apply(i % 2 == 0);
        Settle();
    }
    return {double(cellPaints.Count()) / kCountedUpdates,
            double(windowPaints.Count()) / kCountedUpdates};
}

void BenchUpdates(TQTX57MainForm &form, StockPanel &stock)
{
    QList<QWidget *> oursCells, stockCells;
    for (int cell = 7; cell >= 1; --cell)
        oursCells.append(form.DSP(cell));
    for (int i = 0; i < 7; ++i)
        stockCells.append(stock.Digit(i));

    std::printf("\n2. One status-line update: ApplyFrame + events (ours) against setText on the\n"
                "   seven digit labels + events (stock); cells repainted counted on the seven cells\n");
    std::printf("   digits   ours us   stock us   ratio (middle half)   cells repainted per update   widgets painted\n"
                "   changed                                             ours   stock   (goal)        ours   stock\n");
    for (const UpdateCase &c : kCases) {
        const QByteArray lineFrom = StatusLine(c.from), lineTo = StatusLine(c.to);
        const auto applyOurs = [&](bool toSecond) { form.ApplyFrame(toSecond ? lineTo : lineFrom); };
        const auto applyStock = [&](bool toSecond) { stock.SetDigits(toSecond ? c.to : c.from); };

        // Both start from the first display, so every update changes c.changed digits.
        applyOurs(false);
        applyStock(false);
        Settle();
        bool oursFlip = false, stockFlip = false;
        const Medians m = AlternateRounds(
            kRounds, kUpdatesPerRound,
            [&] { oursFlip = !oursFlip; applyOurs(oursFlip); Settle(); },
            [&] { stockFlip = !stockFlip; applyStock(stockFlip); Settle(); });
        applyOurs(false);
        applyStock(false);
        Settle();

        const UpdateCounts ours = CountUpdates(form, oursCells, applyOurs);
        const UpdateCounts stockCounts = CountUpdates(stock, stockCells, applyStock);
        std::printf("   %4d   %9.1f  %9.1f   %5.2f (%4.2f-%4.2f)   %5.2f  %5.2f   (%d: %s)   %5.2f  %5.2f\n",
                    c.changed, m.oursUs, m.stockUs, m.Ratio(), m.ratioLow, m.ratioHigh, ours.cells,
                    stockCounts.cells,
                    c.changed, ours.cells == c.changed ? "met" : "missed", ours.widgets,
                    stockCounts.widgets);

        applyOurs(true);
        applyStock(true);
        if (ShownDigits(form) != c.to || stock.Digits() != c.to)
            std::printf("   (the displays show %s and %s, not %s: the figures above are void)\n",
                        ShownDigits(form).constData(), stock.Digits().constData(), c.to.constData());
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString part = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();

    // A fresh folder: the window reads no real settings or lists.
    QTemporaryDir folder;
    if (!folder.isValid()) {
        std::fprintf(stderr, "bench_paint: cannot make a temporary folder: %s\n",
                     qPrintable(folder.errorString()));
        return 1;
    }
    SetProgramFolder(folder.path());

    TQTX57MainForm form;
    form.SetProblemReporter([](const QString &caption, const QStringList &lines) {
        std::fprintf(stderr, "bench_paint: %s: %s\n", qPrintable(caption), qPrintable(lines.join("; ")));
    });
    form.show();
    StockPanel stock(form.tune_button->isVisible());
    stock.show();
    if (!WaitExposed(form) || !WaitExposed(stock)) {
        std::fprintf(stderr, "bench_paint: the windows were not shown\n");
        return 1;
    }
    // No poll ticks between the measured calls: there is no port anyway.
    form.ReadTimer->stop();
    form.SCANTimer->stop();
    Settle();

    std::printf("bench_paint: main window %dx%d against stock Qt widgets, platform %s,\n"
                "medians of %d alternating rounds\n",
                form.width(), form.height(), qPrintable(QGuiApplication::platformName()), kRounds);
    if (part.isEmpty() || part == QLatin1String("full"))
        BenchFullPaint(form, stock);
    if (part.isEmpty() || part == QLatin1String("update"))
        BenchUpdates(form, stock);

    SetProgramFolder(QString());
    return 0;
}
