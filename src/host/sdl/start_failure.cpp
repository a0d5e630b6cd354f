#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "host/sdl/message_box.h"
#include "host/sdl/sdl_platform.h"

namespace host::sdl {

void ShowStartFailure(const std::string& utf8) {
  // Without a real video driver a message box would wait for a click nobody
  // can give; the text has gone to standard error already.
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) return;
  sdl::ShowErrorBox("Quenlow", utf8.c_str(), nullptr);
}

}  // namespace host::sdl
