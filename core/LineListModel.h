// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// TLineListModel: one of the panel's lists, held by its own list model. Row i
// is line i; a box or an editor shows it through this model (its name, or the
// whole line for the groups) and every change is made here, one change per
// call: a run of lines inserted at once is one insertion. Changing holds from
// before the model's first signal of a change to after its last, so a view
// that moves by itself meanwhile (a box taking a current item) can tell that
// from the user. After each change Changed comes, once Changing is over. A move is told as a
// removal and an insertion. Calls with a row outside the list change nothing.
#include "common/LineList.h"
#include <QAbstractListModel>
#include <array>

enum class TListId {
    Memories,          // label=setting
    ScanRanges,        // name=start setting and stop
    MemoryScanEntries, // name=setting, group and check mark
    Groups,            // "nnn:text" rows
};
inline constexpr std::array kListIds{TListId::Memories, TListId::ScanRanges, TListId::MemoryScanEntries, TListId::Groups};

class TLineListModel : public QAbstractListModel {
    Q_OBJECT
public:
    // The role that carries the shown text as cp932 bytes.
    static constexpr int BytesRole = Qt::UserRole;
    // The role that carries the whole line as cp932 bytes.
    static constexpr int LineRole = Qt::UserRole + 1;

    explicit TLineListModel(TListId id, QObject *parent = nullptr);

    TListId Id() const { return m_id; }
    bool Changing() const { return m_changing; }
    const LineList &Lines() const { return m_lines; }
    int Count() const { return m_lines.count(); }
    bool HasRow(int row) const { return row >= 0 && row < m_lines.count(); }
    // The cp932 text row shows: the name, or the whole line for the groups;
    // empty outside the list.
    QByteArray Text(int row) const;
    QByteArrayView TextView(int row) const;

    // Before row; a row outside the list appends. Returns the first new row.
    int InsertLine(int row, const QByteArray &line) { return InsertLines(row, {line}); }
    int InsertLines(int row, const QList<QByteArray> &lines);
    void RemoveLine(int row);
    void ReplaceLine(int row, const QByteArray &line);
    // The value of row, its name kept (LineList::setValue).
    void SetLineValue(int row, QByteArrayView value);
    // Takes the line at from out and puts it before the line that is at to
    // once it is out (to outside the list: at the end).
    void MoveLine(int from, int to);
    void Reset(LineList lines);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

signals:
    // The list has changed (after the model's own signals).
    void Changed();

private:
    void RowChanged(int row);
    // Runs a change of the lines between Changing's start and end, then Changed.
    template <typename Step>
    void Change(Step &&step)
    {
        m_changing = true;
        step();
        m_changing = false;
        emit Changed();
    }

    TListId m_id;
    bool m_changing = false;
    bool m_wholeLines;
    LineList m_lines;
};
