#include "host/sdl/sound_library.h"

#include <dlfcn.h>

#include <string>

#include "base/error.h"

namespace host::sdl {

namespace {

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

}  // namespace

const SoundLibrary& OpenSoundLibrary() {
  // A failed load throws out of the initialisation, which the next call
  // tries again.
  static const SoundLibrary library = Load();
  return library;
}

}  // namespace host::sdl
