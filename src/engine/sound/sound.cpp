#include "engine/sound/sound.h"

#include "base/game_files.h"
#include "engine/sound/sound_files.h"
#include "formats/script_text.h"

namespace engine::sound {

namespace {

// Ticks from one check for finished music to the next, after the reload tick.
constexpr int32_t kMusicPollTicks = 50;

}  // namespace

Sound::Sound(host::Platform& platform, SoundState& state, script::DataFaults& faults)
    : state_(state),
      faults_(faults),
      musicPlayer_(platform.CreateMediaPlayer("music")),
      voicePlayer_(platform.CreateMediaPlayer("voice")) {}

void Sound::PrepareDevices() {
  musicPlayer_->SetDeviceType(host::DeviceType::dtSequencer);
  musicPlayer_->SetWait(false);
  voicePlayer_->SetWait(false);
  voicePlayer_->SetDeviceType(host::DeviceType::dtWaveAudio);
}

void Sound::PlayMusic(int32_t track) {
  if (track == state_.musicTrack) return;
  if (!state_.bgmEnabled) return;
  if (track == 0) {
    // The device stays open on the old file.
    musicPlayer_->Stop();
    state_.musicTrack = 0;
    return;
  }
  musicPlayer_->Close();
  musicPlayer_->SetFileName(MusicFileName(track));
  musicPlayer_->Open();  // raises when the file cannot be played; musicTrack stays
  musicPlayer_->Rewind();
  musicPlayer_->Play();
  state_.musicTrack = track;
}

std::optional<std::string> Sound::PlayVoice(std::string_view text) {
  if (!state_.voiceEnabled) return std::nullopt;
  const std::string name = VoiceName(text);
  // A voice found under neither file in this pass is not looked for again.
  if (missingVoicesGeneration_ != faults_.MemoGeneration()) {
    missingVoices_.clear();
    missingVoicesGeneration_ = faults_.MemoGeneration();
  }
  if (faults_.PassRunning() && missingVoices_.contains(name)) return std::nullopt;
  const auto files = VoiceFileNames(name);
  const std::string* found = nullptr;
  bool newlyMissing = false;
  for (const std::string& file : files) {
    const script::DataFaults::Lookup lookup = faults_.LookUp(file);
    if (lookup == script::DataFaults::Lookup::Opens) {
      found = &file;
      break;
    }
    newlyMissing = lookup == script::DataFaults::Lookup::Missing;
  }
  if (!found) {
    if (newlyMissing)
      faults_.Report("no voice " + formats::Quoted(name) + " (" + base::DisplayPath(files[0]) + ", " +
                     base::DisplayPath(files[1]) + "); it is not played");
    if (faults_.PassRunning()) missingVoices_.insert(name);
    return std::nullopt;
  }
  voicePlayer_->Close();  // cuts off a voice that still plays
  voicePlayer_->SetFileName(*found);
  voicePlayer_->Open();
  voicePlayer_->Rewind();
  voicePlayer_->Play();
  return name;
}

void Sound::PollMusic() {
  if (state_.musicPollTicks != 0 && state_.bgmEnabled) {
    if (--state_.musicPollTicks == 0) {
      const host::MediaMode mode = musicPlayer_->Mode();
      if (state_.musicTrack != 0 && mode == host::MediaMode::mpStopped) {
        musicPlayer_->Rewind();
        musicPlayer_->Play();
      }
    }
  } else {
    state_.musicPollTicks = kMusicPollTicks;
  }
}

void Sound::SetSwitches(bool music, bool voice) {
  state_.bgmEnabled = music;
  state_.voiceEnabled = voice;
}

void Sound::FollowMusicSwitch(bool wasOn) {
  const bool on = state_.bgmEnabled != 0;
  if (state_.musicTrack == 0 || on == wasOn) return;
  if (on) {
    musicPlayer_->Rewind();
    musicPlayer_->Play();
  } else {
    musicPlayer_->Stop();
  }
}

}  // namespace engine::sound
