// The SoundFont reader: zones and their generators as the format defines
// them, compressed samples (SF3) among uncompressed ones, files that are no
// SoundFont or are spoilt, and the General MIDI SoundFont the program plays
// by default.
#include "platform/midi/soundfont.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "platform/platform_error.h"
#include "synth_fixture.h"
#include "test_support.h"

namespace {

using namespace platform::midi;
using namespace synthtest;

TestFont LayeredFont() {
  TestFont font = OneSineFont();
  font.samples.push_back(LoopedSine(50));
  // A global zone (no sample) gives defaults that a zone may override.
  font.instruments = {{{
      {Gen(kCoarseTune, 2), Range(kKeyRange, 10, 20)},
      SampleZone(0, {Gen(kFineTune, 10)}),
      SampleZone(1, {Range(kKeyRange, 15, 30), Gen(kCoarseTune, -1)}),
  }}};
  // The preset's generators add to the instrument's; those only an
  // instrument may set are passed over.
  font.presets = {{0, 0, {{Gen(kPan, 100)}, InstrumentZone(0, {Gen(kCoarseTune, 1), Gen(kSampleModes, 0)})}}};
  return font;
}

TEST(SoundFontReader, MergesGlobalZonesAndAddsPresetGenerators) {
  auto font = ReadSoundFont(WriteSoundFont(LayeredFont()), "layers.sf2");
  const SoundFont::Preset* preset = font->Find({0, 0});
  ASSERT_NE(preset, nullptr);
  std::array<VoiceSetup, 4> voices{};

  ASSERT_EQ(font->VoicesOf(*preset, 12, 100, voices), 1u);
  EXPECT_EQ(voices[0].sample, 0);
  EXPECT_EQ(voices[0].generators[kCoarseTune], 3);  // 2 from the global zone, 1 from the preset
  EXPECT_EQ(voices[0].generators[kFineTune], 10);
  EXPECT_EQ(voices[0].generators[kPan], 100);        // the preset's global zone
  EXPECT_EQ(voices[0].generators[kSampleModes], 1);  // the preset's sampleModes is not the preset's to set
  EXPECT_EQ(voices[0].generators[kInitialFilterFc], 13500);
  EXPECT_EQ(voices[0].generators[kScaleTuning], 100);

  // Keys 15-20 select both zones (layers); 25 only the second, whose own
  // range replaces the global one.
  ASSERT_EQ(font->VoicesOf(*preset, 17, 100, voices), 2u);
  EXPECT_EQ(voices[1].sample, 1);
  EXPECT_EQ(voices[1].generators[kCoarseTune], 0);  // -1 of its own, 1 from the preset
  ASSERT_EQ(font->VoicesOf(*preset, 25, 100, voices), 1u);
  EXPECT_EQ(voices[0].sample, 1);
  EXPECT_EQ(font->VoicesOf(*preset, 40, 100, voices), 0u);
  // No more than asked for.
  EXPECT_EQ(font->VoicesOf(*preset, 17, 100, std::span(voices).first(1)), 1u);
}

TEST(SoundFontReader, FindsPresetsByBankAndProgram) {
  TestFont font = OneSineFont();
  font.presets.push_back({128, 0, {InstrumentZone(0)}});
  font.presets.push_back({0, 5, {InstrumentZone(0)}});
  auto read = ReadSoundFont(WriteSoundFont(font), "banks.sf2");
  EXPECT_NE(read->Find({128, 0}), nullptr);
  EXPECT_NE(read->Find({0, 5}), nullptr);
  EXPECT_EQ(read->Find({0, 4}), nullptr);
  EXPECT_EQ(read->Find({1, 0}), nullptr);
  ASSERT_NE(read->FirstOfBank(0), nullptr);
  EXPECT_EQ(read->FirstOfBank(0)->id, (PresetId{0, 0}));
  EXPECT_EQ(read->FirstOfBank(7), nullptr);
}

// The largest difference between decoded points and the points encoded:
// Vorbis keeps a full-scale sine within a tenth of full scale.
int LargestError(std::span<const int16_t> decoded, std::span<const int16_t> encoded) {
  int largest = decoded.size() == encoded.size() ? 0 : 65536;
  for (size_t i = 0; i < std::min(decoded.size(), encoded.size()); ++i)
    largest = std::max(largest, std::abs(decoded[i] - encoded[i]));
  return largest;
}
constexpr int kVorbisError = 3000;

// Uncompressed samples before and after a compressed one, each a sine of
// its own period on keys of its own: a compressed sample's loop counts from
// its own first point, an uncompressed one's after the stream from the
// start of the sample data.
TEST(CompressedSoundFont, MixesCompressedAndUncompressedSamples) {
  TestFont font;
  font.samples = {LoopedSine(100, 69), LoopedSine(50, 70), LoopedSine(200, 71)};
  font.samples[1].compressed = true;
  font.instruments = {{{
      SampleZone(0, {Range(kKeyRange, 0, 69)}),
      SampleZone(1, {Range(kKeyRange, 70, 70)}),
      SampleZone(2, {Range(kKeyRange, 71, 127)}),
  }}};
  font.presets = {{0, 0, {InstrumentZone(0)}}};
  auto soundFont = ReadSoundFont(WriteSoundFont(font), "mixed.sf3");
  soundFont->KeepSamples({true, true, true});
  for (size_t i : {0u, 2u}) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(std::ranges::equal(soundFont->SampleData(i), font.samples[i].points));
  }
  EXPECT_LT(LargestError(soundFont->SampleData(1), font.samples[1].points), kVorbisError);
  const SampleHeader& h = soundFont->Header(1);
  EXPECT_EQ(h.start, 0u);
  EXPECT_EQ(h.end, font.samples[1].points.size());
  EXPECT_EQ(h.loopStart, font.samples[1].loopStart);
  EXPECT_EQ(h.loopEnd, font.samples[1].loopEnd);

