#include "engine/sound/sound_files.h"

#include <algorithm>
#include <cstdio>

namespace engine::sound {

std::string MusicFileName(int32_t track) {
  std::array<char, 32> name{};
  std::snprintf(name.data(), name.size(), "MIDI\\%02d.MID", track);
  return name.data();
}

std::string VoiceName(std::string_view text) {
  size_t end = text.find_first_of(std::string_view("]\0", 2));
  return std::string(text.substr(0, std::min({end, text.size(), kVoiceNameMax})));
}

// "wave\ \%s.wav" with the blank at index 5 replaced by the name's first
// byte. An empty name puts its terminating zero there, which leaves the folder
// "wave\" itself: that is no file, so the flat name is tried next.
std::array<std::string, 2> VoiceFileNames(const std::string& name) {
  std::string subFolder = "wave\\ \\" + name + ".wav";
  if (name.empty()) {
    subFolder.resize(5);
  } else {
    subFolder[5] = name[0];
  }
  return {subFolder, "wave\\" + name + ".wav"};
}

}  // namespace engine::sound
