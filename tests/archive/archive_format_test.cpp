#include "formats/archive_format.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "formats/archive_names.h"

namespace {

using formats::DirectoryEntry;
using formats::NameField;

// A short name is padded with zero bytes, while one of eight bytes fills the field and has no
// terminator. The copy does not check the length, so callers must pass at most eight bytes.
NameField Field(std::string_view bytes) {
  NameField field{};
  std::copy(bytes.begin(), bytes.end(), field.begin());
  return field;
}

std::array<uint8_t, formats::kDirectorySize> Directory(const std::vector<DirectoryEntry>& entries) {
  std::array<uint8_t, formats::kDirectorySize> directory{};
  for (size_t i = 0; i < entries.size(); ++i) {
    const formats::EntryBytes bytes = formats::EncodeEntry(entries[i]);
    std::copy(bytes.begin(), bytes.end(), directory.begin() + static_cast<long>(i) * formats::kEntrySize);
  }
  return directory;
}

TEST(ArchiveFormat, EntryOfMainAt21000With1234Bytes) {
  const formats::EntryBytes expected = {0x6D, 0x61, 0x69, 0x6E, 0x00, 0x00, 0x00,
                                        0x00, 0x08, 0x52, 0x00, 0x00, 0xD2, 0x04};
  const DirectoryEntry entry{Field("main"), 21000, 0, 1234};
  EXPECT_EQ(formats::EncodeEntry(entry), expected);
  EXPECT_EQ(formats::DecodeEntry(expected), entry);
}

TEST(ArchiveFormat, EntryFieldsUseAllTheirBytes) {
  const formats::EntryBytes bytes = {'S', 'C',  'E',  'N',  'E',  '0',  '1',
                                     '2', 0x56, 0x34, 0x12, 0x9A, 0xFF, 0xFE};
  const DirectoryEntry entry = formats::DecodeEntry(bytes);
  EXPECT_EQ(formats::EntryName(entry.name), "SCENE012");
  EXPECT_EQ(entry.offset, 0x123456u);
  EXPECT_EQ(entry.reserved, 0x9A);
  EXPECT_EQ(entry.length, 0xFEFF);
  EXPECT_EQ(formats::EncodeEntry(entry), bytes);
}

TEST(ArchiveFormat, RecordOfStartAndEndIsStoredNegated) {
  const std::string text(":start\0*end\0", 12);
  std::vector<uint8_t> record(text.begin(), text.end());
  formats::Scramble(record);
  EXPECT_EQ(record,
            (std::vector<uint8_t>{0xC6, 0x8D, 0x8C, 0x9F, 0x8E, 0x8C, 0x00, 0xD6, 0x9B, 0x92, 0x9C, 0x00}));
  formats::Unscramble(record);
  EXPECT_EQ(std::string(record.begin(), record.end()), text);
}

TEST(ArchiveFormat, ScramblingSingleBytes) {
  std::vector<uint8_t> bytes = {0x2A, 0x6D, 0x81, 0x00, 0x80, 0x01, 0xFF};
  formats::Scramble(bytes);
  EXPECT_EQ(bytes, (std::vector<uint8_t>{0xD6, 0x93, 0x7F, 0x00, 0x80, 0xFF, 0x01}));
}

struct LookupCase {
  const char* name;
  std::string request;
  // The expected position in the directory, or nullopt when the request must find nothing.
  std::optional<int> index;
};

class Lookup : public testing::TestWithParam<LookupCase> {};

TEST_P(Lookup, FindsTheFirstMatchingEntry) {
  const auto directory = Directory({
      {Field("main"), 21000, 0, 10},
      {Field("SCENE012"), 21010, 0, 20},
      {Field("dup"), 21030, 0, 30},
      {Field("DUP"), 21060, 0, 40},
      {Field(std::string("ab\0zzzzz", 8)), 21100, 0, 1},
      {Field("@X[a"), 21101, 0, 1},
  });
  const auto found = formats::FindScript(directory, GetParam().request);
  // The engine's index of the names finds the same entry.
  EXPECT_EQ(formats::DirectoryIndex(directory).First(GetParam().request), GetParam().index);
  ASSERT_EQ(found.has_value(), GetParam().index.has_value());
  if (!found) return;
  EXPECT_EQ(found->index, *GetParam().index);
  const DirectoryEntry entry = formats::EntryAt(directory, found->index);
  EXPECT_EQ(found->offset, entry.offset);
  EXPECT_EQ(found->length, entry.length);
}

INSTANTIATE_TEST_SUITE_P(
    ArchiveFormat, Lookup,
    testing::Values(LookupCase{"UpperCase", "MAIN", 0}, LookupCase{"MixedCase", "Main", 0},
                    LookupCase{"LowerCase", "main", 0},
                    LookupCase{"TrailingBlankIsAnotherName", "main ", std::nullopt},
                    LookupCase{"PrefixIsAnotherName", "mai", std::nullopt},
                    LookupCase{"EightCharacters", "SCENE012", 1},
                    LookupCase{"EightCharactersLowerCase", "scene012", 1},
                    LookupCase{"NineCharactersNeverMatch", "SCENE0123", std::nullopt},
                    LookupCase{"SevenCharacters", "SCENE01", std::nullopt},
                    LookupCase{"DuplicateTakesLowerIndex", "Dup", 2},
                    LookupCase{"RequestEndsAtItsZeroByte", std::string("main\0xy", 7), 0},
                    LookupCase{"FieldEndsAtItsZeroByte", "AB", 4}, LookupCase{"OnlyLettersFold", "@x[A", 5},
                    LookupCase{"BacktickIsNotAt", "`x[a", std::nullopt},
                    LookupCase{"BraceIsNotBracket", "@x{a", std::nullopt},
                    LookupCase{"EmptyNameIsTheFirstUnusedEntry", "", 6}),
    [](const testing::TestParamInfo<LookupCase>& paramInfo) { return paramInfo.param.name; });

TEST(ArchiveFormat, NineCharacterRequestMissesEvenAFullDirectory) {
  std::vector<DirectoryEntry> entries(formats::kEntryCount, {Field("SCENE012"), 21000, 0, 1});
  EXPECT_FALSE(formats::FindScript(Directory(entries), "SCENE0120").has_value());
}

TEST(ArchiveFormat, RecordLongerThanTheScriptBufferIsRefused) {
  EXPECT_TRUE(formats::FindScript(Directory({{Field("big"), 21000, 0, 32768}}), "big").has_value());
  EXPECT_FALSE(formats::FindScript(Directory({{Field("big"), 21000, 0, 32769}}), "big").has_value());
  EXPECT_FALSE(formats::FindScript(Directory({{Field("big"), 21000, 0, 65535}}), "big").has_value());
  // The first entry of the name is taken: refusing it does not reach a later one.
  EXPECT_FALSE(
      formats::FindScript(Directory({{Field("big"), 21000, 0, 40000}, {Field("BIG"), 21000, 0, 10}}), "big")
          .has_value());
}

TEST(ArchiveNames, OnlyTheLettersAToZIgnoreCase) {
  EXPECT_TRUE(formats::EqualIgnoringLetterCase("goTo", "GOTO"));
  EXPECT_TRUE(formats::EqualIgnoringLetterCase("\x82\x61", "\x82\x41"));  // a second byte in a-z folds too
  EXPECT_FALSE(formats::EqualIgnoringLetterCase("\xE0", "\xC0"));
  EXPECT_FALSE(formats::EqualIgnoringLetterCase("{", "["));
  EXPECT_FALSE(formats::EqualIgnoringLetterCase("go", "got"));
}

TEST(ArchiveNames, PrefixMatch) {
  EXPECT_TRUE(formats::StartsWithIgnoringLetterCase("A10", "a1"));
  EXPECT_TRUE(formats::StartsWithIgnoringLetterCase("select 2", "SELECT"));
  EXPECT_TRUE(formats::StartsWithIgnoringLetterCase("x", ""));
  EXPECT_FALSE(formats::StartsWithIgnoringLetterCase("A", "A1"));
  EXPECT_FALSE(formats::StartsWithIgnoringLetterCase("B10", "A1"));
}

TEST(ArchiveNames, UpToZero) {
  EXPECT_EQ(formats::UpToZero(std::string_view("ab\0cd", 5)), "ab");
  EXPECT_EQ(formats::UpToZero("abc"), "abc");
}

}  // namespace
