// Music and voice: the music channel loops one numbered MIDI file, the voice
// channel plays one WAV file at a time. Both drive the platform's players in
// the order close, set file name, open, rewind, play; a player that cannot
// open its file raises the platform error, which leaves these operations for
// the top-level handler. The sound's part of the engine state is written
// here and nowhere else.
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/script/data_faults.h"
#include "engine/sound/sound_state.h"
#include "host/media_player.h"
#include "host/platform.h"

namespace engine::sound {

class Sound {
 public:
  Sound(host::Platform& platform, SoundState& state, script::DataFaults& faults);

  const SoundState& State() const { return state_; }
  host::MediaPlayer& MusicPlayer() { return *musicPlayer_; }
  host::MediaPlayer& VoicePlayer() { return *voicePlayer_; }

  // The two players get their devices but open no file yet.
  void PrepareDevices();
  void PlayMusic(int32_t track);
  // The voice a script text names ("[voice]" argument or "90022"); the name
  // played, nothing when no voice played.
  std::optional<std::string> PlayVoice(std::string_view text);
  // A timer tick: finished music starts again from its beginning.
  void PollMusic();
  // The player's switches as the store holds them.
  void SetSwitches(bool music, bool voice);
  // After the settings dialog: music switched off falls silent at once, and
  // switched on again the loaded track starts from its beginning; otherwise
  // the player would hear a track play on to its end after switching it
  // off, and nothing after switching it on until the script changes the
  // track.
  void FollowMusicSwitch(bool wasOn);

 private:
  SoundState& state_;
  script::DataFaults& faults_;
  std::unique_ptr<host::MediaPlayer> musicPlayer_;
  std::unique_ptr<host::MediaPlayer> voicePlayer_;
  // Voice names under neither of their files in this pass.
  std::set<std::string, std::less<>> missingVoices_;
  uint64_t missingVoicesGeneration_ = 0;
};

}  // namespace engine::sound
