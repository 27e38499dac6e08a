// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rows an editor shows in a list: an item per row, a check mark per row,
// and the selected row (-1 for none). A row's text is its item, or the name
// of its item when the items are name=value lines: then a reset with the
// owner's lines shares them and no name is made until one is asked for.
// Plain data; a listener (the list view's model) hears every change before
// and after it happens, row by row, so a view can follow without being
// refilled.
#include <QByteArray>
#include <QList>

class TRowList {
public:
    // What a row's text is: its whole item, or the name of its line.
    enum class TShown { Item, LineName };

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

    explicit TRowList(TShown shown = TShown::Item) : m_shown(shown) {}

    void SetListener(Listener *listener) { m_listener = listener; }

    int Count() const { return int(m_items.size()); }
    QByteArray Text(int row) const;
    // Text, as a view into the row's item.
    QByteArrayView TextView(int row) const;
    bool Checked(int row) const { return m_checks.at(row); }
    QList<QByteArray> Texts() const;
    int Selected() const { return m_selected; }
    bool HasRow(int row) const { return row >= 0 && row < Count(); }

    // A row outside the list selects none.
    void Select(int row);
    void Reset(QList<QByteArray> items, QList<bool> checks = {});
    // Before row; a row outside the list appends. Returns the new row's index.
    int Insert(int row, const QByteArray &item, bool checked = false);
    int Append(const QByteArray &item, bool checked = false) { return Insert(-1, item, checked); }
    void Remove(int row);
    void Replace(int row, const QByteArray &item);
    void SetChecked(int row, bool checked);
    // The first row whose text equals text ignoring case, or -1.
    int Find(QByteArrayView text) const;

private:
    void SetSelected(int row);

    TShown m_shown;
    QList<QByteArray> m_items;
    QList<bool> m_checks;
    int m_selected = -1;
    Listener *m_listener = nullptr;
};
