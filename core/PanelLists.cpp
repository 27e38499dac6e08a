// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/PanelLists.h"

// Creates one model per list id, at the index Model() reads.
TPanelLists::TPanelLists(QObject *parent) : QObject(parent)
{
    for (const TListId id : kListIds)
        m_models[size_t(id)] = new TLineListModel(id, this);
}
