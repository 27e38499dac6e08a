#pragma once
// The panel as the rigctld-compatible server sees it (shared with the
// flrig-compatible one).
#include "common/TuningPanel.h"
