// The read-text record's layout: lines marked read come back from its bytes,
// records merge by a bitwise OR, and a damaged file keeps what comes before
// its fault.
#include "formats/read_text_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using formats::ReadText;

std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

std::vector<uint8_t> Concat(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(ReadTextFile, LinesMarkedReadComeBackFromTheBytes) {
  ReadText record;
  record.MarkRead("opening", 0);
  record.MarkRead("OPENING", 9);
  record.MarkRead("main", 32767);
  record.MarkRead("main", 32768);  // past the largest script: not kept
  record.MarkRead("main", -1);

  const auto bytes = record.Encode();
  const auto decoded = ReadText::Decode(bytes);
  EXPECT_EQ(decoded.fault, "");
  EXPECT_EQ(decoded.record, record);
  EXPECT_TRUE(decoded.record.IsRead("Opening", 0));
  EXPECT_TRUE(decoded.record.IsRead("opening", 9));
  EXPECT_FALSE(decoded.record.IsRead("opening", 8));
  EXPECT_FALSE(decoded.record.IsRead("opening", 10));
  EXPECT_TRUE(decoded.record.IsRead("MAIN", 32767));
  EXPECT_FALSE(decoded.record.IsRead("main", 32768));
  EXPECT_FALSE(decoded.record.IsRead("ending", 0));
  // "QRT1", then MAIN (names in order): 4 letters, 4096 mark bytes, bit 7 of the last.
  ASSERT_EQ(bytes.size(), 4 + (1 + 4 + 2 + 4096) + (1 + 7 + 2 + 2));
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 9), Bytes("QRT1\x04MAIN"));
  EXPECT_EQ(bytes[9], 0x00);
  EXPECT_EQ(bytes[10], 0x10);  // 4096 mark bytes
  EXPECT_EQ(bytes[11 + 4095], 0x80);
}

TEST(ReadTextFile, MergeKeepsEveryMarkOfBoth) {
  ReadText stored, run;
  stored.MarkRead("opening", 3);
  stored.MarkRead("lobby", 100);
  run.MarkRead("opening", 4);
  run.MarkRead("opening", 3);
  run.Merge(stored);
  EXPECT_TRUE(run.IsRead("opening", 3));
  EXPECT_TRUE(run.IsRead("opening", 4));
  EXPECT_TRUE(run.IsRead("lobby", 100));
  EXPECT_FALSE(run.IsRead("lobby", 99));
  // Merging again changes nothing: the bytes stay the same.
  const auto once = run.Encode();
  run.Merge(stored);
  EXPECT_EQ(run.Encode(), once);
}

struct DamagedCase {
  const char* name;
  std::vector<uint8_t> bytes;
  bool keepsFirst;  // the entry before the fault is still read
};

std::vector<uint8_t> FirstEntry() {
  ReadText record;
  record.MarkRead("A", 1);
  return record.Encode();  // "QRT1", 1, 'A', 1, 0, 0x02
}

class ReadTextDamaged : public testing::TestWithParam<DamagedCase> {};

TEST_P(ReadTextDamaged, IsSaidAndKeepsWhatComesBeforeTheFault) {
  const auto decoded = ReadText::Decode(GetParam().bytes);
  EXPECT_NE(decoded.fault, "");
  EXPECT_EQ(decoded.record.IsRead("A", 1), GetParam().keepsFirst);
  EXPECT_FALSE(decoded.record.IsRead("B", 1));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadTextDamaged,
    testing::Values(DamagedCase{"Empty", {}, false},
                    DamagedCase{"OtherMagic", Bytes("QRT2\x01" "A\x01\x00\x02"), false},
                    DamagedCase{"CutName", Concat(FirstEntry(), Bytes("\x05" "BB")), true},
                    DamagedCase{"NoName", Concat(FirstEntry(), Bytes(std::string("\x00\x01\x00\x02", 4))), true},
                    DamagedCase{"LongName", Concat(FirstEntry(), Concat({65}, std::vector<uint8_t>(70, 'B'))), true},
                    DamagedCase{"NoMarks", Concat(FirstEntry(), Bytes(std::string("\x01" "B\x00\x00", 4))), true},
                    DamagedCase{"TooManyMarks", Concat(FirstEntry(), Concat(Bytes(std::string("\x01" "B\x01\x10", 4)),
                                                                         std::vector<uint8_t>(4097, 2))),
                                true},
                    DamagedCase{"CutMarks", Concat(FirstEntry(), Bytes(std::string("\x01" "B\x03\x00\x02", 5))), true}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(ReadTextFile, StaysBoundedInScripts) {
  std::vector<uint8_t> bytes = Bytes("QRT1");
  for (size_t i = 0; i <= formats::kReadTextMaxScripts; ++i) {
    const std::string name = "S" + std::to_string(i);
    bytes.push_back(static_cast<uint8_t>(name.size()));
    bytes.insert(bytes.end(), name.begin(), name.end());
    bytes.insert(bytes.end(), {1, 0, 1});
  }
  const auto decoded = ReadText::Decode(bytes);
  EXPECT_NE(decoded.fault, "");
  EXPECT_TRUE(decoded.record.IsRead("S0", 0));
  EXPECT_FALSE(decoded.record.IsRead("S" + std::to_string(formats::kReadTextMaxScripts), 0));
  ReadText more = decoded.record;
  more.MarkRead("NEW", 0);
  EXPECT_FALSE(more.IsRead("NEW", 0));
}

}  // namespace
