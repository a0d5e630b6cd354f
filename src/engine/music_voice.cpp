// Music and voice: the music channel loops one numbered MIDI file, the voice
// channel plays one WAV file at a time. Both drive the platform's players in
// the order close, set file name, open, rewind, play; a player that cannot
// open its file raises the platform error, which leaves these operations for
// the top-level handler.
#include <optional>
#include <string>

#include "engine/engine.h"
#include "engine/sound/sound_files.h"
#include "formats/script_text.h"

namespace engine {

namespace {

// Ticks from one check for finished music to the next, after the reload tick.
constexpr int32_t kMusicPollTicks = 50;

}  // namespace

void Engine::PlayMusic(int32_t track) {
  if (track == sound.musicTrack) return;
  if (!sound.bgmEnabled) return;
  if (track == 0) {
    // The device stays open on the old file.
    musicPlayer->Stop();
    sound.musicTrack = 0;
    return;
  }
  musicPlayer->Close();
  musicPlayer->SetFileName(engine::sound::MusicFileName(track));
  musicPlayer->Open();  // raises when the file cannot be played; musicTrack stays
  musicPlayer->Rewind();
  musicPlayer->Play();
  sound.musicTrack = track;
}

void Engine::PlayVoice(std::string_view text) { StartVoice(text); }

void Engine::PlayScriptVoice(std::string_view text) {
  if (const std::optional<std::string> played = StartVoice(text))
    engine::text::RecordVoice(
        backlog, script.novelMode ? engine::text::PageKind::FullScreen : engine::text::PageKind::Window,
        *played);
}

std::optional<std::string> Engine::StartVoice(std::string_view text) {
  if (!sound.voiceEnabled) return std::nullopt;
  const std::string name = engine::sound::VoiceName(text);
  // A voice found under neither file in this pass is not looked for again.
  if (passRunning_ && missingVoicesThisPass_.contains(name)) return std::nullopt;
  const auto files = engine::sound::VoiceFileNames(name);
  const std::string* found = nullptr;
  bool newlyMissing = false;
  for (const std::string& file : files) {
    const FileLookup lookup = LookUpGameFile(file);
    if (lookup == FileLookup::Opens) {
      found = &file;
      break;
    }
    newlyMissing = lookup == FileLookup::Missing;
  }
  if (!found) {
    if (newlyMissing)
      ReportDataFault("no voice " + formats::Quoted(name) + " (" + base::DisplayPath(files[0]) + ", " +
                      base::DisplayPath(files[1]) + "); it is not played");
    if (passRunning_) missingVoicesThisPass_.insert(name);
    return std::nullopt;
  }
  voicePlayer->Close();  // cuts off a voice that still plays
  voicePlayer->SetFileName(*found);
  voicePlayer->Open();
  voicePlayer->Rewind();
  voicePlayer->Play();
  return name;
}

void Engine::PollMusic() {
  if (sound.musicPollTicks != 0 && sound.bgmEnabled) {
    if (--sound.musicPollTicks == 0) {
      host::MediaMode mode = musicPlayer->Mode();
      if (sound.musicTrack != 0 && mode == host::MediaMode::mpStopped) {
        musicPlayer->Rewind();
        musicPlayer->Play();
      }
    }
  } else {
    sound.musicPollTicks = kMusicPollTicks;
  }
}

}  // namespace engine
