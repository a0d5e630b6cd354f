// The special command's effects: the shake of the main window, the band, the
// strobe and the flash, each watched at its sleeps on the virtual clock.
#include "engine/screen_effects.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game_fixture.h"

using render::PixelFormat;
using render::RGB;
using render::Surface;
using render::TColor;
using testsupport::EngineSession;
using testsupport::GameFolder;

namespace {

// What the engine showed, where its window stood and how far its picture
// was shifted in it at each sleep.
struct SleepSeen {
  int ms;
  int top, left;
  int shift;
  TColor center;  // of the main picture
  int32_t tickCount;
};

class WatchingPlatform : public host::headless::HeadlessPlatform {
 public:
  using HeadlessPlatform::HeadlessPlatform;
  void Sleep(int ms) override {
    if (engine)
      seen.push_back({ms, engine->MainWindow().Top(), engine->MainWindow().Left(),
                      engine->MainWindow().PictureShift(), engine->windowPicture.Pixel(320, 240),
                      engine->State().run.timing.tickCount});
    HeadlessPlatform::Sleep(ms);
  }
  engine::Engine* engine = nullptr;  // watched once set
  std::vector<SleepSeen> seen;
};

class Effects : public ::testing::Test {
 protected:
  // Runs the script until it waits or ends; then watches the engine.
  void Start(GameFolder& game, int screenWidth = 1920, int screenHeight = 1080) {
    session = std::make_unique<EngineSession>(game, std::string(), screenWidth, screenHeight,
                                              [this](const host::headless::HeadlessOptions& options) {
                                                auto made = std::make_unique<WatchingPlatform>(options);
                                                watcher = made.get();
                                                return made;
                                              });
    ASSERT_EQ(session->Events("until-wait 10000\n"), 0);
    watcher->engine = &session->Engine();
  }
  engine::Engine& Engine() { return session->Engine(); }

  WatchingPlatform* watcher = nullptr;
  std::unique_ptr<EngineSession> session;
};

// Rows of colours that differ from one row to the next, so that a band
// moved by a line shows.
Surface Stripes() {
  Surface s(640, 480, PixelFormat::pf24bit);
  for (int y = 0; y < 480; ++y) {
    s.FillRect({0, y, 640, y + 1}, render::SolidBrush(RGB(255 - y % 128, 8 * (y % 32), 128 + y % 64)));
  }
  return s;
}

// A colour as the 16-bit frame keeps it.
TColor Kept(TColor c) { return render::ColorFrom565(render::ColorTo565(c)); }
TColor Halved(TColor c) {
  return Kept(RGB(render::RedOf(c) / 2, render::GreenOf(c) / 2, render::BlueOf(c) / 2));
}

GameFolder StripedGame(const std::string& script) {
  GameFolder game;
  game.Script("main", "*gra A001,0\n" + script);
  game.Picture("GRA/A/A001.PRS", Stripes());
  return game;
}

}  // namespace

struct BandCase {
  const char* name;
  const char* argument;
  engine::Band band;
};

class BandArgument : public ::testing::TestWithParam<BandCase> {};

TEST_P(BandArgument, GivesTheLinesThatStayBright) {
  EXPECT_EQ(engine::ParseBand(GetParam().argument, 480), GetParam().band);
}

INSTANTIATE_TEST_SUITE_P(Special, BandArgument,
                         ::testing::ValuesIn(std::vector<BandCase>{
                             {"Blank", "2 100,200", {100, 200}},
                             {"CommaAsSeparator", "2,100,200", {100, 200}},
                             {"DigitAsSeparator", "2100,200", {0, 200}},  // the "1" separates: A reads "00"
                             {"WholeFrame", "2 0,480", {0, 480}},
                             {"Empty", "2 0,0", {0, 0}},
                             {"BlanksAndSigns", "2  +120,  260 and more", {120, 260}},
                             {"NoDigitsGiveZero", "2 x,300", {0, 300}},
                             // Beyond the syntax: cut to the frame and put in order.
                             {"Reversed", "2 300,100", {100, 300}},
                             {"BeyondTheFrame", "2 -50,900", {0, 480}},
                             {"BelowTheFrame", "2 500,600", {480, 480}},
                             {"NoComma", "2 100", {0, 480}},
                             {"OnlyTheSeparatorComma", "2,100", {0, 480}},
                             {"NothingAfterTheDigit", "2", {0, 480}},
                         }),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST(Band, HalvesEveryChannelOutsideTheBandOnly) {
  Surface s(3, 6, PixelFormat::pf24bit);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 3; ++x) s.SetPixel(x, y, RGB(255, 1 + x, 100 + 10 * y));
  engine::DarkenOutsideBand(s, {2, 4});
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 3; ++x) {
      const TColor before = RGB(255, 1 + x, 100 + 10 * y);
      const bool inBand = y == 2 || y == 3;
      EXPECT_EQ(s.Pixel(x, y), inBand ? before : RGB(127, (1 + x) / 2, (100 + 10 * y) / 2)) << x << "," << y;
    }
}

