// SPDX-License-Identifier: GPL-3.0-or-later
// The frequency cells and wheel tuning on the shown window, with real pointer
// moves and real wheel events.
#include "AppTestSupport.h"

#include "app/QTX57Main.h"
#include "widgets/TqvButton.h"
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QTest>
#include <QWheelEvent>
#include <map>
#include <memory>

namespace {

QByteArray Cells(const TQTX57MainForm &form)
{
    QByteArray cells;
    for (int cell = 7; cell >= 1; --cell)
        cells += form.DSP(cell)->CaptionA()->Caption();
    return cells;
}

// Counts the wheel events that reach a widget.
class WheelCounter : public QObject {
public:
    int count = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Wheel)
            ++count;
        return false;
    }
};

// Counts the paint events of each widget it watches.
class PaintCounter : public QObject {
public:
    std::map<QObject *, int> count;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count[watched];
        return false;
    }
};

class MainWindowTuning : public ::testing::Test {
protected:
    void SetUp() override
    {
        QApplication::setWheelScrollLines(3);
        QCursor::setPos(kOutside); // no cell under the pointer when the window appears
        form = std::make_unique<TQTX57MainForm>();
        form->Core().SetPort(nullptr); // no receiver: nothing opens
        form->SetProblemReporter([](const QString &, const QStringList &) {});
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        Point(form->qvButton1, QPoint(5, 5));
    }

    void TearDown() override
    {
        form->close();
        QCursor::setPos(kOutside);
        QCoreApplication::processEvents();
    }

    static constexpr QPoint kOutside{3000, 3000};

    // A real pointer move to a point of a control.
    void Point(QWidget *widget, QPoint at)
    {
        QTest::mouseMove(widget, at);
        QCoreApplication::processEvents();
    }
    void PointAtCell(int cell) { Point(form->DSP(cell), form->DSP(cell)->rect().center()); }

    // A wheel event at a control, as the window system delivers it.
    bool Wheel(QWidget *widget, int deltaY)
    {
        const QPointF at = widget->rect().center();
        QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, deltaY), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(widget, &event);
        return event.isAccepted();
    }

    TempProgramFolder folder;
    std::unique_ptr<TQTX57MainForm> form;
};

TEST_F(MainWindowTuning, CellsFollowTheFrequency)
{
    form->Core().SetFrequency(14'200'000);
    form->ShowFrequency();
    EXPECT_EQ(Cells(*form), QByteArray("1420000"));
    form->Core().SetFrequency(950'000);
    form->ShowFrequency();
    EXPECT_EQ(Cells(*form), QByteArray("  95000"));
    form->Core().SetFrequency(123'456'789);
    form->ShowFrequency();
    EXPECT_EQ(Cells(*form), QByteArray("-------"));
}

// A status line paints nothing while it is handled: each digit and selector
// button it changes is painted once, at the next paint cycle.
TEST_F(MainWindowTuning, AStatusLinePaintsEachChangedCellOnceLater)
{
    form->HandleReply("058407020\r"); // 7 050 000 Hz
    QCoreApplication::processEvents();
    PaintCounter paints;
    std::vector<QWidget *> watched;
    for (int cell = 1; cell <= 7; ++cell)
        watched.push_back(form->DSP(cell));
    for (QWidget *w : watched)
        w->installEventFilter(&paints);
    form->HandleReply("051024121\r"); // 14 200 000 Hz USB: DSP7 ... DSP4 change
    EXPECT_TRUE(paints.count.empty()) << "painted while the line was handled";
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return paints.count.size() >= 4; }));
    QCoreApplication::processEvents();
    for (int cell : {7, 6, 5, 4})
        EXPECT_EQ(paints.count[form->DSP(cell)], 1) << "DSP" << cell;
    for (int cell : {3, 2, 1})
        EXPECT_EQ(paints.count[form->DSP(cell)], 0) << "DSP" << cell;
    EXPECT_EQ(Cells(*form), QByteArray("1420000"));
}

