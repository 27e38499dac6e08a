// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The editor of a name=value list that the lists' owner (the core) holds: it
// shows the owner's list model itself (no copy), keeps the selected row as a
// persistent index into it, so the selection moves with the rows whoever
// changes the list, and changes the list in place: entry fields, a copy
// buffer private to the editor; add, insert, update, delete, copy, cut,
// paste, moves and sorts, each one change asked of the owner. Knows no
// widget. The memory editor and the scan-range editor differ only in how the
// fields make a line and how a line shows in the fields.
//
// Decisions where the behaviour is open: Add and Insert on row 0 act as on any
// other row; a sort keeps the selected entry selected at its new row and leaves
// the fields as they are, and entries with equal names keep their order. A
// line made from the fields that would read back as something else (a name
// with "=" or a line break, a frequency outside 0 .. 99 999 999) is refused
// with a message naming the field; nothing changes then.
#include "channels/EditorTypes.h"
#include "core/PanelLists.h"

#include <QPersistentModelIndex>
#include <functional>

class TNameValueEditor {
public:
    TNameValueEditor();
    virtual ~TNameValueEditor();
    TNameValueEditor(const TNameValueEditor &) = delete;
    TNameValueEditor &operator=(const TNameValueEditor &) = delete;

    // The owner and the list edited; null: a private empty list.
    void SetList(TPanelLists *lists, TListId id);
    const LineList &List() const { return m_lists->List(m_id); }
    // Told after the stored line of the selected row changed elsewhere (an MW
    // overwrite on the main window): the fields show it again.
    void SetSelectedChangedHandler(std::function<void()> handler) { m_selectedChanged = std::move(handler); }
    // The rows shown: the owner's list model.
    TLineListModel &Rows() { return m_lists->Model(m_id); }
    const TLineListModel &Rows() const { return m_lists->Model(m_id); }
    // The selected row, -1 for none.
    int Selected() const { return m_selected.isValid() ? m_selected.row() : -1; }
    TEntryFields &Fields() { return m_fields; }
    const TEntryFields &Fields() const { return m_fields; }
    void SetMessageSink(TMessageSink sink) { m_sink = std::move(sink); }

    bool PasteEnabled() const { return m_pasteEnabled; }
    bool MovesEnabled() const { return m_movesEnabled; }
    const QByteArray &ClipName() const { return m_clipName; }
    const QByteArray &ClipLine() const { return m_clipLine; }

    void Show();
    void SelectRow(int row);
    void Add();
    void Insert();
    void UpdateEntry();
    void Delete();
    void Copy();
    void Cut();
    void Paste();
    void MoveUp();
    void MoveDown();
    void SortAscending() { Sort(false); }
    void SortDescending() { Sort(true); }


protected:
    // The entry line of the fields, with the frequency fields written back in
    // the "%.8d" form; nullopt (reported, fields unchanged) when refused.
    virtual std::optional<QByteArray> FormatEntryLine() = 0;
    // Shows a stored value in the fields other than the name.
    virtual void ShowValue(QByteArrayView value) = 0;

    void Report(const QString &message) const;
    // The bandwidth and mode codes a line stores: the chosen button, or the
    // defaults while none is chosen.
    int StoredBandwidth() const;
    int StoredMode() const;

private:
    void Sort(bool descending);
    bool HasRow(int row) const { return Rows().HasRow(row); }
    // A row outside the list selects none.
    void Select(int row);
    // Inserts before the selected row (none selected: at the end), which
    // stays selected.
    void InsertAtSelected(const QByteArray &line);
    void Follow();
    // The owner's change of lines of our list.
    void LinesChanged(int first, int last);

    TPanelLists m_ownLists;
    TPanelLists *m_lists = &m_ownLists;
    TListId m_id = TListId::Memories;
    QList<QMetaObject::Connection> m_following;
    std::function<void()> m_selectedChanged;
    bool m_writing = false; // our own change of a row: the fields hold it already
    QPersistentModelIndex m_selected;
    TEntryFields m_fields;
    QByteArray m_clipName;
    QByteArray m_clipLine;
    bool m_hasClip = false;
    bool m_pasteEnabled = false;
    bool m_movesEnabled = false;
    TMessageSink m_sink;
};
