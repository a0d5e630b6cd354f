// What the player does when the X server refuses one of its requests.
#pragma once

namespace host::sdl {

// A request that names a window which went away before the server read it
// (the game chooser's, closed by the click that chose the game) is refused
// with BadWindow; Xlib's own handler would end the program for it. This one
// says so once and goes on, and leaves every other error to the handler SDL
// put in place. Called after SDL's video starts, which puts its own in place.
void GoOnAfterVanishedWindows();

}  // namespace host::sdl
