// Music and voice: the music channel loops one numbered MIDI file, the voice
// channel plays one WAV file at a time. Both drive the platform's players in
// the order close, set file name, open, rewind, play; a player that cannot
// open its file raises the platform error, which leaves these operations for
// the top-level handler.
#include <optional>
#include <string>

#include "app/engine.h"
#include "audio/sound_files.h"
#include "script/script_text.h"

namespace {

// Ticks from one check for finished music to the next, after the reload tick.
constexpr int32_t kMusicPollTicks = 50;

}  // namespace

void TForm1::PlayMusic(int32_t track) {
  if (track == sound.musicTrack) return;
  if (!sound.bgmEnabled) return;
  if (track == 0) {
    // The device stays open on the old file.
    MediaPlayerCD->Stop();
    sound.musicTrack = 0;
    return;
  }
  MediaPlayerCD->Close();
  MediaPlayerCD->SetFileName(audio::MusicFileName(track));
  MediaPlayerCD->Open();  // raises when the file cannot be played; musicTrack stays
  MediaPlayerCD->Rewind();
  MediaPlayerCD->Play();
  sound.musicTrack = track;
}

void TForm1::PlayVoice(std::string_view text) { StartVoice(text); }

void TForm1::PlayScriptVoice(std::string_view text) {
  if (const std::optional<std::string> played = StartVoice(text))
    text::RecordVoice(backlog, script.novelMode ? text::PageKind::FullScreen : text::PageKind::Window,
                      *played);
}

std::optional<std::string> TForm1::StartVoice(std::string_view text) {
  if (!sound.voiceEnabled) return std::nullopt;
  const std::string name = audio::VoiceName(text);
  // A voice found under neither file in this pass is not looked for again.
  if (passRunning_ && missingVoicesThisPass_.contains(name)) return std::nullopt;
  const auto files = audio::VoiceFileNames(name);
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
      ReportDataFault("no voice " + archive::Quoted(name) + " (" + platform::DisplayPath(files[0]) + ", " +
                      platform::DisplayPath(files[1]) + "); it is not played");
    if (passRunning_) missingVoicesThisPass_.insert(name);
    return std::nullopt;
  }
  MediaWV->Close();  // cuts off a voice that still plays
  MediaWV->SetFileName(*found);
  MediaWV->Open();
  MediaWV->Rewind();
  MediaWV->Play();
  return name;
}

void TForm1::PollMusic() {
  if (sound.musicPollTicks != 0 && sound.bgmEnabled) {
    if (--sound.musicPollTicks == 0) {
      platform::MediaMode mode = MediaPlayerCD->Mode();
      if (sound.musicTrack != 0 && mode == platform::MediaMode::mpStopped) {
        MediaPlayerCD->Rewind();
        MediaPlayerCD->Play();
      }
    }
  } else {
    sound.musicPollTicks = kMusicPollTicks;
  }
}
