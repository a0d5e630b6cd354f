// The seen record's layout: marks and the E bank merge into memory by a
// bitwise OR, as far as the file goes.
#include "formats/seen_file.h"

#include <gtest/gtest.h>

namespace {

TEST(SeenFile, MergesByBitwiseOrAsFarAsTheFileGoes) {
  formats::Marks seenA{}, seenB{};
  formats::EBank eVars{};
  seenA[12] = 1;
  eVars[5] = 1;
  eVars[6] = -1;
  std::array<uint8_t, formats::kSeenFileSize> file{};
  file[12] = 2;
  file[13] = 1;
  file[256 + 7] = 1;
  file[512 + 5] = 2;
  file[512 + 6] = 0x10;
  formats::MergeSeen(file, seenA, seenB, eVars);
  EXPECT_EQ(seenA[12], 3);
  EXPECT_EQ(seenA[13], 1);
  EXPECT_EQ(seenB[7], 1);
  EXPECT_EQ(eVars[5], 3);
  EXPECT_EQ(eVars[6], -1);
  EXPECT_EQ(formats::EncodeSeen(seenA, seenB, eVars)[512 + 5], 3);

  // A file cut inside the B marks merges nothing of the E bank.
  formats::EBank untouched{};
  file[512 + 9] = 4;
  formats::MergeSeen(std::span(file).first(300), seenA, seenB, untouched);
  EXPECT_EQ(untouched, formats::EBank{});
}

}  // namespace
