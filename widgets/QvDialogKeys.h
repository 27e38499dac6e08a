// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Dialog keys: before a window's focused control handles Enter or Esc, the
// key is offered to the window's panel buttons, depth first in each parent's
// child order, until one takes it (TqvButton::DialogKey). One application
// event filter does this for every window.

// Installs the filter on the application once; later calls do nothing.
void InstallDialogKeyFilter();
