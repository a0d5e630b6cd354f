// In the browser SDL draws every window into the page's one canvas: the
// windows beside the main one are the page's own elements instead, each with
// its picture and its input, placed as the desktop would place them
// (web/page/windows.js). Their input comes back as SDL events under ids of
// their own.
#pragma once

#include <cstdint>
#include <string>

#include "render/surface.h"

namespace host::sdl::page {

// Whether windows of this kind are page elements here (only in the
// browser, and never the main window).
bool Enabled(bool mainWindow);
// A new id, above any of SDL's.
uint32_t NewId();
// The window at (x, y) of the desktop, w x h, shown or not; the main
// window's place is where the page's canvas is.
void Place(uint32_t id, const std::string& title, bool mainWindow, bool visible, int x, int y, int w, int h);
void Paint(uint32_t id, const render::Surface& picture, int x, int y, int w, int h);
void Raise(uint32_t id);
void Close(uint32_t id);

}  // namespace host::sdl::page
