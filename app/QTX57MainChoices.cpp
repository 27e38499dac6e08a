// SPDX-License-Identifier: GPL-3.0-or-later
// The boxes and the spin box bound to the core's choices: the scan range and
// group boxes show its chosen rows, the memory box its text, the spin box its
// scan period. What the user changes goes to the core; what the core changes
// is shown. A box the window sets, or one that moves by itself while its list
// changes, tells the core nothing; after the change the boxes show the core's
// choices again.
#include "app/QTX57Main.h"

#include "core/LineListModel.h"
#include "common/Cp932.h"
#include <QComboBox>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QSpinBox>

void TQTX57MainForm::BindChoices()
{
    // A box that moves by itself while its list changes chooses nothing; one
    // the window sets to the core's choice chooses what the core holds.
    connect(ScanList, &QComboBox::currentIndexChanged, this, [this](int row) {
        if (!m_core.Model(TListId::ScanRanges).Changing())
            m_core.ChooseScanRange(row);
    });
    connect(MScanList, &QComboBox::currentIndexChanged, this, [this](int row) {
        if (!m_core.Model(TListId::Groups).Changing())
            m_core.ChooseGroup(row);
    });
    connect(MemList->lineEdit(), &QLineEdit::textChanged, this, &TQTX57MainForm::MemListEdited);
    connect(MemList, &QComboBox::currentIndexChanged, this, &TQTX57MainForm::MemListEdited);
    connect(SpinEdit1, &QSpinBox::valueChanged, &m_core, &TPanelCore::SetScanPeriod);
    connect(&m_core, &TPanelCore::ScanRangeChosen, this, &TQTX57MainForm::ShowScanRange);
    connect(&m_core, &TPanelCore::GroupChosen, this, &TQTX57MainForm::ShowGroup);
    connect(&m_core, &TPanelCore::MemoryTextChanged, this, &TQTX57MainForm::FollowMemoryText);
    connect(&m_core, &TPanelCore::ScanPeriodChanged, this, &TQTX57MainForm::ShowScanPeriod);
}

void TQTX57MainForm::ShowChoices()
{
    ShowScanPeriod(m_core.ScanPeriod());
    ShowScanRange(m_core.ScanRangeRow());
    ShowGroup(m_core.GroupRow());
    ShowMemoryText(m_core.MemoryText());
}

// A period outside the box's range stays the core's: the box's clamped value
// is not sent back.
void TQTX57MainForm::ShowScanPeriod(int seconds)
{
    const QSignalBlocker showing(SpinEdit1);
    SpinEdit1->setValue(seconds);
}

// While a list changes its box has not seen the change yet; the box is set
// once it has.
void TQTX57MainForm::ShowScanRange(int row)
{
    if (!m_core.Model(TListId::ScanRanges).Changing())
        ScanList->setCurrentIndex(row);
}

void TQTX57MainForm::ShowGroup(int row)
{
    if (!m_core.Model(TListId::Groups).Changing())
        MScanList->setCurrentIndex(row);
}

// Fills the field and picks no item.
void TQTX57MainForm::ShowMemoryText(const QByteArray &text)
{
    const QScopedValueRollback showing(m_showingCore, true);
    MemList->setCurrentIndex(-1);
    MemList->setEditText(cp932::toUnicode(text));
}

// The field that shows the text already (the user typed it, or picked the
// item) stays as it is.
void TQTX57MainForm::FollowMemoryText(const QByteArray &text)
{
    if (m_core.Model(TListId::Memories).Changing() || MemList->currentText() == cp932::toUnicode(text))
        return;
    ShowMemoryText(text);
}

void TQTX57MainForm::SetMemListText(const QByteArray &text)
{
    ShowMemoryText(text);
    m_core.SetMemoryText(text);
}

void TQTX57MainForm::MemListEdited()
{
    if (!m_showingCore && !m_core.Model(TListId::Memories).Changing())
        m_core.SetMemoryText(MemListShownBytes());
}

// The bytes of a picked item or of the core's text come back unchanged, so a
// label that is not valid cp932 is written back as it was read.
QByteArray TQTX57MainForm::MemListShownBytes() const
{
    const QString text = MemList->currentText();
    const int index = MemList->currentIndex();
    if (index >= 0 && MemList->itemText(index) == text)
        return m_core.Model(TListId::Memories).Text(index);
    if (text == cp932::toUnicode(m_core.MemoryText()))
        return m_core.MemoryText();
    return cp932::fromUnicode(text).value_or(m_core.MemoryText());
}
