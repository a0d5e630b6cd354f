#include "host/sdl/x11_errors.h"

#ifdef __EMSCRIPTEN__
namespace host::sdl {

// The browser has no X server.
void GoOnAfterVanishedWindows() {}

}  // namespace host::sdl
#else
#include <X11/Xlib.h>

#include <cstdio>

namespace host::sdl {

namespace {

XErrorHandler previousHandler = nullptr;

int IgnoreVanishedWindows(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow) {
    static bool said = false;
    if (!said) std::fprintf(stderr, "quenlow: the X server refused a request for a window that had gone; going on\n");
    said = true;
    return 0;
  }
  return previousHandler ? previousHandler(display, error) : 0;
}

}  // namespace

void GoOnAfterVanishedWindows() {
  XErrorHandler current = XSetErrorHandler(IgnoreVanishedWindows);
  if (current != IgnoreVanishedWindows) previousHandler = current;
}

}  // namespace host::sdl
#endif
