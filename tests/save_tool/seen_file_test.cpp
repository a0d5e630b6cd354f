// The seen record's layout: marks and the E bank merge into memory by a
// bitwise OR, as far as the file goes.
#include "ui/seen_file.h"

#include <gtest/gtest.h>

namespace {

TEST(SeenFile, MergesByBitwiseOrAsFarAsTheFileGoes) {
  saves::Marks seenA{}, seenB{};
  saves::EBank eVars{};
  seenA[12] = 1;
  eVars[5] = 1;
  eVars[6] = -1;
  std::array<uint8_t, saves::kSeenFileSize> file{};
  file[12] = 2;
  file[13] = 1;
  file[256 + 7] = 1;
  file[512 + 5] = 2;
  file[512 + 6] = 0x10;
  saves::MergeSeen(file, seenA, seenB, eVars);
  EXPECT_EQ(seenA[12], 3);
  EXPECT_EQ(seenA[13], 1);
  EXPECT_EQ(seenB[7], 1);
  EXPECT_EQ(eVars[5], 3);
  EXPECT_EQ(eVars[6], -1);
  EXPECT_EQ(saves::EncodeSeen(seenA, seenB, eVars)[512 + 5], 3);

  // A file cut inside the B marks merges nothing of the E bank.
  saves::EBank untouched{};
  file[512 + 9] = 4;
  saves::MergeSeen(std::span(file).first(300), seenA, seenB, untouched);
  EXPECT_EQ(untouched, saves::EBank{});
}

}  // namespace
