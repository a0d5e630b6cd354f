// Start-up: the settings, the window's geometry, the surfaces and the banks.
#include <gtest/gtest.h>

#include <type_traits>
#include <utility>

#include "formats/settings_store.h"
#include "game_fixture.h"
#include "test_support.h"

using testsupport::EngineSession;
using testsupport::GameFolder;

namespace {

std::string ConfigWith(std::initializer_list<std::pair<const char*, int>> values) {
  std::string dir = testsupport::MakeTempDir("config");
  formats::RegIniFile store(dir, "Software\\Quenlow");
  for (auto [ident, value] : values) store.WriteInteger("Tarvis", ident, value);
  return dir;
}

GameFolder TinyGame() {
  GameFolder game;
  game.Script("main", "; nothing to show\n*calc V001=1");
  return game;
}

}  // namespace

TEST(StartUp, AllSettingsAbsent) {
  GameFolder game = TinyGame();
  EngineSession session(game);
  engine::Engine& e = session.Engine();
  EXPECT_EQ(e.State().presentation.sound.bgmEnabled, 1);
  EXPECT_EQ(e.State().presentation.sound.voiceEnabled, 1);
  EXPECT_EQ(e.State().presentation.message.floatingWindow, 0);
  EXPECT_EQ(e.State().presentation.message.fastText, 1);
  EXPECT_EQ(e.State().presentation.pictures.graphicMode, 1);
  EXPECT_EQ(e.State().run.records.clearCount, 0);
  EXPECT_EQ(e.State().saved.banks.vVars[777], 0);
  EXPECT_EQ(e.State().presentation.message.textDelay, 1);  // from the presentation reset
  EXPECT_EQ(e.State().run.script.scriptActive, 1);
  EXPECT_EQ(e.State().run.script.needLine, 1);
  EXPECT_EQ(e.State().run.script.scriptName, "main");
}

TEST(StartUp, SettingsTakeTheirFieldsByPolarity) {
  struct Case {
    const char* name;
    std::initializer_list<std::pair<const char*, int>> values;
    int bgm, voice, floating, fast, graphic, clear;
  } cases[] = {
      {"bgm 1", {{"BGM", 1}}, 0, 1, 0, 1, 1, 0},
      {"bgm 5", {{"BGM", 5}}, 0, 1, 0, 1, 1, 0},
      {"wave and delay", {{"Wave", 1}, {"Delay", 1}}, 1, 0, 0, 0, 1, 0},
      {"textwind", {{"TextWind", 1}}, 1, 1, 1, 1, 1, 0},
      {"gmode 2", {{"GMode", 2}}, 1, 1, 0, 1, 3, 0},
      {"clear 5", {{"Clear", 5}}, 1, 1, 0, 1, 1, 1},
      {"clear 2", {{"Clear", 2}}, 1, 1, 0, 1, 1, 1},
  };
  GameFolder game = TinyGame();
  for (const Case& c : cases) {
    EngineSession session(game, ConfigWith(c.values));
    engine::Engine& e = session.Engine();
    EXPECT_EQ(e.State().presentation.sound.bgmEnabled, c.bgm) << c.name;
    EXPECT_EQ(e.State().presentation.sound.voiceEnabled, c.voice) << c.name;
    EXPECT_EQ(e.State().presentation.message.floatingWindow, c.floating) << c.name;
    EXPECT_EQ(e.State().presentation.message.fastText, c.fast) << c.name;
    EXPECT_EQ(e.State().presentation.pictures.graphicMode, c.graphic) << c.name;
    EXPECT_EQ(e.State().run.records.clearCount, c.clear) << c.name;
    EXPECT_EQ(e.State().saved.banks.vVars[777], c.clear) << c.name;
  }
}

