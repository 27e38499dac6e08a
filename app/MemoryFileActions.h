// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The memory editor's file buttons bound to the memory-list files of the
// lists' owner (the core): CSV and bookmarks.csv, in that filter order.
#include "channels/MemEdit.h"
#include "core/PanelLists.h"

TMemoryFileActions MemoryFileActions(TPanelLists &lists);
