// Code page 932 to UTF-8 and back.
#include <gtest/gtest.h>
#include <iconv.h>

#include <optional>
#include <string>

#include "base/code_page.h"
#include "render/text_render.h"

namespace {

using base::SjisToUtf8;
using base::Utf8ToSjis;

constexpr const char* kReplacement = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

// One-way cases are needed where the mapping cannot be reversed: 87 90 reads as ≒, but ≒ is
// written as 81 E0.
enum class Direction { kBoth, kToUtf8, kToSjis };

// The two strings swap roles with the direction: sjis is the input when decoding and the expected
// result when encoding. A row that names no direction is checked both ways.
struct ConversionCase {
  const char* name;
  std::string sjis;
  std::string utf8;
  Direction direction = Direction::kBoth;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name instead of
// the bytes of the struct.
void PrintTo(const ConversionCase& c, std::ostream* os) { *os << c.name; }

const ConversionCase kConversions[] = {
    {"Ascii", "Az09 ~!", "Az09 ~!"},
    {"BackslashStaysBackslash", "\\", "\\"},
    {"Hiragana", "\x82\xa0\x82\xf1", "あん"},
    {"Kanji", "\x8a\xbf\x8e\x9a", "漢字"},
    {"HalfWidthKatakana", "\xb1\xb2\xb3", "ｱｲｳ"},
    {"HalfWidthSemiVoicedMark", "\xca\xdf", "ﾊﾟ"},
    {"PageWaitMarker", "\x81\xa5", "▼"},
    {"NewPageMarker", "\x81\xa4", "▽"},
    {"LineWaitMarker", "\x81\xac", "〓"},
    {"HeartMarker", "\x81\x9f", "◆"},
    {"FullWidthBlank", "\x81\x40", "　"},
    {"NecCircledOne", "\x87\x40", "①"},
    {"NecCircledTwenty", "\x87\x53", "⑳"},
    {"NecRomanOne", "\x87\x54", "Ⅰ"},
    {"NecMilliSquare", "\x87\x5f", "㍉"},
    {"NecNumeroSign", "\x87\x82", "№"},
    {"NecParenthesizedStock", "\x87\x8a", "㈱"},
    {"NecSummation", "\x87\x94", "∑"},
    {"FullWidthTilde", "\x81\x60", "～"},
    {"FullWidthMinus", "\x81\x7c", "－"},
    {"ParallelTo", "\x81\x61", "∥"},
    {"FullWidthNotSign", "\x81\xca", "￢"},
    {"FullWidthReverseSolidus", "\x81\x5f", "＼"},
    {"IbmSmallRomanOne", "\xfa\x40", "ⅰ"},
    {"MixedLine", "A\x82\xa0\xb1!\x81\xa5", "Aあｱ!▼"},
    // The duplicates of the code page read as their character and are
    // written back in the form the desktop writes.
    {"NecDuplicateApproximatelyEqual", "\x87\x90", "≒", Direction::kToUtf8},
    {"ApproximatelyEqualWrittenInRowTwo", "\x81\xe0", "≒", Direction::kToSjis},
    {"NecSelectedIbmKanji", "\xed\x40", "纊", Direction::kToUtf8},
    {"IbmKanjiWrittenAsIbm", "\xfa\x5c", "纊", Direction::kToSjis},
    // Bytes that do not convert.
    {"UnmappedPair", "\x85\x40", kReplacement, Direction::kToUtf8},
    {"LeadAtEnd", "A\x82", std::string("A") + kReplacement, Direction::kToUtf8},
    {"LeadBeforeBlankKeepsBlank", "\x82 x", std::string(kReplacement) + " x", Direction::kToUtf8},
    {"LeadBeforeNewlineKeepsNewline", "\x82\n", std::string(kReplacement) + "\n", Direction::kToUtf8},
    {"UndefinedSingleBytes", "\x80\xa0\xfd\xfe\xff",
     std::string(kReplacement) + kReplacement + kReplacement + kReplacement + kReplacement,
     Direction::kToUtf8},
    {"NoSuchCharacter", "?", "é", Direction::kToSjis},
    {"Emoji", "a?b",
     "a\xF0\x9F\x98\x80"
     "b",
     Direction::kToSjis},
    {"ReplacementCharacter", "?", kReplacement, Direction::kToSjis},
    {"CutShortSequence", "x??", "x\xE3\x81", Direction::kToSjis},
    {"OverlongForm", "??", "\xC0\xAF", Direction::kToSjis},
    {"EncodedSurrogate", "???", "\xED\xA0\x80", Direction::kToSjis},
    {"StrayContinuation", "a?b",
     "a\x80"
     "b",
     Direction::kToSjis},
    {"BeyondUnicode", "????", "\xF4\x90\x80\x80", Direction::kToSjis},
};

class ConversionTest : public testing::TestWithParam<ConversionCase> {};

// A kBoth case passes both conditions, so its two strings must convert into each other exactly.
TEST_P(ConversionTest, Converts) {
  const ConversionCase& c = GetParam();
  if (c.direction != Direction::kToSjis) {
    EXPECT_EQ(SjisToUtf8(c.sjis), c.utf8);
  }
  if (c.direction != Direction::kToUtf8) {
    EXPECT_EQ(Utf8ToSjis(c.utf8), c.sjis);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ConversionTest, testing::ValuesIn(kConversions),
                         [](const testing::TestParamInfo<ConversionCase>& paramInfo) {
                           return paramInfo.param.name;
                         });

TEST(SjisDecodeTest, CharactersTakeTheirByteCounts) {
  const auto chars = base::DecodeSjis("A\xb1\x82\xa0\x82");
  ASSERT_EQ(chars.size(), 4u);
  EXPECT_EQ(chars[0].byteCount, 1);
  EXPECT_EQ(chars[1].byteCount, 1);  // half-width katakana is one byte
  EXPECT_EQ(chars[2].codepoint, U'あ');
  EXPECT_EQ(chars[2].byteCount, 2);
  EXPECT_EQ(chars[3].codepoint, base::kReplacementCharacter);
  EXPECT_EQ(chars[3].byteCount, 1);
}

// The explicit length of 3 keeps the zero byte in the string. Built from the bare literal, both
// sides would end after "a" and the test would prove nothing.
TEST(SjisDecodeTest, EmbeddedZeroByteIsACharacter) {
  EXPECT_EQ(SjisToUtf8(std::string("a\0b", 3)), std::string("a\0b", 3));
}

}  // namespace

namespace {

// The build-time tables against the C library's own iconv, character by
// character, both ways.
std::optional<std::string> Iconv(const char* to, const char* from, const std::string& in) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string input = in;
  char out[16];
  char* inPtr = input.data();
  char* outPtr = out;
  size_t inLeft = input.size(), outLeft = sizeof out;
  const bool ok = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1) && inLeft == 0 &&
                  iconv(cd, nullptr, nullptr, &outPtr, &outLeft) != static_cast<size_t>(-1);
  iconv_close(cd);
  if (!ok) return std::nullopt;
  return std::string(out, static_cast<size_t>(outPtr - out));
}

TEST(CodePageTable, DecodesEveryCharacterAsIconv) {
  int compared = 0;
  for (int lead = 0; lead < 256; ++lead) {
    const bool isLead = base::IsSjisLeadByte(static_cast<uint8_t>(lead));
    for (int trail = isLead ? 0x40 : -1; trail <= (isLead ? 0xFC : -1); ++trail) {
      if (isLead && (trail == 0x7F || trail == 0xFD)) continue;
      std::string sjis(1, static_cast<char>(lead));
      if (isLead) sjis += static_cast<char>(trail);
      const std::optional<std::string> utf8 = Iconv("UTF-8", "CP932", sjis);
      EXPECT_EQ(SjisToUtf8(sjis), utf8.value_or(kReplacement)) << std::hex << lead << " " << trail;
      if (utf8) ++compared;
    }
  }
  EXPECT_GT(compared, 9000);
}

TEST(CodePageTable, EncodesEveryBasicPlaneCodePointAsIconv) {
  int compared = 0;
  for (char32_t codepoint = 1; codepoint < 0x10000; ++codepoint) {
    if (codepoint >= 0xD800 && codepoint <= 0xDFFF) continue;
    std::string utf8;
    base::AppendUtf8(utf8, codepoint);
    std::optional<std::string> sjis = Iconv("CP932", "UTF-8", utf8);
    if (sjis && (sjis->empty() || sjis->size() > 2)) sjis.reset();
    EXPECT_EQ(base::EncodeSjis(codepoint), sjis) << std::hex << static_cast<uint32_t>(codepoint);
    if (sjis) ++compared;
  }
  EXPECT_GT(compared, 9000);
}

}  // namespace
