// The save file's bytes and the slot labels, without the engine.
#include "formats/save_file.h"

#include <gtest/gtest.h>

#include <numeric>

#include "base/code_page.h"
#include "render/text_render.h"

TEST(SaveFile, FlagsThenVThenSLittleEndian) {
  formats::Banks banks;
  banks.flagBits[0] = 0x01;
  banks.flagBits[124] = 0x80;  // flag 999
  banks.flagBits[255] = 0x5A;  // beyond the flags, kept as it is
  banks.vVars[0] = 1;
  banks.vVars[999] = 0x12345678;
  banks.sVars[0] = -1;
  banks.sVars[1] = -2147483647 - 1;
  banks.eVars[0] = 7;  // not part of a save
  const auto file = formats::EncodeSave(banks);
  ASSERT_EQ(file.size(), 8256u);
  std::array<uint8_t, 8256> want{};
  want[0] = 0x01;
  want[124] = 0x80;
  want[255] = 0x5A;
  want[256] = 0x01;
  for (int i = 0; i < 4; ++i) want[4252 + i] = uint8_t(0x12345678u >> (8 * i));
  for (int i = 0; i < 4; ++i) want[4256 + i] = 0xFF;
  want[4263] = 0x80;
  EXPECT_EQ(file, want);
}

TEST(SaveFile, AWholeFileGivesBackEveryEntry) {
  formats::Banks saved;
  std::iota(saved.flagBits.begin(), saved.flagBits.end(), uint8_t{3});
  for (size_t i = 0; i < 1000; ++i) {
    saved.vVars[i] = static_cast<int32_t>(i * 2654435761u);
    saved.sVars[i] = -static_cast<int32_t>(i * 40503u);
  }
  const auto file = formats::EncodeSave(saved);
  formats::Banks loaded;
  loaded.vVars.fill(-5);
  loaded.eVars.fill(9);
  formats::DecodeSave(file, loaded);
  EXPECT_EQ(loaded.flagBits, saved.flagBits);
  EXPECT_EQ(loaded.vVars, saved.vVars);
  EXPECT_EQ(loaded.sVars, saved.sVars);
  EXPECT_EQ(loaded.eVars[0], 9);
}

TEST(SaveFile, AShortFileFillsAsFarAsItGoesAndALongOneIsReadToItsSize) {
  struct Case {
    const char* name;
    size_t size;
    int32_t v0, v1, s0;
  } cases[] = {
      {"flags only", 256, -5, -5, -6},
      {"one and a half V entries", 262, 0x04030201, static_cast<int32_t>(0xFFFF0605u), -6},
      {"without S", 4256, 0x04030201, 0x08070605, -6},
      {"whole", 8256, 0x04030201, 0x08070605, 0x04030201},
      {"longer", 9000, 0x04030201, 0x08070605, 0x04030201},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> file(c.size);
    for (size_t i = 0; i < file.size(); ++i)
      file[i] = static_cast<uint8_t>(i >= 256 ? 1 + (i - 256) % 4000 : 0xA0);
    formats::Banks banks;
    banks.flagBits.fill(0x11);
    banks.vVars.fill(-5);
    banks.sVars.fill(-6);
    formats::DecodeSave(file, banks);
    EXPECT_EQ(banks.flagBits[0], 0xA0);
    EXPECT_EQ(banks.vVars[0], c.v0);
    EXPECT_EQ(banks.vVars[1], c.v1);
    EXPECT_EQ(banks.sVars[0], c.s0);
    if (c.size < 8256) {
      EXPECT_EQ(banks.sVars[999], -6);
    } else {
      const auto saved = formats::EncodeSave(banks);
      EXPECT_TRUE(std::equal(saved.begin(), saved.end(), file.begin())) << "the first 8256 bytes, no more";
    }
  }
}

TEST(SaveFile, SlotLabelsAndNames) {
  EXPECT_EQ(base::SjisToUtf8(formats::DecliningLabel(false)), "ロードしない");
  EXPECT_EQ(base::SjisToUtf8(formats::DecliningLabel(true)), "セーブしない");
  EXPECT_EQ(base::SjisToUtf8(formats::SlotLabel(4, false)), "未セーブ");
  const std::string digits[] = {"０", "１", "２", "３", "４", "５", "６", "７"};
  for (int slot = 1; slot <= 8; ++slot) {
    const std::string label = formats::SlotLabel(slot, true);
    ASSERT_EQ(label.size(), 10u);
    EXPECT_EQ(uint8_t(label[9]), 0x4E + slot);
    EXPECT_EQ(base::SjisToUtf8(label), "データ　" + digits[slot - 1]);
  }
  EXPECT_EQ(formats::SlotFileName("", 1), "save1.qx");
  EXPECT_EQ(formats::SlotFileName("", 8), "save8.qx");
}
