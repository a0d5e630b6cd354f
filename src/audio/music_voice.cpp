// Music and voice: the music channel loops one numbered MIDI file, the voice
// channel plays one WAV file at a time. Both drive the platform's players in
// the order close, set file name, open, rewind, play; a player that cannot
// open its file raises the platform error, which leaves these operations for
// the top-level handler.
#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "app/engine.h"

namespace {

// The name buffer holds 15 bytes and its zero; a longer name is cut.
constexpr size_t kVoiceNameMax = 15;
// Ticks from one check for finished music to the next, after the reload tick.
constexpr int32_t kMusicPollTicks = 50;

std::string MusicFileName(int32_t track) {
  std::array<char, 32> name{};
  std::snprintf(name.data(), name.size(), "MIDI\\%02d.MID", track);
  return name.data();
}

// The voice name: up to the first "]", the end of the text (a zero byte ends
// it too) or the 15th byte.
std::string VoiceName(std::string_view text) {
  size_t end = text.find_first_of(std::string_view("]\0", 2));
  return std::string(text.substr(0, std::min({end, text.size(), kVoiceNameMax})));
}

// "wave\ \%s.wav" with the blank at index 5 replaced by the name's first
// byte. An empty name puts its terminating zero there, which leaves the folder
// "wave\" itself: that is no file, so the flat name is tried next.
std::string VoiceSubFolderName(const std::string& name) {
  std::string path = "wave\\ \\" + name + ".wav";
  if (name.empty()) return path.substr(0, 5);
  path[5] = name[0];
  return path;
}

std::string VoiceFlatName(const std::string& name) { return "wave\\" + name + ".wav"; }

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
  MediaPlayerCD->SetFileName(MusicFileName(track));
  MediaPlayerCD->Open();  // raises when the file cannot be played; musicTrack stays
  MediaPlayerCD->Rewind();
  MediaPlayerCD->Play();
  sound.musicTrack = track;
}

void TForm1::PlayVoice(std::string_view text) {
  if (!sound.voiceEnabled) return;
  std::string name = VoiceName(text);
  std::string path = VoiceSubFolderName(name);
  if (!Platform().Files().CanOpen(path)) {
    path = VoiceFlatName(name);
    if (!Platform().Files().CanOpen(path)) return;
  }
  MediaWV->Close();  // cuts off a voice that still plays
  MediaWV->SetFileName(path);
  MediaWV->Open();
  MediaWV->Rewind();
  MediaWV->Play();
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
