// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The scan-range editor window "スキャン・データの設定" over TScanEditModel: edits
// the core's scan list. A fixed dialog border; opens beside the main window
// (widgets/WindowPlacement.h), so the panel stays in view.
//
// The main window calls SetList with the owner of its lists (the core) and
// SetComboIndexReader with a function returning its scan combo's selected
// index (-1 for none), and connects Closed to its scan combo, which shows
// the list itself: the item at selected is selected (none when -1).
#include "channels/NameValueEditorForm.h"
#include "channels/ScanEditModel.h"

#include <functional>

class TSCANForm : public TNameValueEditorForm {
    Q_OBJECT
public:
    explicit TSCANForm(QWidget *parent = nullptr);

    void SetList(TPanelLists *lists) { SetEditedList(lists, TListId::ScanRanges); }
    void SetComboIndexReader(std::function<int()> reader) { m_comboIndex = std::move(reader); }
    TScanEditModel &Model() { return m_model; }

signals:
    // After Close: the scan combo's item to select (-1 none).
    void Closed(int selected);

protected:
    void RunClose() override;

private:
    TScanEditModel &m_model;
    std::function<int()> m_comboIndex;
};
