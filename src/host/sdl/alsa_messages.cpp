#include "host/sdl/alsa_messages.h"

#include <alsa/asoundlib.h>

namespace host::sdl {

namespace {

void Hold(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

AlsaMessagesHeld::AlsaMessagesHeld() { snd_lib_error_set_handler(Hold); }

// No handler: ALSA's default, which prints.
AlsaMessagesHeld::~AlsaMessagesHeld() { snd_lib_error_set_handler(nullptr); }

}  // namespace host::sdl
