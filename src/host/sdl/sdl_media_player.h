// The media player on SDL_mixer: MIDI files on the sequencer play through
// the synthesiser as the mixer's music, WAV files on the wave device as a
// sound on a mixer channel of the player's own, so music and voice play at
// once.
#pragma once

#include <memory>

#include "host/media_player.h"
#include "host/sdl/registry.h"
#include "host/sdl/sdl_audio.h"

namespace host {
class Platform;
}

namespace host::sdl {

// A file open on a device: the mixer's music or a sound on a channel.
class Track {
 public:
  virtual ~Track() = default;
  virtual void Start() = 0;  // from the beginning
  virtual void Halt() = 0;
  virtual void Pause() = 0;
  virtual void Resume() = 0;
  // Started and not yet at its end; a paused track is active.
  virtual bool Active() const = 0;
  virtual bool Paused() const = 0;
  // 0 to 100.
  virtual void SetVolume(int percent) = 0;
};

class SdlMediaPlayer final : public MediaPlayer {
 public:
  SdlMediaPlayer(Platform& platform, SdlAudio& audio, Registry<SdlMediaPlayer>& registry);
  ~SdlMediaPlayer() override;

  void Close() override;
  void Open() override;
  void Rewind() override;
  // Starts from the current place and returns at once; at the end of the
  // file (played through, not rewound) nothing plays.
  void Play() override;
  void Stop() override;
  MediaMode Mode() override;
  void SetVolume(int percent) override;

  // The platform is shutting down: the file is closed and the player does
  // nothing more.
  void Detach();

 private:
  Platform* platform_;
  SdlAudio* audio_;
  Registry<SdlMediaPlayer>* registry_;
  int mixerChannel_ = -1;
  std::unique_ptr<Track> track_;
  bool atStart_ = false;
};

}  // namespace host::sdl
