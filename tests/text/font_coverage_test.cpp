// Which installed faces the engine's font names draw with, and that they
// cover every character of the code page the scripts can use.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/code_page.h"
#include "render/font_library.h"
#include "render/text_render.h"
#include "text_surfaces.h"

namespace {

using render::Font;
using render::FontPitch;

// The pitch is part of the request, and family is the installed face expected to answer it.
struct FamilyCase {
  const char* name;
  const char* fontName;
  FontPitch pitch;
  const char* family;
};

void PrintTo(const FamilyCase& c, std::ostream* os) { *os << c.name; }

// Pitch decides only for a name that is not known: "Nonexistent Face" gives IPAGothic when fixed
// and IPAPGothic when variable, whereas ＭＳＰゴシック stays IPAPGothic even when fixed pitch is asked
// for.
const FamilyCase kFamilies[] = {
    {"MsPGothic", "ＭＳＰゴシック", FontPitch::fpDefault, "IPAPGothic"},
    {"MsPGothicFixedPitchKeepsTheNamedFace", "ＭＳＰゴシック", FontPitch::fpFixed, "IPAPGothic"},
    {"MsPGothicWithBlank", "ＭＳ Ｐゴシック", FontPitch::fpDefault, "IPAPGothic"},
    {"MsGothic", "ＭＳ ゴシック", FontPitch::fpDefault, "IPAGothic"},
    {"FixedSys", "FixedSys", FontPitch::fpDefault, "IPAGothic"},
    {"FixedSysAnyCase", "FIXEDSYS", FontPitch::fpDefault, "IPAGothic"},
    {"MsMincho", "ＭＳ 明朝", FontPitch::fpDefault, "IPAMincho"},
    {"MsPMincho", "ＭＳ Ｐ明朝", FontPitch::fpDefault, "IPAPMincho"},
    {"Default", "default", FontPitch::fpDefault, "IPAPGothic"},
    {"Empty", "", FontPitch::fpDefault, "IPAPGothic"},
    {"Unknown", "Nonexistent Face", FontPitch::fpVariable, "IPAPGothic"},
    {"UnknownFixedPitch", "Nonexistent Face", FontPitch::fpFixed, "IPAGothic"},
};

class FamilyTest : public testing::TestWithParam<FamilyCase> {};

TEST_P(FamilyTest, ResolvesToFamily) {
  Font font = texttest::MakeFont(GetParam().fontName, 16);
  font.pitch = GetParam().pitch;
  EXPECT_EQ(render::ResolvedFamily(font), GetParam().family);
  font.bold = true;
  EXPECT_EQ(render::ResolvedFamily(font), GetParam().family) << "bold";
}

INSTANTIATE_TEST_SUITE_P(Names, FamilyTest, testing::ValuesIn(kFamilies),
                         [](const testing::TestParamInfo<FamilyCase>& paramInfo) {
                           return paramInfo.param.name;
                         });

// Every two-byte character the code page maps in the JIS rows 1 to 84,
// NEC's row 13 of circled numbers and units among them.
std::vector<std::string> MappedJisCharacters() {
  std::vector<std::string> characters;
  for (int lead = 0x81; lead <= 0xEA; ++lead) {
    if (lead > 0x9F && lead < 0xE0) continue;
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      if (trail == 0x7F) continue;
      const std::string bytes{static_cast<char>(lead), static_cast<char>(trail)};
      if (base::SjisToUtf8(bytes) != "\xEF\xBF\xBD") characters.push_back(bytes);
    }
  }
  return characters;
}

// Built on the first call and then shared by the tests, in ascending byte order.
const std::vector<std::string>& JisCharacters() {
  static const std::vector<std::string> characters = MappedJisCharacters();
  return characters;
}

char32_t CodepointOf(const std::string& sjis) { return base::DecodeSjis(sjis).front().codepoint; }

// Pins the list the coverage tests walk through; if it shrank, they would still pass while
// checking fewer characters.
TEST(JisCharactersTest, AreTheJisSetAndNecRow13) {
  // 6879 characters of JIS X 0208 and the 83 of NEC's row 13.
  EXPECT_EQ(JisCharacters().size(), 6879u + 83u);
}

struct CoverageCase {
  const char* name;
  const char* fontName;
};

void PrintTo(const CoverageCase& c, std::ostream* os) { *os << c.name; }

class CoverageTest : public testing::TestWithParam<CoverageCase> {};

TEST_P(CoverageTest, EveryJisCharacterHasAGlyph) {
  const Font font = texttest::MakeFont(GetParam().fontName, 16);
  std::string missing;
  for (const std::string& sjis : JisCharacters())
    if (!render::HasGlyph(font, CodepointOf(sjis))) missing += base::SjisToUtf8(sjis);
  EXPECT_EQ(missing, "");
}

TEST_P(CoverageTest, SampleOfJisCharactersDrawsInk) {
  const Font font = texttest::MakeFont(GetParam().fontName, 16);
  const std::string fullWidthBlank = "\x81\x40";
  std::string blank;
  for (size_t i = 0; i < JisCharacters().size(); i += 37) {
    const std::string& sjis = JisCharacters()[i];
    if (sjis == fullWidthBlank) continue;
    render::Surface surface = texttest::FilledSurface(24, 24, render::PixelFormat::pf24bit, render::clBlack);
    render::RenderText(surface, 4, 4, sjis, font, texttest::kClearBrush);
    if (texttest::InkBox(surface, render::clBlack).Width() == 0) blank += base::SjisToUtf8(sjis);
  }
  EXPECT_EQ(blank, "");
}

INSTANTIATE_TEST_SUITE_P(Fonts, CoverageTest,
                         testing::Values(CoverageCase{"MsGothic", "ＭＳ ゴシック"},
                                         CoverageCase{"MsPGothic", "ＭＳＰゴシック"},
                                         CoverageCase{"MsMincho", "ＭＳ 明朝"}),
                         [](const testing::TestParamInfo<CoverageCase>& paramInfo) {
                           return paramInfo.param.name;
                         });

}  // namespace
