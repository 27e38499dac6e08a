#pragma once
// The main window's combo boxes over the core's line lists: item i shows
// line i (its name, or the whole line for the group list).
#include "common/LineList.h"
#include <QByteArray>
#include <QStringList>

class QComboBox;

// The names of the lines (the text before the first "="), or the whole lines.
QStringList NamesAsText(const LineList &list, bool wholeLines);

// The selected item as cp932: the bytes of its line (its name, or the whole
// line) while the items pair with the lines, else the shown text; empty when
// no item is selected.
QByteArray SelectedText(const QComboBox *combo, const LineList &list, bool wholeLines);

// One model reset for the whole list, however long.
void FillComboBox(QComboBox *combo, QStringList items);
