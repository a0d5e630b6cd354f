// Picture names: which file a name opens, its transition number, the seen
// marks it sets and the colours of "S" names.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "picture_support.h"
#include "render/bmp_codec.h"

using namespace picturetest;
using render::RGB;
using render::TColor;
using testsupport::EngineSession;
using testsupport::GameFolder;

namespace {

// A picture put into the game folder, filled with one colour. Where a case has two files, their
// colours tell which one was opened.
struct File {
  const char* path;
  TColor color;
};

// One call of LoadPicture and all that it should leave behind. An empty list of marks means that
// none may be set, not that they go unchecked.
struct NameCase {
  const char* name;
  const char* text;  // what LoadPicture is given
  std::vector<File> files;
  std::optional<TColor> background;  // bmpBackground afterwards; nullopt: unchanged
  int frames;                        // frames presented: 1 cut, 8 kind 1, 60 kind 3, 25 kind 4, 13 kind 13
  std::vector<int> seenA, seenB;
};

// Failures show the text given to LoadPicture, which says more than the case's name.
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.text; }

// Names are cut to eight characters before the comma is looked for. "A12345678,3" becomes
// "A1234567" and loses its transition, so the default kind 1 runs for 8 frames; in "A123456,3" the
// comma is the eighth character and kind 3 gives 60. The number is read from the cut name too:
// "A00000125" marks 12. Numbers above 255 have no mark. For "S" names the three digits are blue,
// green and red, times 16. "S1,0" reads "1", "." and "B" from "S1.BMP": blue 16, green 0, red 11 *
// 16 = 176.
const NameCase kNameCases[] = {
    {"NumberAboveTheMarks", "A531,13", {{"GRA/A/A531.PRS", kRed}}, kRed, 13, {}, {}},
    {"LowerCaseLetterAndDefaultTransition", "a12", {{"GRA/A/A12.PRS", kGreen}}, kGreen, 8, {12}, {}},
    {"CutAtEightCharacters",
     "A12345678,3",
     {{"GRA/A/A1234567.PRS", kBlue}, {"GRA/A/A12345678.PRS", kRed}},
     kBlue,
     8,
     {},
     {}},
    {"CommaJustPastTheCutIsNotSeen", "A1234567,3", {{"GRA/A/A1234567.PRS", kBlue}}, kBlue, 8, {}, {}},
    {"CommaAtTheLastPlace", "A123456,3", {{"GRA/A/A123456.PRS", kBlue}}, kBlue, 60, {}, {}},
    {"NumberFromTheCutName", "A00000125,0", {{"GRA/A/A0000012.PRS", kRed}}, kRed, 8, {12}, {}},
    {"TagEndsTheName", "A5]text", {{"GRA/A/A5.PRS", kRed}}, kRed, 8, {5}, {}},
    {"TagWithTransition", "A5,4]text", {{"GRA/A/A5.PRS", kRed}}, kRed, 25, {5}, {}},
    {"WordNameIsNumberZero", "Atitle,0", {{"GRA/A/Atitle.PRS", kGreen}}, kGreen, 1, {0}, {}},
    {"BlankBeforeTheNumber", "A 7,0", {{"GRA/A/A 7.PRS", kGreen}}, kGreen, 1, {7}, {}},
    {"NegativeNumberMarksNothing", "A-3,0", {{"GRA/A/A-3.PRS", kGreen}}, kGreen, 1, {}, {}},
    {"BlankBeforeTheTransition", "A7, 4", {{"GRA/A/A7.PRS", kGreen}}, kGreen, 25, {7}, {}},
    {"TransitionOutOfRangeShowsNothing", "A7,99", {{"GRA/A/A7.PRS", kGreen}}, kGreen, 0, {7}, {}},
    {"NegativeTransitionShowsNothing", "A7,-2", {{"GRA/A/A7.PRS", kGreen}}, kGreen, 0, {7}, {}},
    {"MissingFileStillMarksSeen", "A77,0", {}, std::nullopt, 0, {77}, {}},
    {"LeadingBlankIsNoLetter", " A5", {{"GRA/A/A5.PRS", kRed}}, std::nullopt, 0, {}, {}},
    {"OtherLetter", "C5", {{"GRA/C/C5.PRS", kRed}}, std::nullopt, 0, {}, {}},
    {"EmptyName", "", {}, std::nullopt, 0, {}, {}},
    {"OverlayMark", "b7,0", {{"GRA/B/b7.PRS", kRed}}, std::nullopt, 1, {}, {7}},
    {"OverlayNumberAboveTheMarks", "B300,0", {{"GRA/B/B300.PRS", kRed}}, std::nullopt, 1, {}, {}},
    {"MissingOverlayStillMarksSeen", "B9", {}, std::nullopt, 0, {}, {9}},
    {"PlainColour", "SF80,0", {}, RGB(0, 128, 240), 1, {}, {}},
    {"PlainBlack", "S000", {}, RGB(0, 0, 0), 8, {}, {}},
    {"PlainLight", "SFFF", {}, RGB(240, 240, 240), 8, {}, {}},
    {"PlainLowerCaseDigits", "sa1c,0", {}, RGB(192, 16, 160), 1, {}, {}},
    {"PlainNonDigitsCountAsZero", "SXYZ,0", {}, RGB(0, 0, 0), 1, {}, {}},
    // Short names read the ".BMP" that the engine appends to its copy.
    {"PlainWithoutDigits", "S,0", {}, RGB(0, 176, 0), 1, {}, {}},
    {"PlainWithOneDigit", "S1,0", {}, RGB(176, 0, 16), 1, {}, {}},
    {"PlainWithTwoDigits", "s12]", {}, RGB(0, 32, 16), 8, {}, {}},
};

