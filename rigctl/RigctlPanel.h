// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The panel as the rigctld-compatible server sees it (shared with the
// flrig-compatible one).
#include "common/TuningPanel.h"