TEST(StartUp, WindowGeometryOnEachScreen) {
  struct Case {
    int screenWidth, screenHeight;
    bool borderless;
    int left, top;
  } cases[] = {
      {1024, 768, false, 188, 128}, {1920, 1080, false, 636, 284},
      {640, 480, true, -4, -16},    {640, 1024, true, -4, 256},
      {800, 480, true, 76, -16},    {600, 400, false, -24, -56},  // rounding towards zero
  };
  GameFolder game = TinyGame();
  for (const Case& c : cases) {
    EngineSession session(game, ConfigWith({{"TextWind", 1}}), c.screenWidth, c.screenHeight);
    host::Window& window = session.Engine().MainWindow();
    SCOPED_TRACE(std::to_string(c.screenWidth) + "x" + std::to_string(c.screenHeight));
    EXPECT_EQ(window.GetBorderStyle() == host::BorderStyle::bsNone, c.borderless);
    EXPECT_EQ(window.Left(), c.left);
    EXPECT_EQ(window.Top(), c.top);
    EXPECT_EQ(window.ClientWidth(), 640);
    EXPECT_EQ(window.ClientHeight(), 480);
    EXPECT_TRUE(window.Visible());
    // On a small screen the message window always sits on the main picture.
    EXPECT_EQ(session.Engine().State().presentation.message.floatingWindow, c.borderless ? 0 : 1);
  }
}

TEST(StartUp, SurfacesHaveTheirSizesAndFormats) {
  GameFolder game = TinyGame();
  EngineSession session(game);
  engine::Engine& e = session.Engine();
  using render::PixelFormat;
  struct Case {
    const char* name;
    const render::Surface& surface;
    int width, height;
    PixelFormat format;
  } cases[] = {
      {"Image1", e.windowPicture, 640, 480, PixelFormat::pfDevice},
      {"bmpBackground", *e.State().presentation.pictures.bmpBackground, 640, 480, PixelFormat::pf16bit},
      {"bmpSprite", *e.State().presentation.pictures.bmpSprite, 640, 480, PixelFormat::pf16bit},
      {"bmpScreen", *e.State().presentation.pictures.bmpScreen, 640, 480, PixelFormat::pf16bit},
      {"bmpText", *e.State().presentation.pictures.bmpText, 576, 96, PixelFormat::pf24bit},
      {"bmpTextBack", *e.State().presentation.pictures.bmpTextBack, 576, 96, PixelFormat::pf24bit},
      {"bmpGlyph", *e.State().presentation.pictures.bmpGlyph, 32, 32, PixelFormat::pfDevice},
      {"bmpHeart", *e.State().presentation.pictures.bmpHeart, 16, 16, PixelFormat::pf8bit},
      {"bmpMenu", *e.State().presentation.pictures.bmpMenu, 276, 36, PixelFormat::pfDevice},
      {"bmpMenuBack", *e.State().presentation.pictures.bmpMenuBack, 276, 36, PixelFormat::pf8bit},
      {"bmpDither", *e.State().presentation.pictures.bmpDither, 136, 8, PixelFormat::pf1bit},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.surface.Width(), c.width) << c.name;
    EXPECT_EQ(c.surface.Height(), c.height) << c.name;
    EXPECT_EQ(c.surface.GetPixelFormat(), c.format) << c.name;
  }
  EXPECT_EQ(e.State().presentation.pictures.bmpText->font.name, "ＭＳＰゴシック");
  EXPECT_EQ(e.State().presentation.pictures.bmpText->font.height, 16);
  EXPECT_TRUE(e.State().presentation.pictures.bmpText->font.bold);
}

// What reads the state cannot paint in its surfaces; the scene lends the
// same surfaces to paint in.
TEST(StartUp, TheStateShowsItsSurfacesReadOnly) {
  using Shown = decltype(*std::declval<const engine::EngineState&>().presentation.pictures.bmpScreen);
  static_assert(std::is_const_v<std::remove_reference_t<Shown>>);
  GameFolder game = TinyGame();
  EngineSession session(game);
  engine::Engine& e = session.Engine();
  EXPECT_EQ(&*e.Scene().Surfaces().bmpScreen, &*e.State().presentation.pictures.bmpScreen);
  e.Scene().Surfaces().bmpScreen->SetPixel(3, 4, render::RGB(0, 0, 255));
  EXPECT_EQ(e.State().presentation.pictures.bmpScreen->Pixel(3, 4), render::RGB(0, 0, 255));
}

TEST(StartUp, AMissingMainLeavesTheScriptInactive) {
  GameFolder game;
  game.Script("other", "*calc V001=1");
  EngineSession session(game);
  EXPECT_EQ(session.Engine().State().run.script.scriptActive, 0);
  EXPECT_EQ(session.Events("run 200\n"), 0);
  EXPECT_EQ(session.Engine().State().saved.banks.vVars[1], 0);
  EXPECT_TRUE(session.Engine().MainWindow().Visible());
}