TEST_F(Effects, TheBandDarkensTheFrameOutsideItsLines) {
  GameFolder game = StripedGame("*special 2 100,200");
  Start(game);
  const Surface stripes = Stripes();
  for (int y = 0; y < 480; ++y) {
    const TColor picture = Kept(stripes.Pixel(0, y));
    const TColor want = y >= 100 && y < 200 ? picture : Halved(picture);
    ASSERT_EQ(Engine().windowPicture.Pixel(0, y), want) << "row " << y;
    ASSERT_EQ(Engine().windowPicture.Pixel(639, y), want) << "row " << y;
    ASSERT_EQ(Engine().State().presentation.pictures.bmpScreen->Pixel(320, y), want) << "row " << y;
  }
  EXPECT_EQ(Engine().State().presentation.pictures.bmpScreen->GetPixelFormat(), PixelFormat::pf16bit);
  EXPECT_EQ(Engine().State().presentation.pictures.bmpBackground->Pixel(0, 0), stripes.Pixel(0, 0))
      << "the background stays";
  // The frame stays so until it is composed again from the background.
  Engine().RefreshScreen();
  EXPECT_EQ(Engine().windowPicture.Pixel(0, 0), Kept(stripes.Pixel(0, 0)));
}

TEST_F(Effects, TheSameBandTwiceLeavesAQuarterOutside) {
  GameFolder game = StripedGame("*special 2 0,240\n*special 2 0,240");
  Start(game);
  const TColor picture = Kept(Stripes().Pixel(0, 300));
  EXPECT_EQ(Engine().windowPicture.Pixel(5, 300), Halved(Halved(picture)));
  EXPECT_EQ(Engine().windowPicture.Pixel(5, 10), Kept(Stripes().Pixel(0, 10)));
}

TEST_F(Effects, ABandOutsideTheFrameOrWithoutACommaStaysInsideIt) {
  struct Case {
    const char* argument;
    int darkRow, brightRow;  // -1: none to look at
  };
  for (const Case& c : {Case{"2 0,480", -1, 0},
                        {"2 0,0", 479, -1},
                        {"2 -100,99999", -1, 479},
                        {"2 300,100", 99, 100},
                        {"2 100", -1, 0},
                        {"2 480,9999", 479, -1}}) {
    SCOPED_TRACE(c.argument);
    GameFolder game = StripedGame("");
    Start(game);
    const int64_t before = session->Platform().Now();
    Engine().RunSpecial(c.argument);
    EXPECT_EQ(session->Platform().Now(), before) << "the band takes no sleep";
    const Surface stripes = Stripes();
    if (c.darkRow >= 0) {
      EXPECT_EQ(Engine().windowPicture.Pixel(7, c.darkRow), Halved(Kept(stripes.Pixel(0, c.darkRow))));
    }
    if (c.brightRow >= 0) {
      EXPECT_EQ(Engine().windowPicture.Pixel(7, c.brightRow), Kept(stripes.Pixel(0, c.brightRow)));
    }
  }
}

