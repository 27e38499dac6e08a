// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Places a top-level window by its frame, the title bar and borders a window
// manager adds, beside (or centred on) the frame of its owner's window and
// wholly on the owner's screen (common/EditorPlacement.h).
//
// Until a window is mapped, nobody knows its frame: it is taken to be as
// thick as the owner's, and the window is put where that frame lands on the
// spot. A window manager frames the window after it is mapped; once Qt sees
// the real frame (at the window's first expose or move after the placing),
// the window is placed once more by it, and then left where the user drags
// it. Without a window manager, frames are the windows themselves.
class QWidget;

enum class TPlaceBy { Beside, Centred };

// window is a top-level widget; owner any widget of the window it goes by.
void PlaceWindow(QWidget *window, const QWidget *owner, TPlaceBy how = TPlaceBy::Beside);