TEST_F(MainWindowTuning, PointerOverACellSetsItsStepAndOneWheelLine)
{
    const int32_t steps[] = {10, 100, 1'000, 10'000, 100'000, 1'000'000, 10'000'000};
    for (int cell = 1; cell <= 7; ++cell) {
        PointAtCell(cell);
        EXPECT_EQ(form->WheelStep(), steps[cell - 1]) << cell;
        EXPECT_EQ(QApplication::wheelScrollLines(), 1) << cell;
    }
    Point(form->frequency_panel, QPoint(3, 3)); // inside the panel, on no cell
    EXPECT_EQ(form->WheelStep(), 0);
    EXPECT_EQ(QApplication::wheelScrollLines(), 3);
    PointAtCell(4);
    Point(form->qvButton10, QPoint(6, 6)); // the dot between the cells
    EXPECT_EQ(form->WheelStep(), 0);
    EXPECT_EQ(QApplication::wheelScrollLines(), 3);
}

struct NotchCase {
    int cell;
    int32_t from;
    QList<int> deltas;
    QList<int32_t> after; // frequency after each delta
};

TEST_F(MainWindowTuning, WheelNotchesTuneWithTheLimitsOfTheirDirection)
{
    const NotchCase cases[] = {
        {4, 29'995'000, {-120}, {30'000'000}},
        {7, 15'000'000, {120, 120}, {5'000'000, 10'000}},
        {1, 5'000, {-120}, {5'010}},
        {3, 7'050'000, {-240}, {7'052'000}},               // two notches in one event
        {2, 7'050'000, {40, 40, 40, 40}, {7'050'000, 7'050'000, 7'049'900, 7'049'900}},
        {2, 7'050'000, {100, -100, -100}, {7'050'000, 7'050'000, 7'050'100}}, // turning back drops the rest
    };
    for (const NotchCase &c : cases) {
        PointAtCell(c.cell);
        form->Core().SetFrequency(c.from);
        for (int i = 0; i < c.deltas.size(); ++i) {
            EXPECT_TRUE(Wheel(form->DSP(c.cell), c.deltas[i]));
            EXPECT_EQ(form->Core().Frequency(), c.after[i]) << "cell " << c.cell << " step " << i;
        }
        Point(form->qvButton1, QPoint(5, 5));
    }
    PointAtCell(4);
    form->Core().SetFrequency(14'200'000);
    Wheel(form->DSP(4), -120);
    EXPECT_EQ(Cells(*form), QByteArray("1421000"));
}

TEST_F(MainWindowTuning, LeavingACellDropsAPartialNotch)
{
    PointAtCell(3);
    form->Core().SetFrequency(7'050'000);
    Wheel(form->DSP(3), -100);
    Point(form->qvButton1, QPoint(5, 5));
    PointAtCell(3);
    Wheel(form->DSP(3), -100);
    EXPECT_EQ(form->Core().Frequency(), 7'050'000);
    Wheel(form->DSP(3), -20);
    EXPECT_EQ(form->Core().Frequency(), 7'051'000);
}

TEST_F(MainWindowTuning, InvertedWheelTunesTheOtherWay)
{
    form->N8->trigger();
    EXPECT_TRUE(form->Core().WheelInvert());
    EXPECT_TRUE(form->N8->isChecked());
    PointAtCell(4);
    form->Core().SetFrequency(29'995'000);
    Wheel(form->DSP(4), -120);
    EXPECT_EQ(form->Core().Frequency(), 29'985'000);
    Wheel(form->DSP(4), 120);
    Wheel(form->DSP(4), 120);
    EXPECT_EQ(form->Core().Frequency(), 30'000'000);
    form->N8->trigger();
    EXPECT_FALSE(form->Core().WheelInvert());
}

TEST_F(MainWindowTuning, WheelOverNoCellIsLeftToTheControl)
{
    form->Core().AppendLine(TListId::Memories, "A=0705000020");
    form->Core().AppendLine(TListId::Memories, "B=1420000011");
    WheelCounter counter;
    form->MemList->installEventFilter(&counter);
    Point(form->MemList, QPoint(10, 10));
    form->Core().SetFrequency(7'050'000);
    Wheel(form->MemList, -120);
    EXPECT_EQ(counter.count, 1);
    EXPECT_EQ(form->Core().Frequency(), 7'050'000);

    // Over a cell the window takes the event: the cell never sees it.
    WheelCounter cellCounter;
    form->DSP(5)->installEventFilter(&cellCounter);
    PointAtCell(5);
    Wheel(form->DSP(5), -120);
    EXPECT_EQ(cellCounter.count, 0);
    EXPECT_EQ(form->Core().Frequency(), 7'150'000);
}

TEST_F(MainWindowTuning, WheelLinesComeBackAtClose)
{
    PointAtCell(6);
    EXPECT_EQ(QApplication::wheelScrollLines(), 1);
    form->close();
    EXPECT_EQ(QApplication::wheelScrollLines(), 3);
}

} // namespace