// The picture jumps inside the window, which stays where it is; the
// picture itself is what it was at every step.
TEST_F(Effects, TheShakeJumpsThePictureTenTimesAndEndsWhereItStarted) {
  GameFolder game = StripedGame("");
  for (auto [width, height] : {std::pair{1920, 1080}, {640, 480}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    Start(game, width, height);
    host::Window& window = Engine().MainWindow();
    const int top = window.Top(), left = window.Left();
    const Surface shown = Engine().windowPicture;
    const int32_t ticks = Engine().State().run.timing.tickCount;
    const int64_t before = session->Platform().Now();
    Engine().RunSpecial("1");
    ASSERT_EQ(watcher->seen.size(), 10u);
    for (size_t i = 0; i < 10; ++i) {
      EXPECT_EQ(watcher->seen[i].ms, 50);
      EXPECT_EQ(watcher->seen[i].shift, i % 2 == 0 ? -20 : 20) << "step " << i << ": up first";
      EXPECT_EQ(watcher->seen[i].top, top) << "step " << i << ": the window stays";
      EXPECT_EQ(watcher->seen[i].left, left) << "step " << i;
      EXPECT_EQ(watcher->seen[i].center, shown.Pixel(320, 240)) << "step " << i;
      EXPECT_EQ(watcher->seen[i].tickCount, ticks) << "no tick runs inside the effect";
    }
    EXPECT_EQ(window.PictureShift(), 0);
    EXPECT_EQ(window.Top(), top);
    EXPECT_EQ(window.Left(), left);
    EXPECT_EQ(Engine().windowPicture.SaveToStream(), shown.SaveToStream());
    EXPECT_EQ(session->Platform().Now() - before, 500);
  }
}

TEST_F(Effects, StrobeAndFlashShowWhiteAndThenExactlyWhatWasThere) {
  struct Case {
    const char* argument;
    int flashes, whiteMs, darkMs;
  };
  for (const Case& c : {Case{"3", 7, 20, 20}, {"4", 1, 50, 0}}) {
    SCOPED_TRACE(c.argument);
    // The message window open with a line of text, waiting for a click.
    GameFolder game = StripedGame("こんにちは▼");
    Start(game);
    ASSERT_EQ(Engine().State().run.timing.clickWait, engine::ClickWait::PageWait);
    const Surface shown = Engine().windowPicture;
    const Surface frame = *Engine().State().presentation.pictures.bmpScreen;
    const int64_t before = session->Platform().Now();
    Engine().RunSpecial(c.argument);
    const size_t sleeps = static_cast<size_t>(c.flashes) * (c.darkMs ? 2 : 1);
    ASSERT_EQ(watcher->seen.size(), sleeps);
    for (size_t i = 0; i < sleeps; ++i) {
      const bool white = c.darkMs == 0 || i % 2 == 0;
      EXPECT_EQ(watcher->seen[i].ms, white ? c.whiteMs : c.darkMs) << "sleep " << i;
      EXPECT_EQ(watcher->seen[i].center, white ? render::clWhite : shown.Pixel(320, 240)) << "sleep " << i;
    }
    EXPECT_EQ(session->Platform().Now() - before, c.flashes * (c.whiteMs + c.darkMs));
    EXPECT_EQ(Engine().windowPicture.SaveToStream(), shown.SaveToStream()) << "the screen is what it was";
    EXPECT_EQ(Engine().State().presentation.pictures.bmpScreen->SaveToStream(), frame.SaveToStream());
    EXPECT_EQ(Engine().State().run.timing.clickWait, engine::ClickWait::PageWait);
  }
}

TEST_F(Effects, OtherFirstBytesDoNothing) {
  GameFolder game = StripedGame("");
  Start(game);
  const Surface shown = Engine().windowPicture;
  const int top = Engine().MainWindow().Top();
  for (const char* argument : {"", "5", "0", "x1", " 1", "9 1"}) {
    SCOPED_TRACE(std::string("\"") + argument + "\"");
    Engine().RunSpecial(argument);
    EXPECT_TRUE(watcher->seen.empty());
    EXPECT_EQ(Engine().MainWindow().Top(), top);
    EXPECT_EQ(Engine().windowPicture.SaveToStream(), shown.SaveToStream());
  }
}

TEST_F(Effects, TheScriptGoesOnWithTheNextLineInTheSamePass) {
  GameFolder game = StripedGame("*special 1\n*special 3\n*special 4\n*calc V001=1\n*special 7\n*calc V002=1");
  session = std::make_unique<EngineSession>(game);
  ASSERT_EQ(session->Events("run 20\n"), 0);
  EXPECT_EQ(Engine().State().saved.banks.vVars[1], 1);
  EXPECT_EQ(Engine().State().saved.banks.vVars[2], 1);
  EXPECT_EQ(Engine().State().run.script.scriptActive, 0);
  // One idle pass of 20 ms, the cut's one frame, then the shake, the strobe
  // and the flash in the same pass.
  EXPECT_EQ(session->Platform().Now(), 20 + 16 + 500 + 280 + 50);
}