  auto synth = MakePreparedSynth(font);
  for (auto [key, hertz] : {std::pair{69, kRootHz}, std::pair{70, 2 * kRootHz}, std::pair{71, kRootHz / 2}}) {
    SCOPED_TRACE(key);
    synth->NoteOn(0, key, 100);
    const auto out = Render(*synth, Frames(0.5));
    EXPECT_NEAR(Frequency(out, kLeft, Frames(0.1), Frames(0.5)), hertz, hertz * 0.003);
    synth->Reset();
  }
}

TEST(CompressedSoundFont, DecodesAgainAfterItsSamplesWereDropped) {
  TestFont font = OneSineFont();
  font.samples[0].compressed = true;
  auto soundFont = ReadSoundFont(WriteSoundFont(font), "again.sf3");
  EXPECT_TRUE(soundFont->SampleData(0).empty());
  soundFont->KeepSamples({true});
  const std::vector<int16_t> first(soundFont->SampleData(0).begin(), soundFont->SampleData(0).end());
  soundFont->KeepSamples({false});
  EXPECT_TRUE(soundFont->SampleData(0).empty());
  soundFont->KeepSamples({true});
  EXPECT_TRUE(std::ranges::equal(soundFont->SampleData(0), first));
  EXPECT_EQ(soundFont->Header(0).end, first.size());
}

// As MuseScore's SF3 files are written: no pad byte after the odd-sized
// sample data.
TEST(CompressedSoundFont, ReadsOddSampleDataWithoutItsPadByte) {
  for (bool pad : {true, false}) {
    SCOPED_TRACE(pad ? "padded" : "unpadded");
    TestFont font = OneSineFont();
    font.samples[0].compressed = true;
    FontChunks chunks = Chunks(font);
    if (chunks.smpl.size() % 2 == 0) chunks.smpl.push_back(0);
    chunks.padSampleData = pad;
    auto read = ReadSoundFont(Assemble(chunks), "odd.sf3");
    ASSERT_NE(read->Find({0, 0}), nullptr);
    read->KeepSamples({true});
    EXPECT_LT(LargestError(read->SampleData(0), font.samples[0].points), kVorbisError);
  }
}

struct MalformedCase {
  const char* name;
  std::function<void(FontChunks&)> spoil;
  std::function<void(std::vector<uint8_t>&)> cut = nullptr;  // applied to the assembled file
  // nullptr: the file opens, but its sample stays silent.
  const char* wording = "test.sf2";
  bool compressed = false;  // spoils a font whose sample is compressed
};

void SetLe16(std::vector<uint8_t>& table, size_t at, uint16_t value) {
  table.at(at) = value & 0xFF;
  table.at(at + 1) = value >> 8;
}
void SetLe32(std::vector<uint8_t>& table, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) table.at(at + i) = static_cast<uint8_t>(value >> (8 * i));
}
void None(FontChunks&) {}

