// SPDX-License-Identifier: GPL-3.0-or-later
// Tuning from the keyboard. The frequency display takes the focus by a click
// or Tab; every key acts on the digit with the focus mark, the white bar that
// a click on a digit puts under it (only the wheel goes by the digit under the
// pointer). Left and Right move the mark, Up and Down step its digit, Page Up
// and Page Down step it ten times. Digits typed over the display replace the
// shown ones from the marked digit rightward, in the entry colour; Enter tunes
// with the rules of a memory recall, Escape or the focus leaving the display
// cancels. Alt shortcuts press the mode and bandwidth buttons and the panel's
// buttons.
#include "app/QTX57Main.h"

#include "app/RefusalTip.h"
#include "core/PanelRefusals.h"
#include "core/WheelTuning.h"
#include "common/Receiver.h"
#include "widgets/TRadioGroup.h"
#include "widgets/TqvButton.h"
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QRadioButton>
#include <QShortcut>
#include <algorithm>
#include <optional>

namespace {

// The step of a key: ten notches for the page keys, none for other keys.
int StepsOf(int key)
{
    switch (key) {
    case Qt::Key_Up: return 1;
    case Qt::Key_Down: return -1;
    case Qt::Key_PageUp: return 10;
    case Qt::Key_PageDown: return -10;
    default: return 0;
    }
}

} // namespace

void TQTX57MainForm::SetFocusCell(int cell)
{
    m_focusCell = std::clamp(cell, 1, 7);
    const QRect at = DSP(m_focusCell)->geometry();
    m_focusMark->setGeometry(at.x() + 6, at.bottom() + 1, at.width() - 12, 3);
    m_focusMark->setVisible(frequency_panel->hasFocus());
}

// The mark moves, and a frequency being typed goes on at its new place.
void TQTX57MainForm::MoveFocusCell(int cell)
{
    SetFocusCell(cell);
    if (m_entry.Active())
        m_entry.SetPosition(7 - m_focusCell);
}

void TQTX57MainForm::DisplayFocusIn(Qt::FocusReason reason)
{
    if (reason == Qt::TabFocusReason)
        m_focusCell = 7;
    else if (reason == Qt::BacktabFocusReason)
        m_focusCell = 1;
    SetFocusCell(m_focusCell);
}

void TQTX57MainForm::DisplayFocusOut()
{
    m_focusMark->hide();
    EndEntry();
}

// The display shows the panel's tuning again, and the focus mark goes back
// to the digit where the entry began.
void TQTX57MainForm::EndEntry()
{
    if (!m_entry.Active())
        return;
    m_entry.Cancel();
    SetFocusCell(m_entryStartCell);
    ShowFrequency();
}

void TQTX57MainForm::CommitEntry()
{
    const int32_t value = m_entry.Value();
    EndEntry();
    std::optional<QString> refusal;
    if (value < receiver::MinFrequency || value > receiver::MaxFrequency) {
        refusal = panelrefusal::OutOfRange(value);
    } else {
        PanelTuning tuning = m_core.Tuning();
        tuning.Frequency = value;
        refusal = RefusalText(m_core.RequestTuning(tuning));
    }
    if (refusal) { // the display is back on the panel's tuning; the tip says why
        QApplication::beep();
        ShowRefusal(frequency_panel, *refusal);
    }
}

void TQTX57MainForm::TypeDigit(char digit)
{
    if (!m_entry.Active()) {
        m_entryStartCell = m_focusCell;
        m_entry.Begin(m_core.Frequency(), 7 - m_entryStartCell);
    }
    m_entry.Type(digit);
    if (m_entry.Position() < TFrequencyEntry::kCells)
        SetFocusCell(7 - m_entry.Position());
    ShowFrequency();
}

