// SPDX-License-Identifier: GPL-3.0-or-later
// The frequency display and wheel tuning of the main window: the digit cells'
// captions, the step of the cell under the pointer, and the wheel notches.
#include "app/QTX57Main.h"

#include "core/FrequencyDisplay.h"
#include "widgets/TRadioGroup.h"
#include "widgets/TqvButton.h"
#include <QAction>
#include <QApplication>
#include <QWheelEvent>
#include <algorithm>

namespace {
constexpr TColor kEntryDigitColor = RgbColor(255, 200, 0); // amber: not the receiver's state
} // namespace

// While a frequency is typed the cells show the entry, in its own colour.
void TQTX57MainForm::ShowFrequency()
{
    if (m_entry.Active())
        ShowCells(m_entry.Shown(), kEntryDigitColor);
    else
        ShowCells(freqdisplay::CellTexts(m_core.Frequency()), clWhite);
}

// The selectors and the digits from the core's tuning, each painted once
// at the next paint cycle however many of their properties change.
void TQTX57MainForm::ShowTuning()
{
    const TqvButton::TDeferPaint once;
    Mode_Selector->SetItemIndex(m_core.Tuning().Mode);
    BandWidth_Selector->SetItemIndex(m_core.Tuning().Bandwidth);
    ShowFrequency();
}

void TQTX57MainForm::DSPMouseEnter(int cell)
{
    QApplication::setWheelScrollLines(1);
    m_wheelStep = wheeltuning::CellStep(cell);
    m_notches.Reset();
}

void TQTX57MainForm::DSPMouseLeave(int)
{
    m_wheelStep = 0;
    m_notches.Reset();
    QApplication::setWheelScrollLines(int(m_savedWheelLines));
}

bool TQTX57MainForm::FormMouseWheelDown()
{
    if (m_wheelStep == 0)
        return false;
    m_core.WheelDown(m_wheelStep);
    return true;
}

bool TQTX57MainForm::FormMouseWheelUp()
{
    if (m_wheelStep == 0)
        return false;
    m_core.WheelUp(m_wheelStep);
    return true;
}

// A wheel event of any control of the window: over a cell it is taken and
// turned into whole notches (fractions wait for the rest of their notch);
// over no cell it is left to the control under the pointer.
bool TQTX57MainForm::HandleWheel(QWheelEvent *event)
{
    const int delta = event->angleDelta().y();
    if (m_wheelStep == 0 || delta == 0)
        return false;
    // No wheel sends this many notches at once; the bound keeps a forged
    // event from tying up the window.
    constexpr int kMostNotches = 1000;
    const int notches = std::clamp(m_notches.Add(delta), -kMostNotches, kMostNotches);
    for (int i = 0; i < -notches; ++i)
        FormMouseWheelDown();
    for (int i = 0; i < notches; ++i)
        FormMouseWheelUp();
    event->accept();
    return true;
}

void TQTX57MainForm::N8Click()
{
    m_core.SetWheelInvert(N8->isChecked());
}
