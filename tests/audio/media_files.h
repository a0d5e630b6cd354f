// Small MIDI and WAV files for the players and the length reader, built with
// the same writers as the demo's sounds.
#pragma once

#include <cstdint>

#include "formats/midi_writer.h"
#include "formats/wave_writer.h"

namespace testmedia {

using namespace formats;

// One track of notes that lasts exactly `ms`: at 480 ticks a quarter and
// 480000 microseconds a quarter one tick is one millisecond.
inline Bytes MidiOfLength(uint32_t ms) {
  Track track;
  track.Tempo(0, 480000).NoteOn(0, 60).NoteOff(ms, 60).End(0);
  return Smf(0, 480, {track});
}

// 8 kHz, 8 bits, mono: eight bytes a millisecond of silence.
inline Bytes WavOfLength(uint32_t ms) { return Wav(1, 8000, 8, Bytes(size_t(ms) * 8, 0x80)); }

}  // namespace testmedia
