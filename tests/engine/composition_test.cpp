// Composition of the frame: the shaded message-window background and the
// pulsing click-wait marker.
#include <gtest/gtest.h>

#include "arrange.h"
#include "game_fixture.h"

using render::RGB;
using render::TColor;
using testsupport::EngineSession;
using testsupport::GameFolder;

namespace {

// The script has no text or command to run, so the tests set the engine's fields and call its
// drawing methods themselves.
GameFolder QuietGame() {
  GameFolder game;
  game.Script("main", "; waits for nothing");
  return game;
}

// Colours that survive the 16-bit frame unchanged.
constexpr TColor kWhite = 0xFFFFFF;
constexpr TColor kBlack = 0x000000;

}  // namespace

TEST(Composition, ShadingHalvesAndTintsTheFrameUnderTheWindow) {
  GameFolder game = QuietGame();
  EngineSession session(game);
  engine::Engine& e = session.Engine();
  e.Scene().Surfaces().bmpScreen->FillRect({0, 0, 640, 480}, render::SolidBrush(kWhite));
  // The left part of the window's area black.
  e.Scene().Surfaces().bmpScreen->FillRect({38, 382, 100, 466}, render::SolidBrush(kBlack));
  e.ShadeWindowArea();
  // The inner area of the window, in bmpText coordinates from (6, 6).
  EXPECT_EQ(e.State().presentation.pictures.bmpText->Pixel(6, 6), RGB(0, 0, 128));
  EXPECT_EQ(e.State().presentation.pictures.bmpText->Pixel(6 + 61, 6 + 83), RGB(0, 0, 128));
  EXPECT_EQ(e.State().presentation.pictures.bmpText->Pixel(6 + 62, 6), RGB(127, 127, 255));
  EXPECT_EQ(e.State().presentation.pictures.bmpText->Pixel(569, 89), RGB(127, 127, 255));
  // The 6-pixel frame of the window art stays as the art has it.
  render::Surface art;
  art.LoadFromResourceName("TEXT_BG");
  art.SetPixelFormat(render::PixelFormat::pf24bit);
  for (auto [x, y] : {std::pair{0, 0}, {5, 50}, {300, 5}, {570, 90}, {575, 95}, {300, 90}})
    EXPECT_EQ(e.State().presentation.pictures.bmpText->Pixel(x, y), art.Pixel(x, y)) << x << "," << y;
}

TEST(Composition, ShadingLeavesTheWindowAloneWhenItFloats) {
  GameFolder game = QuietGame();
  EngineSession session(game);
  engine::Engine& e = session.Engine();
  // The player's setting for the floating window, taken over as the settings dialog does.
  e.WriteSetting("TextWind", 1);
  e.ReloadSettings();
  e.Scene().Surfaces().bmpText->FillRect({0, 0, 576, 96}, render::SolidBrush(RGB(10, 20, 30)));
  e.ShadeWindowArea();
  EXPECT_EQ(e.State().presentation.pictures.bmpText->Pixel(100, 50), RGB(10, 20, 30));
}

