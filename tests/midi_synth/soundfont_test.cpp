// The SoundFont reader: zones and their generators as the format defines
// them, files that are no SoundFont or are spoilt, and the General MIDI
// SoundFont the program plays by default.
#include "platform/midi/soundfont.h"

#include <gtest/gtest.h>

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

struct MalformedCase {
  const char* name;
  std::function<void(FontChunks&)> spoil;
  std::function<void(std::vector<uint8_t>&)> cut = nullptr;  // applied to the assembled file
  const char* wording = "test.sf2";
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
    {"CompressedByVersion", [](FontChunks& c) { SetLe16(c.ifil, 0, 3); }, nullptr, "SF3"},
    {"CompressedSample", [](FontChunks& c) { SetLe16(c.shdr, 44, 0x11); }, nullptr,
     "SF2 SoundFont is needed"},
};

class MalformedSoundFont : public testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedSoundFont, IsRefusedWithAClearError) {
  FontChunks chunks = Chunks(OneSineFont());
  GetParam().spoil(chunks);
  std::vector<uint8_t> file = Assemble(chunks);
  if (GetParam().cut) GetParam().cut(file);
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
  const std::string path = testsupport::MakeTempDir("soundfont") + "/sine.sf2";
  testsupport::WriteFileBytes(path, WriteSoundFont(OneSineFont()));
  auto font = OpenSoundFont(path);
  EXPECT_TRUE(font->SampleData(0).empty());
  font->KeepSamples({true});
  ASSERT_EQ(font->SampleData(0).size(), LoopedSine().points.size());
  EXPECT_EQ(font->SampleData(0)[25], LoopedSine().points[25]);
  font->KeepSamples({false});
  EXPECT_TRUE(font->SampleData(0).empty());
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

constexpr const char* kGeneralMidiFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

TEST(GeneralMidiSoundFont, KeepsSmallTablesAndPlaysPianoAndDrums) {
  if (!std::filesystem::exists(kGeneralMidiFont)) GTEST_SKIP() << kGeneralMidiFont << " is not installed";
  auto font = OpenSoundFont(kGeneralMidiFont);
  EXPECT_LT(font->TableBytes(), 1u << 20);
  Synth synth(kRate, std::move(font));
  const std::array<PresetId, 2> played{{{0, 0}, {128, 0}}};
  synth.Prepare(played);
  synth.NoteOn(0, 60, 100);
  const auto piano = Render(synth, Frames(0.5));
  EXPECT_GT(Rms(piano, kLeft), 300);
  synth.Reset();
  synth.NoteOn(Synth::kDrumChannel, 38, 100);  // the snare
  EXPECT_GT(Rms(Render(synth, Frames(0.3)), kLeft), 300);
}

}  // namespace