const MalformedCase kMalformed[] = {
    {"NotRiff", [](FontChunks& c) { c.riffTag = "RIFX"; }, nullptr, "no SoundFont"},
    {"NotSfbk", [](FontChunks& c) { c.formTag = "WAVE"; }, nullptr, "no SoundFont"},
    {"Empty", None, [](std::vector<uint8_t>& f) { f.clear(); }},
    {"CutShort", None, [](std::vector<uint8_t>& f) { f.resize(f.size() - 60); }},
    {"CutInHeader", None, [](std::vector<uint8_t>& f) { f.resize(10); }},
    {"NoTables", [](FontChunks& c) { c.tablesTag = "pdtX"; }, nullptr, "pdta"},
    {"NoSampleData", [](FontChunks& c) { c.samplesTag = "sdtX"; }},
    {"TableOfWrongSize", [](FontChunks& c) { c.pbag.pop_back(); }},
    {"ZeroSizePresets", [](FontChunks& c) { c.phdr.clear(); }, nullptr, "phdr"},
    {"ZeroSizeSamples", [](FontChunks& c) { c.shdr.clear(); }},
    {"OnlyTerminalInstrument", [](FontChunks& c) { c.inst.erase(c.inst.begin(), c.inst.begin() + 22); }},
    {"InstrumentPastTable", [](FontChunks& c) { SetLe16(c.pgen, c.pgen.size() - 6, 9); }, nullptr,
     "instrument"},
    {"SamplePastTable", [](FontChunks& c) { SetLe16(c.igen, c.igen.size() - 6, 9); }, nullptr, "sample"},
    {"PresetBagPastTable", [](FontChunks& c) { SetLe16(c.phdr, 38 + 24, 40); }},
    {"BagsOutOfOrder", [](FontChunks& c) { SetLe16(c.phdr, 24, 2); }},
    {"GeneratorPastTable", [](FontChunks& c) { SetLe16(c.ibag, c.ibag.size() - 4, 300); }},
    {"SampleEndPastData", [](FontChunks& c) { SetLe32(c.shdr, 24, 1 << 20); }, nullptr, "sample data"},
    {"SampleStartAfterEnd", [](FontChunks& c) { SetLe32(c.shdr, 20, 2040); }},
    {"StreamEndPastData",
     [](FontChunks& c) { SetLe32(c.shdr, 24, static_cast<uint32_t>(c.smpl.size() + 1)); }, nullptr,
     "sample data", true},
    {"StreamStartAfterEnd",
     [](FontChunks& c) {
       SetLe32(c.shdr, 20, 20);
       SetLe32(c.shdr, 24, 10);
     },
     nullptr, "sample data", true},
    // Streams that do not decode.
    {"GarbageStream",
     [](FontChunks& c) {
       for (size_t i = 0; i < c.smpl.size(); ++i) c.smpl[i] = static_cast<uint8_t>(i * 37 + 11);
     },
     nullptr, nullptr, true},
    {"StreamCutInItsHeaders", [](FontChunks& c) { SetLe32(c.shdr, 24, 40); }, nullptr, nullptr, true},
    {"EmptyStream", [](FontChunks& c) { SetLe32(c.shdr, 24, 0); }, nullptr, nullptr, true},
    {"StreamStartsAfterItsHead", [](FontChunks& c) { SetLe32(c.shdr, 20, 1); }, nullptr, nullptr, true},
    // Uncompressed points marked as a stream.
    {"PointsMarkedCompressed", [](FontChunks& c) { SetLe16(c.shdr, 44, 0x11); }, nullptr, nullptr},
};

