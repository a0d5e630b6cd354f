#include "host/sdl/x11_events.h"

#include <SDL_syswm.h>

#ifdef __EMSCRIPTEN__
namespace host::sdl {

// The browser's events arrive between two turns of its own loop; SDL's pump
// only reads what has come.
void X11Events::Attach(SDL_Window*) { display_ = nullptr; }
bool X11Events::MayBePending() const { return true; }

}  // namespace host::sdl
#else
#include <X11/Xlib.h>
#include <poll.h>

namespace host::sdl {

void X11Events::Attach(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  display_ = nullptr;
  if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11)
    display_ = info.info.x11.display;
}

bool X11Events::MayBePending() const {
  if (!display_) return true;
  auto* display = static_cast<Display*>(display_);
  if (XEventsQueued(display, QueuedAlready) > 0) return true;
  pollfd connection{ConnectionNumber(display), POLLIN, 0};
  return poll(&connection, 1, 0) != 0;
}

}  // namespace host::sdl
#endif
