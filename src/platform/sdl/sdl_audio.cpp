#include "platform/sdl/sdl_audio.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "platform/platform_error.h"

namespace platform::sdl {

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
constexpr Uint16 kBufferFrames = 1024;

// Keeps the audio thread out of the mixer's state while the engine changes it.
class DeviceLock {
 public:
  explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device_); }
  ~DeviceLock() { SDL_UnlockAudioDevice(device_); }
  DeviceLock(const DeviceLock&) = delete;
  DeviceLock& operator=(const DeviceLock&) = delete;

 private:
  SDL_AudioDeviceID device_;
};

// The music, then each sound added to it; a sum past the 16-bit range stays
// at its end instead of wrapping round.
void AddSaturating(std::span<int16_t> out, std::span<const int16_t> sound) {
  for (size_t i = 0; i < sound.size(); ++i)
    out[i] = static_cast<int16_t>(std::clamp(out[i] + sound[i], -32768, 32767));
}

std::unique_ptr<midi::SoundFont> LoadSoundFont(const std::string& path) {
  if (path.empty()) {
    std::fprintf(stderr,
                 "quenlow: no General MIDI SoundFont (install timgm6mb-soundfont or give --soundfont); "
                 "the music is silent\n");
    return nullptr;
  }
  try {
    return midi::OpenSoundFont(path);
  } catch (const PlatformError& error) {
    std::fprintf(stderr, "quenlow: %s; the music is silent\n", error.what());
    return nullptr;
  }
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
    throw PlatformError("The SoundFont cannot be read: " + requested);
  std::array<char, 12> header{};
  probe.read(header.data(), header.size());
  if (!probe || std::string_view(header.data(), 4) != "RIFF" ||
      std::string_view(header.data() + 8, 4) != "sfbk")
    throw PlatformError("Not a SoundFont (SF2 or SF3): " + requested);
  return path;
}

SdlAudio::SdlAudio(std::string soundFont) : soundFont_(std::move(soundFont)) {}

SdlAudio::~SdlAudio() {
  if (device_ == 0) return;
  // Once the device is closed the audio thread reaches nothing of ours.
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::Mix(void* self, Uint8* stream, int bytes) {
  // The device's format was fixed when it opened: 16-bit stereo.
  static_cast<SdlAudio*>(self)->MixInto(
      std::span(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(bytes) / sizeof(int16_t)));
}

void SdlAudio::MixInto(std::span<int16_t> out) {
  if (midi_)
    midi_->Render(out);
  else
    std::fill(out.begin(), out.end(), int16_t{0});
  for (Sound& sound : sounds_) {
    if (sound.paused || sound.left.empty()) continue;
    auto piece = sound.left.first(std::min(sound.left.size(), out.size()));
    AddSaturating(out, piece);
    sound.left = sound.left.subspan(piece.size());
  }
}

bool SdlAudio::TryOpen(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return false;
  }
  // SDL converts for a device that wants another format; the mixer, the
  // synthesiser and the sounds keep this one.
  SDL_AudioSpec wanted{};
  wanted.freq = kRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = kChannels;
  wanted.samples = kBufferFrames;
  wanted.callback = &SdlAudio::Mix;
  wanted.userdata = this;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (device_ == 0) {
    error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudio::Open() {
  if (device_ != 0) return;
  std::string error;
  if (!TryOpen(error)) {
    // A machine without a sound device still plays the game, silently.
    std::fprintf(stderr, "quenlow: no sound device (%s); playing without sound\n", error.c_str());
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    bool opened = TryOpen(error);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!opened) throw PlatformError("The sound device could not be opened: " + error);
  }
}

midi::Sequencer& SdlAudio::Midi() {
  Open();
  if (!midi_) {
    auto sequencer = std::make_unique<midi::Sequencer>(kRate, LoadSoundFont(soundFont_));
    DeviceLock lock(device_);
    midi_ = std::move(sequencer);
  }
  return *midi_;
}

int SdlAudio::NewChannel() {
  Open();
  DeviceLock lock(device_);
  sounds_.emplace_back();
  return static_cast<int>(sounds_.size()) - 1;
}

void SdlAudio::PlaySound(int channel, std::span<const int16_t> samples) {
  DeviceLock lock(device_);
  sounds_[channel] = {samples, false};
}

void SdlAudio::HaltSound(int channel) { PlaySound(channel, {}); }

void SdlAudio::PauseSound(int channel) {
  DeviceLock lock(device_);
  sounds_[channel].paused = true;
}

void SdlAudio::ResumeSound(int channel) {
  DeviceLock lock(device_);
  sounds_[channel].paused = false;
}

bool SdlAudio::SoundPlaying(int channel) const {
  DeviceLock lock(device_);
  return !sounds_[channel].left.empty();
}

bool SdlAudio::SoundPaused(int channel) const {
  DeviceLock lock(device_);
  return sounds_[channel].paused;
}

}  // namespace platform::sdl