// Turns the 256 flags into the ascending list of the numbers that are set, so that one comparison
// finds both missing and extra marks and a failure names them.
std::vector<int> Marked(const std::array<uint8_t, 256>& marks) {
  std::vector<int> indices;
  for (size_t i = 0; i < marks.size(); ++i)
    if (marks[i]) indices.push_back(static_cast<int>(i));
  return indices;
}

class PictureNames : public ::testing::TestWithParam<NameCase> {};

}  // namespace

TEST_P(PictureNames, OpenTheFileAndTransitionTheNameGives) {
  const NameCase& c = GetParam();
  GameFolder game;
  game.Script("main", "; nothing");
  for (const File& f : c.files) game.Picture(f.path, Solid(f.color));
  EngineSession session(game);
  engine::Engine& e = session.Engine();
  MarkScreen(e);
  EXPECT_EQ(FramesOfLoad(session, c.text), c.frames);
  EXPECT_EQ(e.State().presentation.pictures.bmpBackground->Pixel(20, 20), c.background.value_or(kMarker));
  EXPECT_EQ(Marked(e.State().run.records.seenA), c.seenA);
  EXPECT_EQ(Marked(e.State().run.records.seenB), c.seenB);
  const render::TColor shown =
      c.frames > 0 ? e.State().presentation.pictures.bmpScreen->Pixel(20, 20) : kMarker;
  EXPECT_EQ(e.windowPicture.Pixel(20, 20), shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, PictureNames, ::testing::ValuesIn(kNameCases),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST(PictureLoad, BackgroundTakesTheSizeAndFormatOfItsBitmap) {
  GameFolder game;
  game.Script("main", "; nothing");
  game.Picture("GRA/A/A001.PRS", Solid(kRed, 640, 480, render::PixelFormat::pf8bit));
  game.Picture("GRA/A/A002.PRS", Solid(kBlue, 320, 200));
  EngineSession session(game);
  engine::Engine& e = session.Engine();
  e.LoadPicture("A001,0");
  EXPECT_EQ(e.State().presentation.pictures.bmpBackground->GetPixelFormat(), render::PixelFormat::pf8bit);
  EXPECT_EQ(e.windowPicture.Pixel(600, 400), kRed);
  // A smaller picture covers only the top-left part of the frame; the rest
  // keeps what the frame held before.
  e.LoadPicture("A002,0");
  EXPECT_EQ(e.State().presentation.pictures.bmpBackground->Width(), 320);
  EXPECT_EQ(e.State().presentation.pictures.bmpBackground->Height(), 200);
  EXPECT_EQ(e.windowPicture.Pixel(100, 100), kBlue);
  EXPECT_EQ(e.windowPicture.Pixel(400, 100), kRed);
  EXPECT_EQ(e.windowPicture.Pixel(100, 300), kRed);
}

TEST(PictureLoad, PlainColourIsAFreshScreenSizedSurface) {
  GameFolder game;
  game.Script("main", "; nothing");
  game.Picture("GRA/A/A002.PRS", Solid(kBlue, 320, 200));
  EngineSession session(game);
  engine::Engine& e = session.Engine();
  e.LoadPicture("A002,0");
  e.LoadPicture("S00F,0");
  EXPECT_EQ(e.State().presentation.pictures.bmpBackground->Width(), 640);
  EXPECT_EQ(e.State().presentation.pictures.bmpBackground->Height(), 480);
  EXPECT_EQ(e.State().presentation.pictures.bmpBackground->GetPixelFormat(), render::PixelFormat::pfDevice);
  EXPECT_EQ(e.State().presentation.pictures.bmpBackground->Pixel(639, 479), RGB(240, 0, 0));
  // The frame is 16 bits deep: 240 shows as the nearest 5-bit value widened.
  EXPECT_EQ(e.windowPicture.Pixel(639, 479), render::ColorFrom565(render::ColorTo565(RGB(240, 0, 0))));
}

TEST(PictureLoad, FolderAndFileNamesMatchWithoutRegardToCase) {
  GameFolder game;
  game.Script("main", "; nothing");
  game.Picture("gra/a/a031.prs", Solid(kGreen));
  game.Picture("gra/b/B012.prs", Overlay(120, 60));
  EngineSession session(game);
  engine::Engine& e = session.Engine();
  e.LoadPicture("a031,0");
  EXPECT_EQ(e.State().presentation.pictures.bmpBackground->Pixel(0, 0), kGreen);
  e.LoadPicture("b012,0");
  EXPECT_EQ(e.State().presentation.pictures.overlayVisible, 1);
  EXPECT_EQ(e.windowPicture.Pixel(60, 30), kWhite);
}

namespace {

// A PRS file of literal items only: a flag byte of 0 before each eight bytes.
std::vector<uint8_t> LiteralPrs(const std::vector<uint8_t>& data) {
  const auto size = static_cast<uint32_t>(data.size());
  // The header is "PR", the unpacked size in three bytes with the lowest first, and three zero
  // bytes. Three bytes hold sizes up to 16,777,215, enough for the bitmap of about 1.44 million
  // bytes used below.
  std::vector<uint8_t> file = {'P', 'R', uint8_t(size), uint8_t(size >> 8), uint8_t(size >> 16), 0, 0, 0};
  for (size_t i = 0; i < data.size(); i += 8) {
    file.push_back(0);
    // The last group is filled up with zeros, which lie past the size in the header. Ten bytes of
    // data make two groups of nine, 26 bytes with the header.
    for (size_t j = i; j < i + 8; ++j) file.push_back(j < data.size() ? data[j] : 0);
  }
  return file;
}

}  // namespace

TEST(PictureLoad, FilesLargerThanTheFirstReadLoadWhole) {
  render::Surface noise(800, 600, render::PixelFormat::pf24bit);
  uint32_t state = 1;
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x) {
      state = state * 1103515245u + 12345u;
      noise.SetPixel(x, y, state >> 8 & 0xFFFFFF);
    }
  std::vector<uint8_t> file = LiteralPrs(render::WriteBmp(noise));
  ASSERT_GT(file.size(), size_t{1} << 20);
  std::vector<uint8_t> withTail = file;
  withTail.resize(file.size() + (3 << 20), 0xEE);  // bytes past the stream are never needed
  GameFolder game;
  game.Script("main", "; nothing");
  game.File("GRA/A/A001.PRS", file);
  game.File("GRA/A/A002.PRS", withTail);
  EngineSession session(game);
  engine::Engine& e = session.Engine();
  for (const char* name : {"A001,0", "A002,0"}) {
    e.LoadPicture(name);
    ASSERT_EQ(e.State().presentation.pictures.bmpBackground->Width(), 800) << name;
    for (auto [x, y] : {std::pair{0, 0}, {799, 599}, {400, 300}, {13, 577}})
      EXPECT_EQ(e.State().presentation.pictures.bmpBackground->Pixel(x, y), noise.Pixel(x, y))
          << name << " " << x << "," << y;
    EXPECT_TRUE(e.State().presentation.pictures.decodeStream.empty());
  }
}
