// Scripts that show pictures through gra and grb, in this process and through
// the quenlow program itself, checked on the shots the harness writes.
#include <gtest/gtest.h>

#include <string>

#include "base/error.h"
#include "formats/prs_encoder.h"
#include "picture_support.h"
#include "render/bmp_codec.h"
#include "state_json.h"
#include "test_support.h"

using namespace picturetest;
using render::RGB;
using render::Surface;
using render::TColor;
using testsupport::EngineSession;
using testsupport::GameFolder;
using testsupport::Json;

namespace {

// Gives the second background a corner colour that the first does not have.
constexpr TColor kYellow = RGB(255, 255, 0);

// Four quadrants, so that a picture shown shifted or cut would be seen.
Surface Quadrants(TColor topLeft, TColor topRight, TColor bottomLeft, TColor bottomRight) {
  Surface s = Solid(topLeft, 640, 480);
  const std::pair<render::Rect, TColor> parts[] = {
      {{320, 0, 640, 240}, topRight}, {{0, 240, 320, 480}, bottomLeft}, {{320, 240, 640, 480}, bottomRight}};
  for (const auto& [rect, color] : parts) {
    s.FillRect(rect, render::SolidBrush(color));
  }
  return s;
}

// A game of two backgrounds and one overlay, and the main script given.
GameFolder PictureGame(const std::string& script) {
  GameFolder game;
  game.Script("main", script);
  game.Picture("GRA/A/A001.PRS", Quadrants(kRed, kGreen, kBlue, kWhite));
  game.Picture("GRA/A/A003.PRS", Quadrants(kYellow, kBlue, kGreen, kRed));
  game.Picture("GRA/B/B002.PRS", Overlay(120, 60, render::RGB(0, 0, 0)));
  return game;
}

struct Sample {
  int x, y;
  TColor color;
};

void ExpectShot(const std::string& path, std::initializer_list<Sample> samples) {
  const Surface shot = render::ReadBmp(testsupport::ReadFileBytes(path));
  ASSERT_EQ(shot.Width(), 640);
  ASSERT_EQ(shot.Height(), 480);
  for (const Sample& s : samples)
    EXPECT_EQ(shot.Pixel(s.x, s.y), s.color) << path << " at " << s.x << "," << s.y;
}

// The last picture, A003 with the overlay that grb held for it.
const std::initializer_list<Sample> kFinalPicture = {
    {60, 30, kWhite},    // the overlay's box
    {5, 5, kYellow},     // the overlay's transparent corner shows the background
    {300, 30, kYellow},  // right of the overlay
    {400, 100, kBlue},  {100, 400, kGreen}, {600, 470, kRed},
};

}  // namespace

TEST(PictureScenario, GraAndGrbThroughTheirTransitions) {
  GameFolder game = PictureGame("*gra A001,6\n*grb B002\n*gra A003,12");
  EngineSession session(game);
  ASSERT_EQ(session.Events("until-wait 5000\nshot image.bmp\nshot screen.bmp screen\n"), 0);
  ExpectShot(game.Path() + "/image.bmp", kFinalPicture);
  ExpectShot(game.Path() + "/screen.bmp", kFinalPicture);
  engine::Engine& e = session.Engine();
  EXPECT_EQ(e.State().presentation.pictures.overlayVisible, 1);
  EXPECT_EQ(e.State().presentation.pictures.overlayPending, 0);
  // One idle pass, then the dissolve's 17 frames and the wipe's 97.
  EXPECT_EQ(session.Platform().Now(), 20 + 16 * (17 + 97));
}

TEST(PictureScenario, OverlayByGraOverTheRandomReveal) {
  GameFolder game = PictureGame("*gra A001,14\n*gra B002,5\n*gra SF00,9\n*gra B002,0");
  EngineSession session(game);
  ASSERT_EQ(session.Events("until-wait 5000\nshot image.bmp\nshot background.bmp background\n"), 0);
  const TColor blue = render::ColorFrom565(render::ColorTo565(RGB(0, 0, 240)));
  ExpectShot(game.Path() + "/image.bmp",
             {{60, 30, kWhite}, {5, 5, blue}, {320, 240, blue}, {639, 479, blue}});
  ExpectShot(game.Path() + "/background.bmp", {{60, 30, RGB(0, 0, 240)}, {639, 479, RGB(0, 0, 240)}});
  EXPECT_EQ(session.Platform().Now(), 20 + 16 * (40 + 39 + 40 + 1));
}

