// SDL's error message box, which ends with the program. On X11 SDL shows the
// box from a child process of its own and waits for it; a SIGTERM or SIGINT
// while the box is up would leave that child and its window behind, or be
// taken by SDL's own handler and wait until OK is pressed.
#pragma once

#include <SDL.h>

namespace host::sdl {

// Shows the box and waits for OK. SIGTERM and SIGINT meanwhile end the box's
// process and then the program, as the signal would have ended the program.
void ShowErrorBox(const char* title, const char* utf8, SDL_Window* parent);

}  // namespace host::sdl
