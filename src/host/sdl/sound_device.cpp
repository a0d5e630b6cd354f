#include "host/sdl/sound_device.h"

#include <algorithm>
#include <array>
#include <string>

namespace host::sdl {

DeviceType DeviceFor(DeviceType type, std::string_view fileName) {
  if (type != DeviceType::dtAutoSelect) return type;
  size_t dot = fileName.find_last_of('.');
  std::string extension(dot == std::string_view::npos ? std::string_view() : fileName.substr(dot + 1));
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  constexpr std::array<std::string_view, 3> kSequencerExtensions{"mid", "midi", "rmi"};
  bool sequencer = std::find(kSequencerExtensions.begin(), kSequencerExtensions.end(), extension) !=
                   kSequencerExtensions.end();
  return sequencer ? DeviceType::dtSequencer : DeviceType::dtWaveAudio;
}

}  // namespace host::sdl
