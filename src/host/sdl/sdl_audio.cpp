#include "host/sdl/sdl_audio.h"

#include <SDL.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <span>
#include <string_view>

#include "base/error.h"
#ifndef __EMSCRIPTEN__
#include "host/sdl/alsa_messages.h"
#endif

namespace host::sdl {

namespace {
// Where Debian's General MIDI SoundFonts are installed; the default-GM names
// follow the system's choice (timgm6mb-soundfont provides them). An SF2 comes
// first: its samples need no decoding before a track starts.
constexpr std::array<const char*, 3> kSystemSoundFonts{
    "/usr/share/sounds/sf2/default-GM.sf2",
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
    "/usr/share/sounds/sf3/default-GM.sf3",
};
// About 23 ms at 44100 Hz: short enough that a click sound follows the click.
constexpr int kBufferFrames = 1024;

void RenderMusic(void* synth, Uint8* stream, int bytes) {
  // The mixer's format was fixed when it opened: 16-bit stereo.
  static_cast<MidiSynth*>(synth)->Render(
      std::span(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(bytes) / sizeof(int16_t)));
}
}  // namespace

std::string ChooseSoundFont(const std::string& requested) {
  if (requested.empty()) {
    for (const char* path : kSystemSoundFonts) {
      std::error_code error;
      if (std::filesystem::is_regular_file(path, error)) return path;
    }
    return {};
  }
  std::error_code error;
  std::string path = std::filesystem::absolute(requested, error).string();
  std::ifstream probe(path, std::ios::binary);
  if (error || !std::filesystem::is_regular_file(path, error) || !probe)
    throw base::PlatformError("The SoundFont cannot be read: " + requested);
  std::array<char, 12> header{};
  probe.read(header.data(), header.size());
  if (!probe || std::string_view(header.data(), 4) != "RIFF" ||
      std::string_view(header.data() + 8, 4) != "sfbk")
    throw base::PlatformError("Not a SoundFont (SF2 or SF3): " + requested);
  return path;
}

SdlAudio::SdlAudio(std::string soundFont) : soundFont_(std::move(soundFont)) {}

SdlAudio::~SdlAudio() {
  if (!library_) return;
  // Once the hook is gone the audio thread no longer reaches the synthesiser.
  library_->Mix_HookMusic(nullptr, nullptr);
  midi_.reset();
  library_->Mix_HaltChannel(-1);
  library_->Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::TryOpen(const SoundLibrary& library, std::string& error) {
#ifndef __EMSCRIPTEN__
  const AlsaMessagesHeld held;
#endif
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return false;
  }
  // SDL converts for a device that wants another format; the mixer, the
  // synthesiser and the sounds keep this one.
  if (library.Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, kChannels, kBufferFrames, nullptr, 0) != 0) {
    error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

void SdlAudio::Open() {
  if (library_) return;
  const SoundLibrary& library = OpenSoundLibrary();
  std::string error;
  if (!TryOpen(library, error)) {
    // A machine without a sound device still plays the game, silently.
    std::fprintf(stderr, "quenlow: no sound device (%s); playing without sound\n", error.c_str());
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    bool opened = TryOpen(library, error);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!opened) throw base::PlatformError("The sound device could not be opened: " + error);
  }
  library_ = &library;
}

MidiSynth& SdlAudio::Midi() {
  Open();
  if (!midi_) {
    midi_ = std::make_unique<MidiSynth>(*library_, kRate, soundFont_);
    library_->Mix_HookMusic(RenderMusic, midi_.get());
  }
  return *midi_;
}

int SdlAudio::NewChannel() {
  Open();
  int channel = channels_++;
  library_->Mix_AllocateChannels(channels_);
  return channel;
}

}  // namespace host::sdl
