#include <SDL.h>

#include "platform/sdl/sdl_platform.h"

namespace platform {

void ShowStartFailure(const std::string& utf8) {
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Quenlow", utf8.c_str(), nullptr);
}

}  // namespace platform
