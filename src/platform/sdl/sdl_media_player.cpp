#include "platform/sdl/sdl_media_player.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/game_files.h"
#include "platform/media_length.h"
#include "platform/platform.h"
#include "platform/platform_error.h"
#include "platform/sdl/sound_device.h"

namespace platform::sdl {

namespace {

SDL_RWops* ReaderOf(const std::vector<uint8_t>& data) {
  return SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
}

int64_t Ticks() { return static_cast<int64_t>(SDL_GetTicks64()); }

// The synthesiser goes on sounding after the last event of a file (notes
// ring out) and only then reports its end, seconds later; the sequencer
// reports the end of the file, so a track that loops starts again on time.
class MusicTrack final : public Track {
 public:
  // The file's bytes stay with the music: a decoder may read them while it plays.
  MusicTrack(SdlAudio& audio, std::vector<uint8_t> data, int64_t lengthMs, const std::string& path)
      : audio_(audio), data_(std::move(data)), lengthMs_(lengthMs) {
    music_ = Mix_LoadMUSType_RW(ReaderOf(data_), MUS_MID, 1);
    if (!music_) throw PlatformError(path + ": " + Mix_GetError());
  }
  ~MusicTrack() override {
    Halt();
    if (audio_.HoldsMusic(this)) audio_.TakeMusic(nullptr);
    Mix_FreeMusic(music_);
  }
  void Start() override {
    audio_.TakeMusic(this);
    if (Mix_PlayMusic(music_, 0) != 0) throw PlatformError(Mix_GetError());
    startedAt_ = Ticks();
    pausedFor_ = 0;
  }
  void Halt() override {
    if (Sounding()) Mix_HaltMusic();
  }
  void Pause() override {
    if (!Sounding()) return;
    Mix_PauseMusic();
    pausedAt_ = Ticks();
  }
  void Resume() override {
    if (!Sounding()) return;
    Mix_ResumeMusic();
    pausedFor_ += Ticks() - pausedAt_;
  }
  bool Active() const override {
    if (!Sounding()) return false;
    int64_t now = Mix_PausedMusic() ? pausedAt_ : Ticks();
    return now - startedAt_ - pausedFor_ < lengthMs_;
  }
  bool Paused() const override { return Active() && Mix_PausedMusic() != 0; }

 private:
  bool Sounding() const { return audio_.HoldsMusic(this) && Mix_PlayingMusic() != 0; }

  SdlAudio& audio_;
  std::vector<uint8_t> data_;
  int64_t lengthMs_;
  Mix_Music* music_ = nullptr;
  int64_t startedAt_ = 0, pausedAt_ = 0, pausedFor_ = 0;
};

class SoundTrack final : public Track {
 public:
  SoundTrack(int channel, const std::vector<uint8_t>& data, const std::string& path) : channel_(channel) {
    chunk_ = Mix_LoadWAV_RW(ReaderOf(data), 1);
    if (!chunk_) throw PlatformError(path + ": " + Mix_GetError());
  }
  ~SoundTrack() override {
    Mix_HaltChannel(channel_);
    Mix_FreeChunk(chunk_);
  }
  void Start() override {
    if (Mix_PlayChannel(channel_, chunk_, 0) < 0) throw PlatformError(Mix_GetError());
  }
  void Halt() override { Mix_HaltChannel(channel_); }
  void Pause() override { Mix_Pause(channel_); }
  void Resume() override { Mix_Resume(channel_); }
  bool Active() const override { return Mix_Playing(channel_) != 0; }
  bool Paused() const override { return Active() && Mix_Paused(channel_) != 0; }

 private:
  int channel_;
  Mix_Chunk* chunk_ = nullptr;
};

}  // namespace

SdlMediaPlayer::SdlMediaPlayer(Platform& platform, SdlAudio& audio, std::string channel,
                               Registry<SdlMediaPlayer>& registry)
    : platform_(&platform), audio_(&audio), channel_(std::move(channel)), registry_(&registry) {
  registry_->Add(this);
}

SdlMediaPlayer::~SdlMediaPlayer() {
  if (registry_) registry_->Remove(this);
}

void SdlMediaPlayer::Log(std::string_view operation) {
  if (platform_) platform_->LogAudio(channel_ + " " + std::string(operation));
}

void SdlMediaPlayer::Close() {
  Log("close");
  track_.reset();
  atStart_ = false;
}

void SdlMediaPlayer::Open() {
  if (!platform_) throw PlatformError("The sound device is closed");
  std::string path = DisplayPath(FileName());
  Log("open " + path);
  track_.reset();
  atStart_ = false;
  auto data = platform_->Files().ReadAll(FileName());
  if (!data) throw PlatformError(path + ": the file cannot be opened");
  if (data->size() > static_cast<size_t>(std::numeric_limits<int>::max()))
    throw PlatformError(path + ": the file is too large");
  // The mixer's own readers would take some data that no device plays (a
  // MIDI decoder that fails only when it starts, a wave loader that decodes
  // MIDI into samples), so each file is read as its device reads it first.
  if (DeviceFor(GetDeviceType(), FileName()) == DeviceType::dtSequencer) {
    auto length = MidiLengthMs(*data);
    if (!length) throw PlatformError(path + ": not a MIDI file that can be played");
    audio_->OpenMidi();
    track_ = std::make_unique<MusicTrack>(*audio_, std::move(*data), *length, path);
  } else {
    if (!WaveLengthMs(*data)) throw PlatformError(path + ": not a WAV file that can be played");
    if (mixerChannel_ < 0) mixerChannel_ = audio_->NewChannel();
    track_ = std::make_unique<SoundTrack>(mixerChannel_, *data, path);
  }
  atStart_ = true;
}

void SdlMediaPlayer::Rewind() {
  Log("rewind");
  if (!track_) return;
  track_->Halt();
  atStart_ = true;
}

void SdlMediaPlayer::Play() {
  Log("play");
  if (!track_) return;
  if (track_->Active()) {
    if (track_->Paused()) track_->Resume();
    return;
  }
  if (!atStart_) return;
  track_->Start();
  atStart_ = false;
}

void SdlMediaPlayer::Stop() {
  Log("stop");
  if (track_ && track_->Active() && !track_->Paused()) track_->Pause();
}

MediaMode SdlMediaPlayer::Mode() {
  if (!track_) return MediaMode::mpNotReady;
  return track_->Active() && !track_->Paused() ? MediaMode::mpPlaying : MediaMode::mpStopped;
}

void SdlMediaPlayer::Detach() {
  track_.reset();
  platform_ = nullptr;
  audio_ = nullptr;
  registry_ = nullptr;
}

}  // namespace platform::sdl
