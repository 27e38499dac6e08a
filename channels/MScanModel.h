// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The memory-scan editor's state and operations over two of the core's lists,
// changed in place through their owner: the group rows (row 0 the all-groups
// row "000:すべて", then the core's groups) and the check list of the entries
// of the current group (TMScanRows.h). Nothing is copied, nothing handed back
// at Close: a group another window makes meanwhile stays. The group combo
// shows the group rows too. Knows no widget.
//
// Each shown entry row is paired with its own line by the view, so two
// entries with equal names are never mistaken for one another.
// Decisions where the behaviour is open: Insert on the first row inserts as on
// any other row; Rename does nothing on the all-groups row (it is no group of
// the list); Select group selects the combo item
// equal to the group row (the item at the same index only when none is equal),
// so the combo follows the group after group moves; a move of the last-but-one
// entry shows the moved entry in the fields. Lines that would read back as
// something else are refused with a message naming the field: a name with "="
// or a line break, a frequency outside 0 .. 99 999 999, a group number outside
// 0 .. 999 (also when 999 is in use and a group is added), a group text with a
// line break or with more than three leading digits, and an export of a memory
// whose setting is not ten characters. An entry line is written with the
// bandwidth and mode defaults (2 and 0) while no button is chosen.
#include "channels/EditorTypes.h"
#include "channels/MScanRows.h"
#include "core/PanelLists.h"

class TMScanModel : public TExportTarget {
public:
    static const QByteArray &AllGroupsRow() { return TGroupRows::AllGroupsRow(); }

    TMScanModel();
    // The owner of the memory-scan list and of the group list, both changed
    // through it; null: private empty lists.
    void SetLists(TPanelLists *lists);
    const LineList &Entries() const { return m_lists->MemoryScanEntries(); }
    const LineList &GroupList() const { return m_lists->Groups(); }
    void SetMessageSink(TMessageSink sink) { m_sink = std::move(sink); }
    void SetQuestion(TQuestion question) { m_question = std::move(question); }

    TGroupRows &Groups() { return m_groups; }
    const TGroupRows &Groups() const { return m_groups; }
    TEntryRows &Rows() { return m_rows; }
    const TEntryRows &Rows() const { return m_rows; }
    // The memory-scan line of a shown row, or -1.
    int RowLine(int row) const;
    TEntryFields &Fields() { return m_fields; }
    const TEntryFields &Fields() const { return m_fields; }
    QByteArray &GroupText() { return m_groupText; } // Edit3
    // The group combo's items: the group rows.
    QList<QByteArray> ComboItems() const { return m_groups.Texts(); }
    int ComboIndex() const { return m_comboItem.isValid() ? m_comboItem.row() : -1; }
    int CurrentGroup() const { return m_currentGroup; }
    int ReselectLine() const { return m_reselectLine; }
    const QByteArray &GroupClip() const { return m_groupClip; }
    const QByteArray &EntryClipLine() const { return m_entryClipLine; }

    bool GroupPasteEnabled() const { return m_groupPasteEnabled; }
    bool EntryPasteEnabled() const { return m_entryPasteEnabled; }
    bool GroupMovesEnabled() const { return m_groupMovesEnabled; }
    bool EntryMovesEnabled() const { return m_entryMovesEnabled; }

    void Show();
    void RebuildEntryList();
    void ShowEntry();

    void SelectGroup(int row);
    void AddGroup();
    void RenameGroup();
    void DeleteGroup();
    void GroupCopy();
    void GroupCut();
    void GroupPaste();
    void MoveGroupUp();
    void MoveGroupDown();

    // A click on a row, or the keyboard moving the selection.
    void SelectEntry(int row);
    void AddEntry();
    void InsertEntry();
    void UpdateEntry();
    void DeleteEntry();
    void EntryCopy();
    void EntryCut();
    void EntryPaste();
    void MoveEntryUp();
    void MoveEntryDown();
    void ToggleCheck(int row, bool checked);
    void ChooseComboItem(int index);

    // Export from the memory editor: the memory line, checked, into the group
    // of the selected group row.
    void ExportMemoryLine(const QByteArray &memoryLine) override;

    // The main window's group combo's item to select: the one at comboIndex
    // (its selection before the close, -1 for none) while that group exists.
    int Close(int comboIndex) const;

private:
    void Report(const QString &message) const;
    int ComboGroup() const; // group number of the combo's item, 0 for none
    int StoredBandwidth() const;
    int StoredMode() const;
    // The entry line of the fields for group, the frequency written back in
    // the "%.8d" form when formatFrequency; nullopt (reported) when refused.
    std::optional<QByteArray> EntryLine(int group, bool checked, bool formatFrequency);
    bool GroupTextStorable(const QByteArray &text, bool checkNumber) const;
    void SetComboIndex(int index);
    // The group list's own row of a group row.
    static int GroupLine(int row) { return row - 1; }

    TPanelLists m_ownLists;
    TPanelLists *m_lists = &m_ownLists;
    TGroupRows m_groups;
    TEntryRows m_rows;
    TEntryFields m_fields{{}, {}, {}, 0, 0};
    QByteArray m_groupText;
    QPersistentModelIndex m_comboItem;
    int m_currentGroup = 0;
    int m_reselectLine = -1;
    QByteArray m_groupClip;
    bool m_hasGroupClip = false;
    QByteArray m_entryClipName;
    QByteArray m_entryClipLine;
    bool m_hasEntryClip = false;
    bool m_groupPasteEnabled = false;
    bool m_entryPasteEnabled = false;
    bool m_groupMovesEnabled = false;
    bool m_entryMovesEnabled = false;
    TMessageSink m_sink;
    TQuestion m_question;
};
