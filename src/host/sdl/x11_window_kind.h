// What the window manager is told of a window beyond SDL's own hints: the
// floating text window is a utility window of the main one (kept above
// it), the settings dialog a dialog with a close box only, and every
// window's plain WM_NAME in the text encoding older window managers read.
// Nothing happens off X11.
#pragma once

#include <SDL.h>

#include <string>

#include "host/window.h"

namespace host::sdl {

// Before the window is first shown: its kind, and `owner` (the main window,
// or null) as the window it belongs to.
void TellWindowKind(SDL_Window* window, WindowRole role, SDL_Window* owner);

// WM_NAME as ICCCM text (Latin-1 STRING or COMPOUND_TEXT); SDL writes UTF-8
// bytes there, which only _NET_WM_NAME readers show right.
void TellLegacyName(SDL_Window* window, const std::string& utf8);

}  // namespace host::sdl