class MalformedSoundFont : public testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedSoundFont, IsRefusedWithAClearErrorOrStaysSilent) {
  TestFont font = OneSineFont();
  font.samples[0].compressed = GetParam().compressed;
  FontChunks chunks = Chunks(font);
  GetParam().spoil(chunks);
  std::vector<uint8_t> file = Assemble(chunks);
  if (GetParam().cut) GetParam().cut(file);
  if (!GetParam().wording) {
    auto read = ReadSoundFont(file, "test.sf2");
    read->KeepSamples({true});
    EXPECT_TRUE(read->SampleData(0).empty());
    Synth synth(kRate, std::move(read));
    synth.Prepare(std::array{PresetId{0, 0}});
    synth.NoteOn(0, kRootKey, 100);
    EXPECT_EQ(Rms(Render(synth, Frames(0.1)), kLeft), 0);
    return;
  }
  try {
    ReadSoundFont(file, "test.sf2");
    FAIL() << "read without an error";
  } catch (const platform::PlatformError& e) {
    const std::string text = e.what();
    EXPECT_NE(text.find("test.sf2"), std::string::npos) << text;
    EXPECT_NE(text.find(GetParam().wording), std::string::npos) << text;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, MalformedSoundFont, testing::ValuesIn(kMalformed),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SoundFontReader, OpensAFileAndReadsItsSamplesWhenPrepared) {
  for (bool compressed : {false, true}) {
    SCOPED_TRACE(compressed ? "SF3" : "SF2");
    TestFont written = OneSineFont();
    written.samples[0].compressed = compressed;
    const std::string path = testsupport::MakeTempDir("soundfont") + "/sine.sf" + (compressed ? "3" : "2");
    testsupport::WriteFileBytes(path, WriteSoundFont(written));
    auto font = OpenSoundFont(path);
    EXPECT_TRUE(font->SampleData(0).empty());
    font->KeepSamples({true});
    EXPECT_LE(LargestError(font->SampleData(0), LoopedSine().points), compressed ? kVorbisError : 0);
    font->KeepSamples({false});
    EXPECT_TRUE(font->SampleData(0).empty());
  }
}

TEST(SoundFontReader, NamesAFileThatCannotBeOpened) {
  const std::string path = testsupport::MakeTempDir("soundfont") + "/missing.sf2";
  try {
    OpenSoundFont(path);
    FAIL() << "opened a missing file";
  } catch (const platform::PlatformError& e) {
    EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
  }
}

// Debian's General MIDI SoundFonts: timgm6mb-soundfont (SF2) and
// musescore-general-soundfont-small (SF3).
struct GeneralMidiCase {
  const char* name;
  const char* path;
  double pianoLevel;  // the least RMS of its piano's middle C
};
const GeneralMidiCase kGeneralMidiFonts[] = {
    {"Sf2", "/usr/share/sounds/sf2/TimGM6mb.sf2", 300},
    // Its piano zones set a cutoff near 300 Hz and 22 to 38 dB of
    // attenuation: a soft middle C.
    {"Sf3", "/usr/share/sounds/sf3/MuseScore_General_Lite.sf3", 30},
};

class GeneralMidiSoundFont : public testing::TestWithParam<GeneralMidiCase> {};

TEST_P(GeneralMidiSoundFont, KeepsSmallTablesAndPlaysPianoAndDrums) {
  const char* path = GetParam().path;
  if (!std::filesystem::exists(path)) GTEST_SKIP() << path << " is not installed";
  auto font = OpenSoundFont(path);
  EXPECT_LT(font->TableBytes(), 1u << 20);
  // Every sample of the piano and of the drum kit is read (or decoded) whole.
  std::vector<bool> used(font->SampleCount());
  for (PresetId id : {PresetId{0, 0}, PresetId{128, 0}}) {
    ASSERT_NE(font->Find(id), nullptr);
    font->MarkSamples(*font->Find(id), used);
  }
  font->KeepSamples(used);
  for (size_t i = 0; i < used.size(); ++i) {
    if (!used[i]) continue;
    SCOPED_TRACE(i);
    const SampleHeader& h = font->Header(i);
    EXPECT_GT(h.end, h.start);
    EXPECT_EQ(font->SampleData(i).size(), h.end - h.start);
  }

  Synth synth(kRate, std::move(font));
  const std::array<PresetId, 2> played{{{0, 0}, {128, 0}}};
  synth.Prepare(played);
  synth.NoteOn(0, 60, 100);
  const auto piano = Render(synth, Frames(0.5));
  EXPECT_GT(Rms(piano, kLeft), GetParam().pianoLevel);
  synth.Reset();
  synth.NoteOn(Synth::kDrumChannel, 38, 100);  // the snare
  EXPECT_GT(Rms(Render(synth, Frames(0.3)), kLeft), 300);
}

INSTANTIATE_TEST_SUITE_P(Files, GeneralMidiSoundFont, testing::ValuesIn(kGeneralMidiFonts),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
