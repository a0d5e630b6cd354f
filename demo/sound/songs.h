// The demo's four tunes and the two click sounds.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace demosound {

struct Part {
  std::string_view name;
  uint8_t channel = 0;  // 9 is the drum channel
  uint8_t program = 0;  // General MIDI, 0-based
  uint8_t volume = 100, pan = 64, velocity = 80;
  double articulation = 0.92;  // share of each note's length that sounds
  std::string notes;           // in the note language of notation.h
};

struct Song {
  std::string_view file;  // MIDI/<file>.MID
  std::string_view title;
  double tempo = 100;  // beats a minute, 4/4
  int repeats = 2;     // the parts are played this many times in the file
  std::vector<Part> parts;
};

std::vector<Song> DemoSongs();

// A whole Standard MIDI File for the song; the text of the fault when a part
// does not read or the parts differ in length.
struct RenderedSong {
  std::vector<uint8_t> file;
  std::string fault;
};
RenderedSong RenderSong(const Song& song);

}  // namespace demosound
