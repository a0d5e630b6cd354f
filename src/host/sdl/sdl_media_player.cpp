#include "host/sdl/sdl_media_player.h"

#include <SDL.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "base/error.h"
#include "base/game_files.h"
#include "formats/media_length.h"
#include "formats/midi_file.h"
#include "host/harness.h"
#include "host/platform.h"
#include "host/sdl/sound_device.h"

namespace host::sdl {

namespace {

// The synthesiser goes on sounding after the last event of a file (notes
// ring out); it reports the end of the file, so a track that loops starts
// again on time.
class MusicTrack final : public Track {
 public:
  // The file's bytes stay with the track: each start hands them to the
  // synthesiser again.
  MusicTrack(SdlAudio& audio, std::vector<uint8_t> data, std::string path)
      : audio_(audio), synth_(audio.Midi()), data_(std::move(data)), path_(std::move(path)) {}
  ~MusicTrack() override {
    Halt();
    if (audio_.HoldsMusic(this)) audio_.TakeMusic(nullptr);
  }
  void Start() override {
    audio_.TakeMusic(this);
    if (!synth_.Start(data_)) throw base::PlatformError(path_ + ": the synthesiser cannot play the file");
  }
  void Halt() override {
    if (Active()) synth_.Halt();
  }
  void Pause() override {
    if (Active()) synth_.Pause();
  }
  void Resume() override {
    if (Active()) synth_.Resume();
  }
  // The synthesiser's time is the rendered output's, so a pause does not
  // count towards the track's length.
  bool Active() const override { return audio_.HoldsMusic(this) && synth_.Playing(); }
  bool Paused() const override { return Active() && synth_.Paused(); }
  // The music plays through the mixer's music hook, which the mixer's own
  // music volume does not reach: the synthesiser's gain sets it.
  void SetVolume(int percent) override { synth_.SetVolume(percent); }

 private:
  SdlAudio& audio_;
  MidiSynth& synth_;
  std::vector<uint8_t> data_;
  std::string path_;
};

class SoundTrack final : public Track {
 public:
  // The mixer converts the sound to its own format as it loads it.
  SoundTrack(SdlAudio& audio, int channel, const std::vector<uint8_t>& data, const std::string& path)
      : mixer_(audio.Library()), channel_(channel) {
    chunk_ = mixer_.Mix_LoadWAV_RW(SDL_RWFromConstMem(data.data(), static_cast<int>(data.size())), 1);
    if (!chunk_) throw base::PlatformError(path + ": " + SDL_GetError());
  }
  ~SoundTrack() override {
    mixer_.Mix_HaltChannel(channel_);
    mixer_.Mix_FreeChunk(chunk_);
  }
  void Start() override {
    if (mixer_.Mix_PlayChannelTimed(channel_, chunk_, 0, -1) < 0) throw base::PlatformError(SDL_GetError());
  }
  void Halt() override { mixer_.Mix_HaltChannel(channel_); }
  void Pause() override { mixer_.Mix_Pause(channel_); }
  void Resume() override { mixer_.Mix_Resume(channel_); }
  // The mixer counts a paused channel as playing.
  bool Active() const override { return mixer_.Mix_Playing(channel_) != 0; }
  bool Paused() const override { return Active() && mixer_.Mix_Paused(channel_) != 0; }
  void SetVolume(int percent) override { mixer_.Mix_Volume(channel_, percent * MIX_MAX_VOLUME / 100); }

 private:
  const SoundLibrary& mixer_;
  int channel_;
  Mix_Chunk* chunk_ = nullptr;
};

}  // namespace

SdlMediaPlayer::SdlMediaPlayer(Platform& platform, SdlAudio& audio, Registry<SdlMediaPlayer>& registry)
    : platform_(&platform), audio_(&audio), registry_(&registry) {
  registry_->Add(this);
}

SdlMediaPlayer::~SdlMediaPlayer() {
  if (registry_) registry_->Remove(this);
}

void SdlMediaPlayer::Close() {
  track_.reset();
  atStart_ = false;
}

void SdlMediaPlayer::Open() {
  if (!platform_) throw base::PlatformError("The sound device is closed");
  std::string path = base::DisplayPath(FileName());
  track_.reset();
  atStart_ = false;
  auto data = platform_->Files().ReadAll(FileName());
  if (!data) throw base::PlatformError(path + ": the file cannot be opened");
  if (data->size() > static_cast<size_t>(std::numeric_limits<int>::max()))
    throw base::PlatformError(path + ": the file is too large");
  // Each file is read as its device reads it first, so that one no device
  // plays is refused when it opens, not when it starts.
  if (DeviceFor(GetDeviceType(), FileName()) == DeviceType::dtSequencer) {
    if (!formats::ReadMidiFile(*data))
      throw base::PlatformError(path + ": not a MIDI file that can be played");
    track_ = std::make_unique<MusicTrack>(*audio_, std::move(*data), path);
  } else {
    if (!formats::WaveLengthMs(*data))
      throw base::PlatformError(path + ": not a WAV file that can be played");
    if (mixerChannel_ < 0) mixerChannel_ = audio_->NewChannel();
    track_ = std::make_unique<SoundTrack>(*audio_, mixerChannel_, *data, path);
  }
  atStart_ = true;
}

void SdlMediaPlayer::Rewind() {
  if (!track_) return;
  track_->Halt();
  atStart_ = true;
}

void SdlMediaPlayer::Play() {
  if (!track_) return;
  if (track_->Active()) {
    if (track_->Paused()) track_->Resume();
    return;
  }
  if (!atStart_) return;
  track_->SetVolume(Volume());
  track_->Start();
  atStart_ = false;
  // Where the platform keeps a record (the page's), each sound that started.
  if (HarnessRecord* record = platform_->Harness(); record && track_->Active())
    record->LogAudio("playing " + base::DisplayPath(FileName()));
}

void SdlMediaPlayer::Stop() {
  if (track_ && track_->Active() && !track_->Paused()) track_->Pause();
}

MediaMode SdlMediaPlayer::Mode() {
  if (!track_) return MediaMode::mpNotReady;
  return track_->Active() && !track_->Paused() ? MediaMode::mpPlaying : MediaMode::mpStopped;
}

void SdlMediaPlayer::SetVolume(int percent) {
  MediaPlayer::SetVolume(percent);
  // A track that holds the music no more leaves the synthesiser to the one that does.
  if (track_ && (track_->Active() || GetDeviceType() != DeviceType::dtSequencer)) track_->SetVolume(percent);
}

void SdlMediaPlayer::Detach() {
  track_.reset();
  platform_ = nullptr;
  audio_ = nullptr;
  registry_ = nullptr;
}

}  // namespace host::sdl
