#include "host/sdl/sound_library.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

#include <string>

#include "base/error.h"

namespace host::sdl {

namespace {

#ifdef __EMSCRIPTEN__
// In the browser both are linked in: SDL_mixer itself, FluidSynth as the
// page's bridge to its WebAssembly build (web/fluidsynth_bridge.js).
SoundLibrary Load() {
  SoundLibrary library;
#define QUENLOW_LINKED(name) library.name = &::name;
  QUENLOW_MIXER_FUNCTIONS(QUENLOW_LINKED)
  QUENLOW_FLUIDSYNTH_FUNCTIONS(QUENLOW_LINKED)
#undef QUENLOW_LINKED
  return library;
}
#else
// The names under which the versions built against are installed.
static_assert(SDL_MIXER_MAJOR_VERSION == 2 && FLUIDSYNTH_VERSION_MAJOR == 2);
constexpr const char* kMixerLibrary = "libSDL2_mixer-2.0.so.0";
constexpr const char* kFluidSynthLibrary = "libfluidsynth.so.3";

void* OpenLibrary(const char* name) {
  void* handle = dlopen(name, RTLD_NOW | RTLD_LOCAL);
  if (!handle) throw base::PlatformError(std::string("The sound library could not be loaded: ") + dlerror());
  return handle;
}

template <class Function>
void Find(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  if (!function) throw base::PlatformError(std::string("The sound library lacks ") + name);
}

SoundLibrary Load() {
  SoundLibrary library;
  void* mixer = OpenLibrary(kMixerLibrary);
  void* fluidSynth = OpenLibrary(kFluidSynthLibrary);
#define QUENLOW_FIND_IN_MIXER(name) Find(mixer, #name, library.name);
#define QUENLOW_FIND_IN_FLUIDSYNTH(name) Find(fluidSynth, #name, library.name);
  QUENLOW_MIXER_FUNCTIONS(QUENLOW_FIND_IN_MIXER)
  QUENLOW_FLUIDSYNTH_FUNCTIONS(QUENLOW_FIND_IN_FLUIDSYNTH)
#undef QUENLOW_FIND_IN_MIXER
#undef QUENLOW_FIND_IN_FLUIDSYNTH
  return library;
}
#endif

}  // namespace

const SoundLibrary& OpenSoundLibrary() {
  // A failed load throws out of the initialisation, which the next call
  // tries again.
  static const SoundLibrary library = Load();
  return library;
}

}  // namespace host::sdl
