// The reader of Standard MIDI Files: every track's channel messages merged
// into one list in playing order, each at its time from the start through
// the tempo map. The reader stays inside the bytes it is given, whatever
// those hold.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace formats {

struct MidiEvent {
  double micros;   // from the start of the file
  uint8_t status;  // a channel message: 0x80-0xEF
  uint8_t data1, data2;
};

struct MidiSequence {
  // In time order; at the same time, in the order of the tracks and of the
  // events in each track.
  std::vector<MidiEvent> events;
  // To the end of the longest track, its last delta time included.
  double lengthMicros = 0;
};

// Every format is read as tracks that play together. Tempo changes of any
// track apply to all; 120 beats a minute until the first; an SMPTE time
// division counts real time. System-exclusive and meta events other than the
// tempo are passed over. nullopt when the bytes are no MIDI file that can be
// read: no "MThd" header, a zero or unknown time division, a track cut short
// or an event that does not parse.
std::optional<MidiSequence> ReadMidiFile(std::span<const uint8_t> file);

}  // namespace formats
