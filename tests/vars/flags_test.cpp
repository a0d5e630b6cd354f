#include "engine/script/flags.h"

#include <gtest/gtest.h>

namespace {

using formats::Banks;

TEST(Flags, SetPutsFlagNIntoBitNMod8OfByteNDiv8) {
  Banks banks;
  engine::script::SetFlag(banks, 0);
  EXPECT_EQ(banks.flagBits[0], 1);
  engine::script::SetFlag(banks, 7);
  EXPECT_EQ(banks.flagBits[0], 129);
  engine::script::SetFlag(banks, 8);
  EXPECT_EQ(banks.flagBits[1], 1);
  engine::script::SetFlag(banks, 9);
  EXPECT_EQ(banks.flagBits[1], 3);
  engine::script::SetFlag(banks, 1023);
  EXPECT_EQ(banks.flagBits[127], 0x80);
}

TEST(Flags, IndicesOutsideTheBankChangeNothing) {
  Banks banks;
  banks.flagBits[128] = 255;
  banks.flagBits[0] = 0x5A;
  const Banks before = banks;
  for (const int32_t n : {1024, -1, -8, 2048, INT32_MIN, INT32_MAX}) {
    engine::script::SetFlag(banks, n);
    engine::script::ClearFlag(banks, n);
    EXPECT_EQ(engine::script::TestFlag(banks, n), 0) << n;
  }
  EXPECT_EQ(banks.flagBits, before.flagBits);
  EXPECT_EQ(banks.vVars, before.vVars);
  EXPECT_EQ(banks.eVars, before.eVars);
}

TEST(Flags, ClearTouchesOnlyItsOwnBit) {
  Banks banks;
  banks.flagBits[2] = 0b10110101;
  engine::script::ClearFlag(banks, 17);  // bit 1, not set
  EXPECT_EQ(banks.flagBits[2], 0b10110101);
  engine::script::ClearFlag(banks, 18);  // bit 2, set
  EXPECT_EQ(banks.flagBits[2], 0b10110001);
  engine::script::ClearFlag(banks, 23);
  EXPECT_EQ(banks.flagBits[2], 0b00110001);
}

TEST(Flags, TestReadsTheBit) {
  Banks banks;
  banks.flagBits[12] = 0b00000100;  // flag 98
  EXPECT_EQ(engine::script::TestFlag(banks, 98), 1);
  EXPECT_EQ(engine::script::TestFlag(banks, 97), 0);
  EXPECT_EQ(engine::script::TestFlag(banks, 99), 0);
  engine::script::SetFlag(banks, 1023);
  EXPECT_EQ(engine::script::TestFlag(banks, 1023), 1);
  engine::script::ClearFlag(banks, 1023);
  EXPECT_EQ(engine::script::TestFlag(banks, 1023), 0);
}

}  // namespace
