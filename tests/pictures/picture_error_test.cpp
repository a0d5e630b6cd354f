// PRS files that do not decode to a bitmap: the invalid-bitmap error leaves
// the picture load, reaches the top-level handler, and the engine runs on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arrange.h"
#include "base/error.h"
#include "formats/prs_encoder.h"
#include "picture_support.h"
#include "render/bmp_codec.h"
#include "state_json.h"

using namespace picturetest;
using testsupport::EngineSession;
using testsupport::GameFolder;

namespace {

// The view carries its own length, so zero bytes inside the text are copied like others.
std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// One kind of broken PRS file; the name becomes part of the test's name.
struct BadFile {
  const char* name;
  std::vector<uint8_t> file;
};

// GoogleTest finds this by overload and prints the short name in place of the file's bytes.
void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }

std::vector<BadFile> BadFiles() {
  std::vector<uint8_t> bitmap = render::WriteBmp(Solid(kRed));
  bitmap.resize(200);
  return {
      {"NotABitmap", formats::Encode(Bytes("this is no bitmap at all"))},
      {"TruncatedBitmap", formats::Encode(bitmap)},
      {"SizeZero", Bytes(std::string("PR\0\0\0\0\0\0", 8))},
      {"EmptyFile", {}},
  };
}

class BadPictures : public ::testing::TestWithParam<BadFile> {};

// Expects LoadPicture to raise the invalid-bitmap error.
void ExpectInvalidBitmap(engine::Engine& e, std::string_view name) {
  try {
    e.LoadPicture(name);
    ADD_FAILURE() << "no error for " << name;
  } catch (const base::PlatformError& error) {
    EXPECT_STREQ(error.what(), base::kInvalidBitmapText);
  }
}

}  // namespace

TEST_P(BadPictures, BackgroundLeavesEverythingButTheSeenMark) {
  GameFolder game;
  game.Script("main", "; nothing");
  game.File("GRA/A/A001.PRS", GetParam().file);
  EngineSession session(game);
  engine::Engine& e = session.Engine();
  MarkScreen(e);
  testsupport::Arrange(e).OverlayVisible(true).OverlayPending(true);
  const int64_t before = session.Platform().Now();
  ExpectInvalidBitmap(e, "A001,0");
  EXPECT_EQ(e.State().run.records.seenA[1], 1);
  EXPECT_EQ(e.State().presentation.pictures.bmpBackground->Pixel(10, 10), kMarker);
  EXPECT_EQ(e.windowPicture.Pixel(10, 10), kMarker);
  EXPECT_EQ(e.State().presentation.pictures.overlayVisible, 1);
  EXPECT_EQ(e.State().presentation.pictures.overlayPending, 1);
  EXPECT_EQ(session.Platform().Now(), before) << "no transition";
  EXPECT_TRUE(e.State().presentation.pictures.decodeStream.empty());
}

TEST_P(BadPictures, OverlayHasAlreadyEmptiedTheHolder) {
  GameFolder game;
  game.Script("main", "; nothing");
  game.Picture("GRA/B/B001.PRS", Overlay(100, 100));
  game.File("GRA/B/B002.PRS", GetParam().file);
  EngineSession session(game);
  engine::Engine& e = session.Engine();
  e.LoadPicture("B001,0");
  ASSERT_EQ(e.overlayImages.Count(), 1);
  testsupport::Arrange(e).OverlayVisible(false);
  ExpectInvalidBitmap(e, "B002,0");
  EXPECT_EQ(e.State().run.records.seenB[2], 1);
  EXPECT_EQ(e.overlayImages.Count(), 0);
  EXPECT_EQ(e.State().presentation.pictures.overlayVisible, 0);
}

INSTANTIATE_TEST_SUITE_P(Files, BadPictures, ::testing::ValuesIn(BadFiles()),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST(BadPicture, TheErrorIsShownAndTheScriptGoesOn) {
  GameFolder game;
  game.Script("main", "*gra A001,0\n*flag_on 5\n*gra A003,0");
  game.File("GRA/A/A001.PRS", formats::Encode(Bytes("no bitmap")));
  game.Picture("GRA/A/A003.PRS", Solid(kBlue));
  EngineSession session(game);
  ASSERT_EQ(session.Events("until-wait 5000\n"), 0);
  engine::Engine& e = session.Engine();
  EXPECT_EQ(session.Platform().ShownErrors(), std::vector<std::string>{base::kInvalidBitmapText});
  EXPECT_EQ(testsupport::ParseStateJson(session.StateJson())["errors"],
            testsupport::Json::array({base::kInvalidBitmapText}));
  EXPECT_EQ(e.TestFlag(5), 1);
  EXPECT_EQ(e.windowPicture.Pixel(20, 20), kBlue);
  EXPECT_EQ(e.State().run.script.scriptActive, 0);
}

// The engine shows the reader's one text; the line on standard error also
// names the file and says what is wrong with it.
TEST(BadPicture, TheLineOnStandardErrorNamesTheFileAndTheFault) {
  std::vector<uint8_t> cut = render::WriteBmp(Solid(kRed));
  cut.resize(200);
  std::vector<uint8_t> wide = render::WriteBmp(Solid(kRed, 4, 4));
  wide[18] = 0x01, wide[19] = 0x50;  // 20481 pixels wide
  const struct {
    const char* name;
    std::vector<uint8_t> bitmap;
    const char* fault;
  } cases[] = {
      {"NotABitmap", Bytes("this is no bitmap at all"), "the data does not start with \"BM\""},
      {"CutShort", cut, "the bitmap ends inside its pixel rows"},
      {"TooWide", wide, "a size of 20481x4 outside 1 to 16384"},
  };
  for (const auto& c : cases) {
    GameFolder game;
    game.Script("main", "; a picture\n*gra b007,0").File("GRA/B/b007.PRS", formats::Encode(c.bitmap));
    testing::internal::CaptureStderr();
    std::vector<std::string> shown;
    {
      EngineSession session(game);
      EXPECT_EQ(session.Events("until-wait 5000\n"), 0);
      shown = session.Platform().ShownErrors();
    }
    const std::string line = testing::internal::GetCapturedStderr();
    EXPECT_EQ(shown, std::vector<std::string>{base::kInvalidBitmapText}) << c.name;
    EXPECT_EQ(line.rfind(std::string("quenlow: ") + base::kInvalidBitmapText + " (GRA/B/b007.PRS: ", 0), 0u)
        << c.name << ": " << line;
    EXPECT_NE(line.find(c.fault), std::string::npos) << c.name << ": " << line;
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << c.name << ": " << line;
  }
}
