#pragma once
// The editor of a name=value list that the main window owns: a row list of the
// names kept in step, row for row, with the stored list; entry fields; a copy
// buffer private to the editor; add, insert, update, delete, copy, cut, paste,
// moves and sorts, each changing both lists at the same index in one step.
// Knows no widget. The memory editor and the scan-range editor differ only in
// how the fields make a line and how a line shows in the fields.
//
// Decisions where the behaviour is open: Add and Insert on row 0 act as on any
// other row; a sort keeps the selected entry selected at its new row and leaves
// the fields as they are, and entries with equal names keep their order. A
// line made from the fields that would read back as something else (a name
// with "=" or a line break, a frequency outside 0 .. 99 999 999) is refused
// with a message naming the field; nothing changes then.
#include "channels/EditorTypes.h"
#include "channels/RowList.h"
#include "common/LineList.h"

class TNameValueEditor {
public:
    virtual ~TNameValueEditor() = default;

    // The list edited in place; without one, a private empty list.
    void SetList(LineList *list) { m_list = list; }
    LineList &List() { return m_list ? *m_list : m_ownList; }
    const LineList &List() const { return m_list ? *m_list : m_ownList; }
    TRowList &Rows() { return m_rows; }
    const TRowList &Rows() const { return m_rows; }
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
    // The list changed behind the editor (a memory stored or deleted on the
    // main window while the editor is open): the rows follow.
    void LineInserted(int line);
    void LineRemoved(int line);

    void SortAscending() { Sort(false); }
    void SortDescending() { Sort(true); }

    // The names of the stored list, in order (the main window's combo items).
    QList<QByteArray> ListNames() const;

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
    // Row and line i exist in both lists (they can part only when someone
    // else changes the stored list while the editor is open).
    bool InStep(int row) const;
    void InsertBoth(int row, const QByteArray &name, const QByteArray &line);
    void RemoveBoth(int row);

    LineList *m_list = nullptr;
    LineList m_ownList;
    TRowList m_rows;
    TEntryFields m_fields;
    QByteArray m_clipName;
    QByteArray m_clipLine;
    bool m_hasClip = false;
    bool m_pasteEnabled = false;
    bool m_movesEnabled = false;
    TMessageSink m_sink;
};
