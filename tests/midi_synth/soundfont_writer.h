// A small SoundFont writer for the tests: samples, instruments and presets
// as plain lists, written as the RIFF chunks of an SF2 file, or of an SF3
// file when a sample is compressed (an Ogg Vorbis stream made here). The
// chunks are kept apart until Assemble so that a test can spoil one.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace synthtest {

struct GenAmount {
  uint16_t op;
  uint16_t amount;
};
inline GenAmount Gen(uint16_t op, int amount) { return {op, static_cast<uint16_t>(amount)}; }
inline GenAmount Range(uint16_t op, int lo, int hi) { return {op, static_cast<uint16_t>(lo | hi << 8)}; }

struct TestSample {
  std::vector<int16_t> points;
  uint32_t loopStart = 0, loopEnd = 0;  // relative to the sample's first point
  uint32_t rate = 44100;
  uint8_t root = 60;
  int8_t correction = 0;
  uint16_t type = 1;  // mono
  bool compressed = false;
};
// A zone's generators in file order; the writer appends nothing, so the
// last is the instrument or sample it plays (or none, for a global zone).
using TestZone = std::vector<GenAmount>;
struct TestInstrument {
  std::vector<TestZone> zones;
};
struct TestPreset {
  uint16_t bank, program;
  std::vector<TestZone> zones;
};
struct TestFont {
  std::vector<TestSample> samples;
  std::vector<TestInstrument> instruments;
  std::vector<TestPreset> presets;
};

// The chunks' bodies, each table with its terminal record.
struct FontChunks {
  std::vector<uint8_t> ifil, smpl, phdr, pbag, pmod, pgen, inst, ibag, imod, igen, shdr;
  std::string riffTag = "RIFF", formTag = "sfbk", tablesTag = "pdta", samplesTag = "sdta";
  bool padSampleData = true;  // the pad byte after an odd-sized "smpl" and its list
};

FontChunks Chunks(const TestFont& font);
std::vector<uint8_t> Assemble(const FontChunks& chunks);
inline std::vector<uint8_t> WriteSoundFont(const TestFont& font) { return Assemble(Chunks(font)); }

// An Ogg Vorbis stream of one channel a list (all of the same length).
std::vector<uint8_t> EncodeVorbis(std::span<const std::vector<int16_t>> channels, uint32_t rate);

// One period of a sine `period` points long, repeated `periods` times, at
// nearly full scale.
std::vector<int16_t> Sine(int period, int periods);

}  // namespace synthtest
