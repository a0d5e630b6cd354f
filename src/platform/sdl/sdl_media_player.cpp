#include "platform/sdl/sdl_media_player.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/platform.h"
#include "platform/platform_error.h"
#include "platform/sdl/sound_file.h"

namespace platform::sdl {

namespace {

std::string Slashed(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

SDL_RWops* ReaderOf(const std::vector<uint8_t>& data) {
  return SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
}

class MusicTrack final : public Track {
 public:
  // The file's bytes stay with the music: a decoder may read them while it plays.
  MusicTrack(SdlAudio& audio, std::vector<uint8_t> data, const std::string& path)
      : audio_(audio), data_(std::move(data)) {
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
  }
  void Halt() override {
    if (Active()) Mix_HaltMusic();
  }
  void Pause() override {
    if (Active()) Mix_PauseMusic();
  }
  void Resume() override {
    if (Active()) Mix_ResumeMusic();
  }
  bool Active() const override { return audio_.HoldsMusic(this) && Mix_PlayingMusic() != 0; }
  bool Paused() const override { return Active() && Mix_PausedMusic() != 0; }

 private:
  SdlAudio& audio_;
  std::vector<uint8_t> data_;
  Mix_Music* music_ = nullptr;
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
  std::string path = Slashed(FileName());
  Log("open " + path);
  track_.reset();
  atStart_ = false;
  auto data = platform_->Files().ReadAll(FileName());
  if (!data) throw PlatformError(path + ": the file cannot be opened");
  if (DeviceFor(GetDeviceType(), FileName()) == DeviceType::dtSequencer) {
    if (!IsStandardMidiFile(*data)) throw PlatformError(path + ": not a MIDI file");
    audio_->OpenMidi();
    track_ = std::make_unique<MusicTrack>(*audio_, std::move(*data), path);
  } else {
    if (!IsWaveFile(*data)) throw PlatformError(path + ": not a WAV file");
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
