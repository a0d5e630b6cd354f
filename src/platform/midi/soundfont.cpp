/*
 * Turns an SF2 or SF3 file into flat tables of presets, instruments, zones and settings, and loads
 * sample data later, for the samples asked for. OpenSoundFont and ReadSoundFont differ in where
 * the bytes come from: each gives ReadLayout a read function, and BuildSoundFont then checks the
 * tables and links them. Indexes are checked during that build, with a PlatformError for a bad
 * one, so the lookups afterwards follow links without checking. To play, a caller gathers flags
 * with MarkSamples, passes them to KeepSamples and asks VoicesOf for the zones that a note sounds.
 */
#include "platform/midi/soundfont.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <functional>
#include <string_view>

#include "platform/byte_cursor.h"
#include "platform/midi/vorbis_sample.h"
#include "platform/platform_error.h"

namespace platform::midi {

namespace {

// The generator values of a zone that sets none (absolute cents, timecents,
// centibels as the file counts them).
constexpr Generators DefaultGenerators() {
  // Generators not named below start at 0.
  Generators g{};
  // 13500 absolute cents is about 19.9 kHz, in effect an open filter.
  g[kInitialFilterFc] = 13500;
  // -12000 timecents is 2^-10 of a second, about 1 ms: as good as no delay and an immediate
  // attack.
  for (Generator t : {kDelayModLfo, kDelayVibLfo, kDelayModEnv, kAttackModEnv, kHoldModEnv, kDecayModEnv,
                      kReleaseModEnv, kDelayVolEnv, kAttackVolEnv, kHoldVolEnv, kDecayVolEnv, kReleaseVolEnv})
    g[t] = -12000;
  // -1 lies outside the MIDI range 0 to 127, so it can stand for "not set" here and in the two
  // like it below.
  g[kKeynum] = -1;
  g[kVelocity] = -1;
  g[kScaleTuning] = 100;
  g[kOverridingRootKey] = -1;
  return g;
}
constexpr Generators kDefaultGenerators = DefaultGenerators();

// Generators that only an instrument zone may set; a preset zone's are
// passed over.
constexpr std::array<Generator, 13> kInstrumentOnly{kStartAddrsOffset,
                                                    kEndAddrsOffset,
                                                    kStartloopAddrsOffset,
                                                    kEndloopAddrsOffset,
                                                    kStartAddrsCoarseOffset,
                                                    kEndAddrsCoarseOffset,
                                                    kStartloopAddrsCoarseOffset,
                                                    kKeynum,
                                                    kVelocity,
                                                    kEndloopAddrsCoarseOffset,
                                                    kSampleModes,
                                                    kExclusiveClass,
                                                    kOverridingRootKey};
// Numbers the format leaves unused or reserved.
constexpr std::array<uint8_t, 8> kUnusedGenerators{14, 18, 19, 20, 42, 49, 55, 59};

constexpr uint16_t kHighestBank = 128;  // the drum kits
// Flag bits in the type field that ends a sample header; ReadHeaders tests each by itself.
constexpr uint16_t kRomSample = 0x8000;
constexpr uint16_t kVorbisSample = 0x10;

// The tables of the "pdta" list and the size of their records.
enum Table { kPhdr, kPbag, kPgen, kInst, kIbag, kIgen, kShdr, kTableCount };
struct TableInfo {
  std::string_view tag;
  size_t recordSize;
};
// In the order of enum Table, because a Table value is the index into this array.
constexpr std::array<TableInfo, kTableCount> kTables{{
    {"phdr", 38},
    {"pbag", 4},
    {"pgen", 4},
    {"inst", 22},
    {"ibag", 4},
    {"igen", 4},
    {"shdr", 46},
}};

[[noreturn]] void Fail(const std::string& name, const std::string& problem) {
  throw PlatformError("The SoundFont " + name + " " + problem);
}
[[noreturn]] void Malformed(const std::string& name, const std::string& problem) {
  Fail(name, "is malformed: " + problem);
}

// Reads `out.size()` bytes at an offset of the file or of the bytes; false
// when they are not all there.
using ReadAt = std::function<bool(uint64_t offset, std::span<uint8_t> out)>;

// The sample data is only located here, as an offset from the start of the file to the first byte
// after the "smpl" chunk's header.
struct RiffLayout {
  std::vector<uint8_t> tables;  // the body of the "pdta" list
  uint64_t sampleOffset = 0;
  uint32_t sampleBytes = 0;
};

uint32_t Le32(std::span<const uint8_t> b, size_t at) {
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}
// Does not check bounds: the caller makes sure that the whole tag fits at `at`.
bool IsTag(std::span<const uint8_t> b, size_t at, std::string_view tag) {
  return std::equal(tag.begin(), tag.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
}

// Where the chunk after one that ends at `end` starts. Some writers of
// compressed SoundFonts leave out the pad byte after an odd-sized chunk; the
// next list then starts right at its end.
uint64_t NextChunk(const ReadAt& read, uint64_t end, uint64_t size) {
  // A chunk at 12 with 5 bytes of body ends at 25. "LIST" at 25 means that no pad byte was
  // written; anything else puts the next chunk at 26. When fewer than 4 bytes are left the read
  // fails, and the walk in ReadLayout ends because no chunk header fits any more.
  std::array<uint8_t, 4> tag{};
  if (size % 2 == 0 || (read(end, tag) && IsTag(tag, 0, "LIST"))) return end;
  return end + 1;
}

// Walks the RIFF chunks of the file, reading the "pdta" list and only the
// position of the sample data. An SF3 file is laid out as an SF2 one; only
// its sample headers tell the compressed samples.
RiffLayout ReadLayout(const ReadAt& read, uint64_t fileSize, const std::string& name) {
  std::array<uint8_t, 12> head{};
  if (!read(0, head) || !IsTag(head, 0, "RIFF") || !IsTag(head, 8, "sfbk"))
    Fail(name, "is no SoundFont, SF2 or SF3 (it has no RIFF sfbk header)");
  // The size field leaves out the 8 bytes before its own end. The sum is made in 64 bits, as a
  // size near 4 GB would wrap in 32.
  const uint64_t riffEnd = 8 + uint64_t{Le32(head, 4)};
  if (riffEnd > fileSize) Malformed(name, "the file is cut short");
  RiffLayout layout;
  bool haveSamples = false, haveTables = false;
  for (uint64_t pos = 12; pos + 8 <= riffEnd;) {
    if (!read(pos, std::span(head).first(8))) Fail(name, "could not be read");
    const uint64_t size = Le32(head, 4);
    // Comes before `size` is used to allocate, so a "pdta" list cannot ask for more memory than
    // the file has bytes.
    if (pos + 8 + size > riffEnd) Malformed(name, "a chunk runs past the end of the file");
    if (IsTag(head, 0, "LIST")) {
      // Fills the last 4 bytes of `head` with the list's type; the first 8 still hold the chunk's
      // tag and size.
      if (size < 4 || !read(pos + 8, std::span(head).subspan(8))) Malformed(name, "a list has no type");
      const bool isSamples = IsTag(head, 8, "sdta"), isTables = IsTag(head, 8, "pdta");
      // Of the sample data only the header of its first chunk is read.
      std::vector<uint8_t> list(isSamples ? std::min<uint64_t>(size - 4, 8) : isTables ? size - 4 : 0);
      if (!read(pos + 12, list)) Fail(name, "could not be read");
      if (isTables) {
        layout.tables = std::move(list);
        haveTables = true;
      } else if (isSamples && list.size() == 8 && IsTag(list, 0, "smpl")) {
        const uint64_t bytes = Le32(list, 4);
        if (bytes + 8 > size - 4) Malformed(name, "the sample data runs past its list");
        // Before the first sample come 8 bytes of list header, 4 of list type and 8 of "smpl"
        // header: a list at 100 has its samples at 120.
        layout.sampleOffset = pos + 20;
        layout.sampleBytes = static_cast<uint32_t>(bytes);
        haveSamples = true;
      }
    }
    pos = NextChunk(read, pos + 8 + size, size);
  }
  if (!haveSamples) Malformed(name, "it has no sample data (sdta smpl)");
  if (!haveTables) Malformed(name, "it has no preset tables (pdta)");
  return layout;
}

// The records of the "pdta" tables, each checked for its size.
std::array<std::span<const uint8_t>, kTableCount> SplitTables(std::span<const uint8_t> pdta,
                                                              const std::string& name) {
  // These spans point into `pdta`, which has to outlive them.
  std::array<std::span<const uint8_t>, kTableCount> tables{};
  std::array<bool, kTableCount> found{};
  ByteCursor c(pdta);
  while (c.Left() >= 8) {
    auto tag = c.Take(4);
    uint32_t size = c.Le(4);
    auto body = c.Take(size);
    if (c.Failed()) Malformed(name, "a table runs past the end of its list");
    // The known tables have even record sizes, so only a chunk that is passed over can be odd
    // here. If it is the last and has no pad byte, nothing is left and the loop ends.
    c.Take(size & 1);
    for (size_t t = 0; t < kTableCount; ++t) {
      if (!IsTag(tag, 0, kTables[t].tag)) continue;
      // Each table ends with a terminal record; one with nothing before it
      // is as good as missing.
      if (size % kTables[t].recordSize != 0 || size < 2 * kTables[t].recordSize)
        Malformed(name, "the table " + std::string(kTables[t].tag) + " has a wrong size");
      // What gets here is whole records, at least two. That keeps `Records(...) - 1` in the
      // callers from wrapping and lets them read record i + 1 for the end of record i.
      tables[t] = body;
      found[t] = true;
    }
  }
  for (size_t t = 0; t < kTableCount; ++t)
    if (!found[t]) Malformed(name, "the table " + std::string(kTables[t].tag) + " is missing");
  return tables;
}

size_t Records(std::span<const uint8_t> table, Table t) { return table.size() / kTables[t].recordSize; }
// Reads a 16-bit field, low byte first, without a bounds check; `record` must be below the table's
// record count.
uint16_t Le16At(std::span<const uint8_t> table, size_t record, size_t recordSize, size_t field) {
  size_t at = record * recordSize + field;
  return static_cast<uint16_t>(table[at] | table[at + 1] << 8);
}

// What differs between preset zones, which link to instruments, and instrument zones, which link
// to samples. With it one parser serves both levels.
struct ZoneLevel {
  Table bags, gens;
  Generator link;    // the generator that ends a zone: its instrument or sample
  size_t linkCount;  // how many there are
  const char* linkName;
  bool preset;
};

// Collects the zones of both levels in one vector and their settings in another, so that an owner
// needs only a first index and a count. It keeps references to the tables and the name, and both
// have to outlive it.
class TableBuilder {
 public:
  TableBuilder(std::span<const std::span<const uint8_t>> tables, const std::string& name)
      : tables_(tables), name_(name) {}

  // Adds the zones of the bags [first, end) of one preset or instrument;
  // returns the index of its first zone.
  uint32_t AddZones(const ZoneLevel& level, size_t first, size_t end, const std::vector<bool>* usable) {
    const auto bags = tables_[level.bags];
    const size_t bagCount = Records(bags, level.bags);
    // `end` must be a real bag too: bag b + 1 is read to learn where the generators of bag b stop,
    // and the table's terminal bag does this for the last zone.
    if (first > end || end >= bagCount) Malformed(name_, "a zone index lies past its table");
    const uint32_t firstZone = static_cast<uint32_t>(zones.size());
    // Stays as constructed when the first zone has a link; Merge then takes the ranges of a plain
    // Zone and no settings from it.
    Parsed global;
    for (size_t b = first; b < end; ++b) {
      const size_t genFirst = Le16At(bags, b, 4, 0), genEnd = Le16At(bags, b + 1, 4, 0);
      if (genFirst > genEnd || genEnd > Records(tables_[level.gens], level.gens))
        Malformed(name_, "a generator index lies past its table");
      Parsed zone = ParseZone(level, genFirst, genEnd);
      if (!zone.hasLink) {
        // Only the first zone may be the global one; any other without its
        // instrument or sample is passed over.
        if (b == first) global = zone;
        continue;
      }
      // Drops an instrument zone whose sample cannot be played. For presets `usable` is null,
      // since their links are instruments.
      if (usable && !(*usable)[zone.zone.link]) continue;
      Merge(global, zone);
    }
    return firstZone;
  }

  std::vector<SoundFont::Zone> zones;
  std::vector<SoundFont::Setting> settings;

 private:
  // keySet and velSet tell a range written in the file from a default one, which Merge needs to
  // know what to inherit.
  struct Parsed {
    SoundFont::Zone zone;
    bool hasLink = false, keySet = false, velSet = false;
    std::vector<SoundFont::Setting> settings;
  };

  static bool Ignored(const ZoneLevel& level, uint16_t op) {
    // What is stored later serves as an index in VoicesOf, so numbers past the known generators
    // must not get through. kInstrument and kSampleId arrive here only at the level where they are
    // not the link.
    if (op >= kGeneratorCount || op == kInstrument || op == kSampleId) return true;
    if (std::find(kUnusedGenerators.begin(), kUnusedGenerators.end(), op) != kUnusedGenerators.end())
      return true;
    return level.preset &&
           std::find(kInstrumentOnly.begin(), kInstrumentOnly.end(), op) != kInstrumentOnly.end();
  }

  Parsed ParseZone(const ZoneLevel& level, size_t genFirst, size_t genEnd) {
    const auto gens = tables_[level.gens];
    Parsed p;
    // The link ends the zone: generators after it are not read.
    for (size_t g = genFirst; g < genEnd && !p.hasLink; ++g) {
      const uint16_t op = Le16At(gens, g, 4, 0), amount = Le16At(gens, g, 4, 2);
      // A range packs its low end in the low byte and its high end in the high byte: 0x7F3C is 60
      // to 127.
      const uint8_t lo = amount & 0xFF, hi = amount >> 8;
      if (op == kKeyRange) {
        p.zone.keyLo = lo, p.zone.keyHi = hi, p.keySet = true;
      } else if (op == kVelRange) {
        p.zone.velLo = lo, p.zone.velHi = hi, p.velSet = true;
      } else if (op == level.link) {
        // VoicesOf and MarkSamples index the instruments by this link unchecked, so a bad one has
        // to be caught here.
        if (amount >= level.linkCount)
          Malformed(name_, std::string("a zone refers to a missing ") + level.linkName);
        p.zone.link = amount;
        p.hasLink = true;
      } else if (!Ignored(level, op)) {
        auto same = [op](const SoundFont::Setting& s) { return s.generator == op; };
        // The last of repeated generators counts. Keeping both would be wrong for a preset zone,
        // whose amounts VoicesOf adds up.
        std::erase_if(p.settings, same);
        p.settings.push_back({static_cast<uint8_t>(op), static_cast<int16_t>(amount)});
      }
    }
    return p;
  }

  // Adds a zone with what its global zone sets and it does not.
  void Merge(const Parsed& global, const Parsed& local) {
    SoundFont::Zone zone = local.zone;
    if (!local.keySet) zone.keyLo = global.zone.keyLo, zone.keyHi = global.zone.keyHi;
    if (!local.velSet) zone.velLo = global.zone.velLo, zone.velHi = global.zone.velHi;
    zone.firstGenerator = static_cast<uint32_t>(settings.size());
    // A global setting is copied only where the zone has none of its own. With 100 in the global
    // zone and 30 in the local one, just the 30 is stored, so a preset's amount is not added
    // twice.
    for (const auto& s : global.settings) {
      auto same = [&s](const SoundFont::Setting& l) { return l.generator == s.generator; };
      if (std::none_of(local.settings.begin(), local.settings.end(), same)) settings.push_back(s);
    }
    settings.insert(settings.end(), local.settings.begin(), local.settings.end());
    zone.generatorCount = static_cast<uint16_t>(settings.size() - zone.firstGenerator);
    zones.push_back(zone);
  }

  std::span<const std::span<const uint8_t>> tables_;
  const std::string& name_;
};

// The sample headers; `streams` gets where the compressed samples lie.
std::vector<SampleHeader> ReadHeaders(std::span<const uint8_t> shdr, uint32_t sampleBytes,
                                      const std::string& name, std::vector<bool>& usable,
                                      std::vector<SoundFont::Stream>& streams) {
  // The last record is the terminal one and describes no sample.
  const size_t count = Records(shdr, kShdr) - 1;
  std::vector<SampleHeader> headers(count);
  usable.assign(count, true);
  streams.assign(count, {});
  ByteCursor c(shdr);
  for (size_t i = 0; i < count; ++i) {
    c.Take(20);  // the name
    SampleHeader& h = headers[i];
    h.start = c.Le(4), h.end = c.Le(4), h.loopStart = c.Le(4), h.loopEnd = c.Le(4), h.rate = c.Le(4);
    h.originalPitch = c.Byte();
    h.pitchCorrection = static_cast<int8_t>(c.Byte());
    c.Le(2);  // the linked sample: a stereo pair plays as two mono voices
    const uint16_t type = static_cast<uint16_t>(c.Le(2));
    // Plain samples are counted in 16-bit points, so their limit is half the bytes; compressed
    // ones are counted in bytes. A "smpl" chunk of 1000 bytes allows an end of 500 or 1000.
    if (h.start > h.end || h.end > (type & kVorbisSample ? sampleBytes : sampleBytes / 2))
      Malformed(name, "a sample lies past the sample data");
    // A compressed sample's start and end are the bytes of its stream; its
    // loop is already counted from its first point.
    if (type & kVorbisSample) {
      streams[i] = {h.start, h.end, true};
      // The number of points is not known until LoadSample has decoded the stream; it then sets
      // `end`.
      h.start = h.end = 0;
    }
    // Samples in the memory of a sound card are not in the file.
    usable[i] = !(type & kRomSample) && h.rate > 0;
  }
  // A font without compressed samples keeps no stream table, and LoadSample takes an empty one to
  // mean plain samples throughout.
  if (std::none_of(streams.begin(), streams.end(), [](const auto& s) { return s.compressed; })) streams = {};
  return headers;
}

std::unique_ptr<SoundFont> BuildSoundFont(const RiffLayout& layout, SoundFont::SampleSource source,
                                          const std::string& name) {
  const auto tables = SplitTables(layout.tables, name);
  std::vector<bool> usable;
  std::vector<SampleHeader> headers =
      ReadHeaders(tables[kShdr], layout.sampleBytes, name, usable, source.streams);
  // Instruments go first: the preset level needs their number to check its links, and the
  // instrument level needs the sample headers read above.
  TableBuilder builder(tables, name);

  const size_t instCount = Records(tables[kInst], kInst) - 1;
  const ZoneLevel instLevel{kIbag, kIgen, kSampleId, headers.size(), "sample", false};
  std::vector<SoundFont::Instrument> instruments(instCount);
  for (size_t i = 0; i < instCount; ++i) {
    // A record holds only its first bag; the end is the first bag of the record after it. For the
    // last instrument that is the terminal record.
    const size_t first = Le16At(tables[kInst], i, 22, 20), end = Le16At(tables[kInst], i + 1, 22, 20);
    instruments[i].firstZone = builder.AddZones(instLevel, first, end, &usable);
    // Counted from what was added, not as end - first, because a global zone or one with an
    // unusable sample adds nothing.
    instruments[i].zoneCount = static_cast<uint16_t>(builder.zones.size() - instruments[i].firstZone);
  }

  const size_t presetCount = Records(tables[kPhdr], kPhdr) - 1;
  const ZoneLevel presetLevel{kPbag, kPgen, kInstrument, instCount, "instrument", true};
  std::vector<SoundFont::Preset> presets;
  for (size_t i = 0; i < presetCount; ++i) {
    const uint16_t program = Le16At(tables[kPhdr], i, 38, 20), bank = Le16At(tables[kPhdr], i, 38, 22);
    const size_t first = Le16At(tables[kPhdr], i, 38, 24), end = Le16At(tables[kPhdr], i + 1, 38, 24);
    SoundFont::Preset preset{
        {bank, static_cast<uint8_t>(program)}, 0, builder.AddZones(presetLevel, first, end, nullptr)};
    preset.zoneCount = static_cast<uint16_t>(builder.zones.size() - preset.firstZone);
    // Tests the full 16-bit program: cut to a byte, 256 would pass as program 0.
    if (program < 128 && bank <= kHighestBank) presets.push_back(preset);
  }
  // The first of presets with the same number is the one that plays.
  std::stable_sort(presets.begin(), presets.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
  presets.erase(
      std::unique(presets.begin(), presets.end(), [](const auto& a, const auto& b) { return a.id == b.id; }),
      presets.end());
  source.offset = layout.sampleOffset;
  builder.zones.shrink_to_fit();
  builder.settings.shrink_to_fit();
  return std::make_unique<SoundFont>(name, std::move(presets), std::move(instruments),
                                     std::move(builder.zones), std::move(builder.settings),
                                     std::move(headers), std::move(source));
}

// Both ends of a range belong to it, and one with its low end above its high end matches nothing.
bool Matches(const SoundFont::Zone& z, int key, int velocity) {
  return key >= z.keyLo && key <= z.keyHi && velocity >= z.velLo && velocity <= z.velHi;
}

}  // namespace

SoundFont::SoundFont(std::string name, std::vector<Preset> presets, std::vector<Instrument> instruments,
                     std::vector<Zone> zones, std::vector<Setting> settings,
                     std::vector<SampleHeader> headers, SampleSource source)
    : name_(std::move(name)),
      presets_(std::move(presets)),
      instruments_(std::move(instruments)),
      zones_(std::move(zones)),
      settings_(std::move(settings)),
      headers_(std::move(headers)),
      source_(std::move(source)),
      samples_(headers_.size()) {}

const SoundFont::Preset* SoundFont::Find(PresetId id) const {
  auto it = std::lower_bound(presets_.begin(), presets_.end(), id,
                             [](const Preset& p, PresetId wanted) { return p.id < wanted; });
  return it != presets_.end() && it->id == id ? &*it : nullptr;
}

// Searches from program 0 of the bank, so a bank that holds just programs 5 and 9 gives 5. Null
// when the bank is empty.
const SoundFont::Preset* SoundFont::FirstOfBank(uint16_t bank) const {
  auto it = std::lower_bound(presets_.begin(), presets_.end(), PresetId{bank, 0},
                             [](const Preset& p, PresetId wanted) { return p.id < wanted; });
  return it != presets_.end() && it->id.bank == bank ? &*it : nullptr;
}

std::span<const SoundFont::Zone> SoundFont::ZonesOf(uint32_t first, uint16_t count) const {
  return std::span<const Zone>(zones_).subspan(first, count);
}

std::span<const SoundFont::Setting> SoundFont::SettingsOf(const Zone& zone) const {
  return std::span<const Setting>(settings_).subspan(zone.firstGenerator, zone.generatorCount);
}

// Gives one voice for each matching instrument zone inside each matching preset zone: two preset
// zones on an instrument with a left and a right sample make four. Once `out` is full, further
// matches are dropped. The result is the number of entries filled.
size_t SoundFont::VoicesOf(const Preset& preset, int key, int velocity, std::span<VoiceSetup> out) const {
  size_t n = 0;
  for (const Zone& pz : ZonesOf(preset.firstZone, preset.zoneCount)) {
    if (!Matches(pz, key, velocity)) continue;
    const Instrument& inst = instruments_[pz.link];
    for (const Zone& iz : ZonesOf(inst.firstZone, inst.zoneCount)) {
      if (!Matches(iz, key, velocity) || n == out.size()) continue;
      VoiceSetup& v = out[n++];
      v.sample = iz.link;
      v.generators = kDefaultGenerators;
      // The order matters: an instrument's amounts replace the defaults, then a preset's are added
      // as offsets. For the filter, 9000 from the instrument and -1200 from the preset give 7800
      // in place of 13500.
      for (const Setting& s : SettingsOf(iz)) v.generators[s.generator] = s.amount;
      for (const Setting& s : SettingsOf(pz)) v.generators[s.generator] += s.amount;
    }
  }
  return n;
}

// Marks samples for the whole range of keys and velocities. Flags are only ever set here, so one
// vector can gather the needs of several presets; the caller sizes it.
void SoundFont::MarkSamples(const Preset& preset, std::vector<bool>& used) const {
  for (const Zone& pz : ZonesOf(preset.firstZone, preset.zoneCount)) {
    const Instrument& inst = instruments_[pz.link];
    for (const Zone& iz : ZonesOf(inst.firstZone, inst.zoneCount))
      if (iz.link < used.size()) used[iz.link] = true;
  }
}

// Makes the loaded samples match `wanted`; indexes past its end count as not wanted. The file is
// opened once for the whole pass. If it cannot be opened, the samples come out empty and no error
// is raised.
void SoundFont::KeepSamples(const std::vector<bool>& wanted) {
  std::ifstream file;
  if (!source_.path.empty()) file.open(source_.path, std::ios::binary);
  for (size_t i = 0; i < samples_.size(); ++i) {
    const bool want = i < wanted.size() && wanted[i];
    if (!want) {
      // Swapping with an empty vector gives the memory back, where clear() would keep the
      // capacity.
      std::vector<int16_t>().swap(samples_[i]);
      continue;
    }
    // Samples already loaded are kept as they are; one that came out empty is tried again at the
    // next call.
    if (samples_[i].empty()) samples_[i] = LoadSample(i, file);
  }
}

// The result points into the font's own bytes or into `buffer`, so it is good only while `buffer`
// is left alone. It is empty when the bytes are not all there.
std::span<const uint8_t> SoundFont::SourceBytes(std::ifstream& file, uint64_t at, size_t count,
                                                std::vector<uint8_t>& buffer) const {
  if (source_.path.empty()) {
    // Compares against what is left after `at` because at + count could wrap.
    if (at > source_.bytes.size() || count > source_.bytes.size() - at) return {};
    return std::span<const uint8_t>(source_.bytes).subspan(static_cast<size_t>(at), count);
  }
  buffer.resize(count);
  // A read that ran short leaves the stream in a failed state, and without this the samples after
  // it would fail as well.
  file.clear();
  file.seekg(static_cast<std::streamoff>(at));
  if (!file.read(reinterpret_cast<char*>(buffer.data()), static_cast<std::streamsize>(count))) return {};
  return buffer;
}

std::vector<int16_t> SoundFont::LoadSample(size_t sample, std::ifstream& file) {
  std::vector<uint8_t> buffer;
  SampleHeader& h = headers_[sample];
  if (!source_.streams.empty() && source_.streams[sample].compressed) {
    const Stream& s = source_.streams[sample];
    std::vector<int16_t> points =
        DecodeVorbisSample(SourceBytes(file, source_.offset + s.first, s.end - s.first, buffer));
    // `start` was set to 0 with the headers, so `end` is now the number of points, as for a plain
    // sample.
    h.end = static_cast<uint32_t>(points.size());
    return points;
  }
  // Headers count points of two bytes: a start of 1000 lies 2000 bytes into the sample data. The
  // product is made in 64 bits so that it cannot wrap.
  const auto raw =
      SourceBytes(file, source_.offset + uint64_t{h.start} * 2, size_t{h.end - h.start} * 2, buffer);
  std::vector<int16_t> points(raw.size() / 2);
  // Built from single bytes, low one first, so the result does not depend on the machine's byte
  // order. After a failed read `raw` is empty and so is the sample.
  for (size_t p = 0; p < points.size(); ++p)
    points[p] = static_cast<int16_t>(raw[2 * p] | raw[2 * p + 1] << 8);
  return points;
}

// Adds up capacities, since those are what is allocated. The loaded points and the bytes of a font
// held in memory are not counted.
size_t SoundFont::TableBytes() const {
  return sizeof(*this) + presets_.capacity() * sizeof(Preset) + instruments_.capacity() * sizeof(Instrument) +
         zones_.capacity() * sizeof(Zone) + settings_.capacity() * sizeof(Setting) +
         headers_.capacity() * sizeof(SampleHeader) + samples_.capacity() * sizeof(samples_[0]) +
         source_.streams.capacity() * sizeof(Stream) + name_.capacity() + source_.path.capacity();
}

std::unique_ptr<SoundFont> OpenSoundFont(const std::string& path) {
  // Opened at its end so that tellg gives the size.
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  if (!file) Fail(path, "could not be opened");
  const uint64_t size = static_cast<uint64_t>(file.tellg());
  ReadAt read = [&file, size](uint64_t offset, std::span<uint8_t> out) {
    if (offset > size || out.size() > size - offset) return false;
    file.clear();
    file.seekg(static_cast<std::streamoff>(offset));
    return static_cast<bool>(
        file.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size())));
  };
  RiffLayout layout = ReadLayout(read, size, path);
  SoundFont::SampleSource source;
  // Only the path is kept. This stream closes on return and KeepSamples opens the file anew, so it
  // has to stay in place while the font is in use.
  source.path = path;
  return BuildSoundFont(layout, std::move(source), path);
}

std::unique_ptr<SoundFont> ReadSoundFont(std::vector<uint8_t> bytes, const std::string& name) {
  ReadAt read = [&bytes](uint64_t offset, std::span<uint8_t> out) {
    if (offset > bytes.size() || out.size() > bytes.size() - offset) return false;
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(offset), out.size(), out.begin());
    return true;
  };
  RiffLayout layout = ReadLayout(read, bytes.size(), name);
  SoundFont::SampleSource source;
  // Moved only after ReadLayout is done, because `read` refers to `bytes`. The layout holds its
  // own copy of the tables and stays valid.
  source.bytes = std::move(bytes);
  return BuildSoundFont(layout, std::move(source), name);
}

}  // namespace platform::midi
