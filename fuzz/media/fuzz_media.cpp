// Any file as the engine's players read a track: as a Standard MIDI File
// (the sequencer's event list and the recording player's length) and as a
// WAV file (its length; the sound device decodes the samples).
#include <cmath>
#include <cstdint>
#include <span>

#include "../support/fuzz_files.h"
#include "formats/media_length.h"
#include "formats/midi_file.h"

using fuzzfiles::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  const std::span<const uint8_t> file(bytes, size);
  const auto sequence = formats::ReadMidiFile(file);
  const auto midiMs = formats::MidiLengthMs(file);
  Check(sequence.has_value() == midiMs.has_value());
  if (sequence) {
    Check(std::isfinite(sequence->lengthMicros) && sequence->lengthMicros >= 0 && *midiMs >= 0);
    double last = 0;
    for (const formats::MidiEvent& event : sequence->events) {
      Check(event.status >= 0x80 && event.status <= 0xEF);
      Check(event.micros >= last && event.micros <= sequence->lengthMicros);
      last = event.micros;
    }
  }
  if (const auto waveMs = formats::WaveLengthMs(file)) Check(*waveMs >= 0);
  return 0;
}