// Keys of the focused display; false leaves the key to the window.
bool TQTX57MainForm::HandleDisplayKey(QKeyEvent *event)
{
    if (event->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))
        return false;
    const int key = event->key();
    if (key == Qt::Key_Left || key == Qt::Key_Right) {
        MoveFocusCell(m_focusCell + (key == Qt::Key_Left ? 1 : -1));
        return true;
    }
    if (const int steps = StepsOf(key)) {
        // A typed frequency goes; the step is the marked digit's, and the mark stays.
        const int cell = m_focusCell;
        EndEntry();
        SetFocusCell(cell);
        const int32_t step = wheeltuning::CellStep(cell) * std::abs(steps);
        steps > 0 ? m_core.StepUp(step) : m_core.StepDown(step);
        return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (!m_entry.Active())
            return false;
        CommitEntry();
        return true;
    }
    if (key == Qt::Key_Escape) {
        if (!m_entry.Active())
            return false;
        EndEntry();
        return true;
    }
    const QString text = event->text();
    if (text.size() == 1 && text.at(0) >= QLatin1Char('0') && text.at(0) <= QLatin1Char('9')) {
        TypeDigit(text.at(0).toLatin1());
        return true;
    }
    return false;
}

// Events of the display and its cells that the window takes.
bool TQTX57MainForm::HandleDisplayEvent(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        return watched == frequency_panel && HandleDisplayKey(static_cast<QKeyEvent *>(event));
    case QEvent::FocusIn:
        if (watched == frequency_panel)
            DisplayFocusIn(static_cast<QFocusEvent *>(event)->reason());
        return false;
    case QEvent::FocusOut:
        if (watched == frequency_panel)
            DisplayFocusOut();
        return false;
    case QEvent::MouseButtonPress:
        for (int cell = 1; cell <= 7; ++cell) {
            if (watched == DSP(cell)) {
                frequency_panel->setFocus(Qt::MouseFocusReason);
                MoveFocusCell(cell);
            }
        }
        return false;
    default:
        return false;
    }
}

void TQTX57MainForm::ShowCells(const QByteArray &texts, TColor color)
{
    for (int i = 0; i < TFrequencyEntry::kCells; ++i) {
        TqvButton *cell = DSP(7 - i);
        if (cell->FontColor() != color)
            cell->SetFontColor(color);
        cell->CaptionA()->SetCaption(texts.mid(i, 1));
    }
}

void TQTX57MainForm::BuildShortcuts()
{
    frequency_panel->setFocusPolicy(Qt::StrongFocus);
    frequency_panel->setToolTip(tr("Tab/クリック: 数字入力, ←→: 桁, ↑↓: 同調, PgUp/PgDn: 10ステップ, Enter: 同調, Esc: 取消"));
    m_focusMark = new QWidget(frequency_panel);
    m_focusMark->setObjectName(QStringLiteral("DigitFocusMark"));
    m_focusMark->setAutoFillBackground(true);
    QPalette palette = m_focusMark->palette();
    palette.setColor(QPalette::Window, Qt::white);
    m_focusMark->setPalette(palette);
    m_focusMark->hide();

    const auto add = [this](const QKeySequence &keys, QWidget *control, const QString &name, auto action) {
        auto *shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this, action);
        control->setToolTip(name + QStringLiteral(" (") + keys.toString(QKeySequence::NativeText) + QLatin1Char(')'));
    };
    const QString modeKeys = QStringLiteral("LUCDFX");
    for (int i = 0; i < Mode_Selector->Count(); ++i) {
        QRadioButton *button = Mode_Selector->Button(i);
        add(QKeySequence(Qt::ALT | Qt::Key(modeKeys.at(i).unicode())), button, button->text(),
            [button] { button->click(); });
    }
    for (int i = 0; i < BandWidth_Selector->Count(); ++i) {
        QRadioButton *button = BandWidth_Selector->Button(i);
        add(QKeySequence(Qt::ALT | Qt::Key(Qt::Key_1 + i)), button, button->text(), [button] { button->click(); });
    }
    const struct {
        TqvButton *button;
        Qt::Key key;
        const char *name;
    } buttons[] = {{SETButton, Qt::Key_S, "SET"},     {Scan_Button, Qt::Key_A, "SCAN"},
                   {MScan_Button, Qt::Key_M, "MSCAN"}, {MW_Button, Qt::Key_W, "MW"},
                   {DEL_Button, Qt::Key_E, "DEL"},     {tune_button, Qt::Key_T, "TRCV"}};
    for (const auto &b : buttons) {
        TqvButton *button = b.button;
        add(QKeySequence(Qt::ALT | b.key), button, QString::fromLatin1(b.name), [button] {
            if (button->isVisible() && button->isEnabled())
                button->PressClick(); // what a click does
        });
    }
}