TEST(Composition, BlinkMarkerFollowsTheTickPhase) {
  // Amounts for tickCount mod 16: up in eight steps, down in six.
  const int amounts[16] = {0, 16, 32, 48, 64, 80, 96, 112, 128, 96, 80, 64, 48, 32, 16, 0};
  GameFolder game = QuietGame();
  EngineSession session(game);
  engine::Engine& e = session.Engine();
  const TColor base = RGB(200, 200, 96);  // exact in 5-6-5 after widening
  e.Scene().Surfaces().bmpScreen->FillRect({0, 0, 640, 480}, render::SolidBrush(base));
  const TColor stored = e.State().presentation.pictures.bmpScreen->Pixel(630, 470);
  for (int tick = 0; tick < 16; ++tick) {
    e.windowPicture.FillRect({0, 0, 640, 480}, render::SolidBrush(kBlack));
    testsupport::Arrange(e).TickCount(tick);
    e.BlinkWaitCursor();
    int a = amounts[tick];
    TColor marked =
        RGB(std::max<int>(0, render::RedOf(stored) - a), std::min<int>(255, render::GreenOf(stored) + a),
            std::max<int>(0, render::BlueOf(stored) - a));
    SCOPED_TRACE("tick " + std::to_string(tick));
    EXPECT_EQ(e.windowPicture.Pixel(639, 479), marked);
    EXPECT_EQ(e.windowPicture.Pixel(620, 479), marked);  // the triangle's corners
    EXPECT_EQ(e.windowPicture.Pixel(639, 460), marked);
    EXPECT_EQ(e.windowPicture.Pixel(629, 470), marked);  // (x - 620) + (y - 460) = 19
    EXPECT_EQ(e.windowPicture.Pixel(628, 470), stored);  // just outside the triangle
    EXPECT_EQ(e.windowPicture.Pixel(620, 460), stored);
    EXPECT_EQ(e.windowPicture.Pixel(619, 479), kBlack);  // outside the 20x20 corner
  }
  int markedCount = 0;
  for (int y = 460; y < 480; ++y)
    for (int x = 620; x < 640; ++x) markedCount += e.windowPicture.Pixel(x, y) != stored;
  EXPECT_EQ(markedCount, 0) << "amount 0 at tick 15 leaves the plain frame";
}

TEST(Composition, BlinkAtFullAmountSaturates) {
  GameFolder game = QuietGame();
  EngineSession session(game);
  engine::Engine& e = session.Engine();
  e.Scene().Surfaces().bmpScreen->FillRect({600, 440, 640, 480},
                                                      render::SolidBrush(RGB(200, 200, 100)));
  TColor stored = e.State().presentation.pictures.bmpScreen->Pixel(639, 479);
  testsupport::Arrange(e).TickCount(8);
  e.BlinkWaitCursor();
  EXPECT_EQ(e.windowPicture.Pixel(639, 479), RGB(render::RedOf(stored) - 128, 255, 0));
}

TEST(Composition, RefreshScreenComposesBackgroundOverlayAndWindow) {
  GameFolder game = QuietGame();
  EngineSession session(game);
  engine::Engine& e = session.Engine();
  e.Scene().Surfaces().bmpBackground->FillRect({0, 0, 640, 480},
                                                          render::SolidBrush(RGB(0, 0, 255)));
  render::Surface overlay(100, 100, render::PixelFormat::pf24bit);
  overlay.FillRect({0, 0, 100, 100}, render::SolidBrush(RGB(255, 0, 0)));
  overlay.SetPixel(0, 0, RGB(0, 255, 0));  // the mask colour
  overlay.SetPixel(50, 50, RGB(0, 255, 0));
  e.overlayImages.SetSize(100, 100);
  e.overlayImages.AddMasked(overlay, RGB(0, 255, 0));

  testsupport::Arrange(e).OverlayVisible(false);
  e.RefreshScreen();
  EXPECT_EQ(e.windowPicture.Pixel(10, 10), RGB(0, 0, 255)) << "no overlay while overlayVisible is 0";
  EXPECT_EQ(e.State().presentation.pictures.repaintPending, 1);

  testsupport::Arrange(e).OverlayVisible(true);
  e.OpenTextWindow();
  e.RefreshScreen();
  EXPECT_EQ(e.windowPicture.Pixel(10, 10), RGB(255, 0, 0));
  EXPECT_EQ(e.windowPicture.Pixel(50, 50), RGB(0, 0, 255)) << "masked pixels show the background";
  EXPECT_EQ(e.windowPicture.Pixel(0, 0), RGB(0, 0, 255));
  // The empty message window over the blue frame: blue halved and tinted.
  EXPECT_EQ(e.windowPicture.Pixel(32 + 100, 376 + 40), RGB(0, 0, 255));
  EXPECT_EQ(e.windowPicture.Pixel(32 + 100, 376 + 40),
            e.State().presentation.pictures.bmpText->Pixel(100, 40));
}
