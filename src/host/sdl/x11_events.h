// Whether the X11 display connection has anything for SDL's event pump. The
// pump reads the connection twice and walks SDL's event code each time it is
// called, and the idle loop would call it fifty times a second: a quarter of
// the processor time of a game that waits for a click.
#pragma once

#include <SDL.h>

namespace host::sdl {

class X11Events {
 public:
  // Watches the connection of `window` when it is an X11 window; elsewhere
  // there is nothing to watch and events may always be pending.
  void Attach(SDL_Window* window);
  // An event Xlib has read already, or bytes waiting on the connection.
  bool MayBePending() const;

 private:
  void* display_ = nullptr;  // the Display, kept opaque to keep Xlib's names out
};

}  // namespace host::sdl
