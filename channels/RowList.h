#pragma once
// The rows an editor shows in a list: texts, a check mark per row, and the
// selected row (-1 for none). Plain data; a listener (the list view's model)
// hears every change before and after it happens, row by row, so a view can
// follow without being refilled.
#include <QByteArray>
#include <QList>

class TRowList {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void RowsAboutToReset() = 0;
        virtual void RowsReset() = 0;
        virtual void RowAboutToInsert(int row) = 0;
        virtual void RowInserted(int row) = 0;
        virtual void RowAboutToRemove(int row) = 0;
        virtual void RowRemoved(int row) = 0;
        virtual void RowChanged(int row) = 0;
        virtual void SelectionChanged(int row) = 0;
    };

    void SetListener(Listener *listener) { m_listener = listener; }

    int Count() const { return int(m_texts.size()); }
    const QByteArray &Text(int row) const { return m_texts.at(row); }
    bool Checked(int row) const { return m_checks.at(row); }
    const QList<QByteArray> &Texts() const { return m_texts; }
    int Selected() const { return m_selected; }
    bool HasRow(int row) const { return row >= 0 && row < Count(); }

    // A row outside the list selects none.
    void Select(int row);
    void Reset(QList<QByteArray> texts, QList<bool> checks = {});
    // Before row; a row outside the list appends. Returns the new row's index.
    int Insert(int row, const QByteArray &text, bool checked = false);
    int Append(const QByteArray &text, bool checked = false) { return Insert(-1, text, checked); }
    void Remove(int row);
    void Replace(int row, const QByteArray &text);
    void SetChecked(int row, bool checked);
    // The first row equal to text ignoring case, or -1.
    int Find(QByteArrayView text) const;

private:
    void SetSelected(int row);

    QList<QByteArray> m_texts;
    QList<bool> m_checks;
    int m_selected = -1;
    Listener *m_listener = nullptr;
};
