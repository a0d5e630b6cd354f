// The SoundFont reader: the preset, instrument and sample tables of a
// General MIDI SoundFont (SF2, or SF3 whose samples are Ogg Vorbis streams),
// kept compactly, and the samples of the presets a track plays, read (and
// decoded) on demand so that memory follows the music.
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform::midi {

struct PresetId {
  uint16_t bank;  // 128 is the drum kits
  uint8_t program;
  friend auto operator<=>(const PresetId&, const PresetId&) = default;
};

// The generators of a SoundFont zone, by their number in the file.
enum Generator : uint8_t {
  kStartAddrsOffset = 0,
  kEndAddrsOffset = 1,
  kStartloopAddrsOffset = 2,
  kEndloopAddrsOffset = 3,
  kStartAddrsCoarseOffset = 4,
  kModLfoToPitch = 5,
  kVibLfoToPitch = 6,
  kModEnvToPitch = 7,
  kInitialFilterFc = 8,
  kInitialFilterQ = 9,
  kModLfoToFilterFc = 10,
  kModEnvToFilterFc = 11,
  kEndAddrsCoarseOffset = 12,
  kModLfoToVolume = 13,
  kChorusEffectsSend = 15,
  kReverbEffectsSend = 16,
  kPan = 17,
  kDelayModLfo = 21,
  kFreqModLfo = 22,
  kDelayVibLfo = 23,
  kFreqVibLfo = 24,
  kDelayModEnv = 25,
  kAttackModEnv = 26,
  kHoldModEnv = 27,
  kDecayModEnv = 28,
  kSustainModEnv = 29,
  kReleaseModEnv = 30,
  kKeynumToModEnvHold = 31,
  kKeynumToModEnvDecay = 32,
  kDelayVolEnv = 33,
  kAttackVolEnv = 34,
  kHoldVolEnv = 35,
  kDecayVolEnv = 36,
  kSustainVolEnv = 37,
  kReleaseVolEnv = 38,
  kKeynumToVolEnvHold = 39,
  kKeynumToVolEnvDecay = 40,
  kInstrument = 41,
  kKeyRange = 43,
  kVelRange = 44,
  kStartloopAddrsCoarseOffset = 45,
  kKeynum = 46,
  kVelocity = 47,
  kInitialAttenuation = 48,
  kEndloopAddrsCoarseOffset = 50,
  kCoarseTune = 51,
  kFineTune = 52,
  kSampleId = 53,
  kSampleModes = 54,
  kScaleTuning = 56,
  kExclusiveClass = 57,
  kOverridingRootKey = 58,
  kGeneratorCount = 61,
};

// The generator values a voice starts from: an instrument zone's (over the
// defaults) with its preset zone's added.
using Generators = std::array<int32_t, kGeneratorCount>;

struct SampleHeader {
  // In sample points from the start of the sample data; `end` and `loopEnd`
  // are one past the last point. A compressed sample is data of its own:
  // it starts at 0 and ends where its stream decoded to (0 until decoded).
  uint32_t start, end, loopStart, loopEnd;
  uint32_t rate;
  uint8_t originalPitch;
  int8_t pitchCorrection;  // cents
};

// What one voice of a note plays: a sample and its generators.
struct VoiceSetup {
  uint16_t sample;
  Generators generators;
};

class SoundFont {
 public:
  // A zone of a preset or an instrument: the key and velocity ranges that
  // select it, what it plays (an instrument, or a sample) and the
  // generators it sets, its global zone's included.
  struct Zone {
    uint8_t keyLo = 0, keyHi = 127, velLo = 0, velHi = 127;
    uint16_t link = 0;
    uint16_t generatorCount = 0;
    uint32_t firstGenerator = 0;
  };
  struct Setting {
    uint8_t generator;
    int16_t amount;
  };
  struct Preset {
    PresetId id;
    uint16_t zoneCount;
    uint32_t firstZone;
  };
  struct Instrument {
    uint16_t zoneCount;
    uint32_t firstZone;
  };
  // A compressed sample's Ogg Vorbis stream: bytes [first, end) of the
  // sample data.
  struct Stream {
    uint32_t first = 0, end = 0;
    bool compressed = false;
  };
  // Where the samples are read from: the file, or the bytes it was read from.
  struct SampleSource {
    std::string path;
    std::vector<uint8_t> bytes;
    uint64_t offset = 0;          // of the first byte of the sample data
    std::vector<Stream> streams;  // one a sample; none when no sample is compressed
  };

  SoundFont(std::string name, std::vector<Preset> presets, std::vector<Instrument> instruments,
            std::vector<Zone> zones, std::vector<Setting> settings, std::vector<SampleHeader> headers,
            SampleSource source);

  const std::string& Name() const { return name_; }
  const Preset* Find(PresetId id) const;
  const Preset* FirstOfBank(uint16_t bank) const;

  // The voices a note of `preset` sounds, at most out.size() of them (the
  // layers of its zones that `key` and `velocity` select). Returns how many.
  size_t VoicesOf(const Preset& preset, int key, int velocity, std::span<VoiceSetup> out) const;
  // Marks in `used` (one flag a sample) the samples `preset` can play.
  void MarkSamples(const Preset& preset, std::vector<bool>& used) const;

  size_t SampleCount() const { return headers_.size(); }
  const SampleHeader& Header(size_t sample) const { return headers_[sample]; }
  // Reads (decodes, when compressed) the samples flagged in `wanted` that
  // are not in memory and drops those that are not flagged. A file that can
  // no longer be read, or a stream that does not decode, leaves its samples
  // out.
  void KeepSamples(const std::vector<bool>& wanted);
  // The sample's points from its start to its end; empty when not read.
  std::span<const int16_t> SampleData(size_t sample) const { return samples_[sample]; }

  // The memory the tables take, in bytes.
  size_t TableBytes() const;

 private:
  std::span<const Zone> ZonesOf(uint32_t first, uint16_t count) const;
  std::span<const Setting> SettingsOf(const Zone& zone) const;
  // `count` bytes at `at` of the source: a view of the bytes or of `buffer`,
  // read from `file`; empty when they are not all there.
  std::span<const uint8_t> SourceBytes(std::ifstream& file, uint64_t at, size_t count,
                                       std::vector<uint8_t>& buffer) const;
  std::vector<int16_t> LoadSample(size_t sample, std::ifstream& file);

  std::string name_;
  std::vector<Preset> presets_;  // in order of their id
  std::vector<Instrument> instruments_;
  std::vector<Zone> zones_;
  std::vector<Setting> settings_;
  std::vector<SampleHeader> headers_;
  SampleSource source_;
  std::vector<std::vector<int16_t>> samples_;
};

// Reads the file's preset, instrument and sample tables (not the samples).
// Throws PlatformError with a message naming the file when it cannot be
// read, is no SoundFont ("RIFF"/"sfbk") or its tables are malformed.
std::unique_ptr<SoundFont> OpenSoundFont(const std::string& path);
// The same from bytes in memory; `name` appears in error messages.
std::unique_ptr<SoundFont> ReadSoundFont(std::vector<uint8_t> bytes, const std::string& name);

}  // namespace platform::midi