TEST(PictureScenario, GraTagInAMessageLine) {
  GameFolder game = PictureGame("*gra A001,0\n[gra A003,12]ここで▼\n*flag_on 3");
  EngineSession session(game);
  ASSERT_EQ(session.Events("until-wait 5000\nshot image.bmp\n"), 0);
  engine::Engine& e = session.Engine();
  EXPECT_EQ(e.State().run.timing.clickWait, engine::ClickWait::PageWait)
      << "the text after the tag ran to its page wait";
  EXPECT_EQ(e.State().run.records.seenA[3], 1);
  EXPECT_EQ(e.TestFlag(3), 0);
  // The new picture around the message window at (32, 376)-(608, 472).
  ExpectShot(
      game.Path() + "/image.bmp",
      {{100, 100, kYellow}, {600, 100, kBlue}, {10, 400, kGreen}, {620, 470, kRed}, {300, 370, kGreen}});
}

namespace {

// The status stays -1 until a command has run, so an unused result cannot pass for success.
struct ProgramRun {
  int status = -1;
  std::string output;
};

// Runs the program headless on the game; "DIR" in the events stands for the
// game folder.
ProgramRun RunQuenlow(const GameFolder& game, std::string events) {
  for (size_t at; (at = events.find("DIR")) != std::string::npos;) events.replace(at, 3, game.Path());
  testsupport::WriteFileText(game.Path() + "/events.txt", events);
  const std::string config = testsupport::MakeTempDir("config");
  ProgramRun run;
  run.status =
      testsupport::RunCommand(testsupport::Quote(testsupport::QuenlowProgram()) + " --headless --game " +
                                  testsupport::Quote(game.Path()) + " --config-dir '" + config +
                                  "' --events " + testsupport::Quote(game.Path() + "/events.txt") + " 2>&1",
                              &run.output);
  return run;
}

}  // namespace

TEST(PictureProgram, ShowsThePicturesInItsShots) {
  GameFolder game = PictureGame("*gra A001,6\n*grb B002\n*gra A003,12");
  const ProgramRun run = RunQuenlow(game, "until-wait\nshot DIR/image.bmp\nstate DIR/state.json\n");
  ASSERT_EQ(run.status, 0) << run.output;
  ExpectShot(game.Path() + "/image.bmp", kFinalPicture);
  Json state = testsupport::ReadStateJson(game.Path() + "/state.json");
  // The marks are listed by number: 1 and 3 for the two backgrounds, and 2 for the overlay that
  // grb loaded.
  EXPECT_EQ(state["seenA"], Json::array({1, 3})) << state;
  EXPECT_EQ(state["seenB"], Json::array({2}));
  EXPECT_EQ(state["overlayVisible"], 1);
  EXPECT_EQ(state["errors"], Json::array());
}

TEST(PictureProgram, ReportsAnInvalidPictureAndRunsOn) {
  GameFolder game = PictureGame("*gra A001,0\n*gra A009,0\n*flag_on 7\n*gra A003,0");
  game.File("GRA/A/A009.PRS", formats::Encode(std::vector<uint8_t>(5000, 'x')));
  const ProgramRun run = RunQuenlow(game, "until-wait\nshot DIR/image.bmp\nstate DIR/state.json\n");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find(base::kInvalidBitmapText), std::string::npos) << run.output;
  Json state = testsupport::ReadStateJson(game.Path() + "/state.json");
  EXPECT_EQ(state["errors"], Json::array({base::kInvalidBitmapText})) << state;
  EXPECT_EQ(state["flags"], Json::array({7}));
  EXPECT_EQ(state["seenA"], Json::array({1, 3, 9}));
  ExpectShot(game.Path() + "/image.bmp", {{100, 100, kYellow}, {600, 470, kRed}});
}
