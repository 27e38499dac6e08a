// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ReceiverPort.h"

// Defines the destructor out of line, in one translation unit.
TReceiverPort::~TReceiverPort() = default;
