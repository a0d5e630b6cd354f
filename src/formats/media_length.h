// The playing time of a Standard MIDI File or a WAV file, read from the file
// itself, so that a player without a device knows when a track has ended.
// Both readers stay inside the bytes they are given, whatever those hold.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace formats {

// Milliseconds from the start to the end of the longest track, through the
// tempo map (tempo changes of every track; 120 beats a minute until the
// first) or the SMPTE time division; rounded up. nullopt when the bytes are
// no MIDI file that can be read: no "MThd" header, a zero or unknown time
// division, a track cut short or an event that does not parse.
std::optional<int64_t> MidiLengthMs(std::span<const uint8_t> file);

// Milliseconds of the samples in the data chunk at the byte rate of the
// format chunk before it, rounded up; a data chunk cut short by the end of
// the file counts the bytes that are there. nullopt when the bytes are no
// "RIFF"/"WAVE" file with a format chunk and a data chunk after it.
std::optional<int64_t> WaveLengthMs(std::span<const uint8_t> file);

}  // namespace formats
