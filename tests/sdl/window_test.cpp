// The engine's windows on real SDL windows: geometry at a scale, lazy
// opening, the picture on screen, and mouse positions back on the picture.
#include <SDL.h>

#include "base/error.h"
#include "sdl_fixture.h"
#include "test_support.h"

namespace sdltest {
namespace {

using host::BorderStyle;
using host::MouseButton;
using host::WindowRole;

// What the engine's start-up does to its main window.
void PlaceLikeStartUp(host::Platform& platform, host::Window& window, BorderStyle border) {
  window.SetBorderStyle(border);
  window.SetWidth(648);
  window.SetHeight(512);
  window.SetLeft((platform.ScreenWidth() - 648) / 2);
  window.SetTop((platform.ScreenHeight() - 512) / 2);
  window.SetClientWidth(640);
  window.SetClientHeight(480);
  window.Picture().SetSize(640, 480);
}

// SDL must have its video running for this, so callers make their platform first.
SDL_DisplayMode Desktop() {
  SDL_DisplayMode mode{};
  SDL_GetDesktopDisplayMode(0, &mode);
  return mode;
}

// The frame offsets are in engine pixels; the test multiplies them by the scale together with the
// window's position.
struct GeometryCase {
  const char* name;
  int scale;
  BorderStyle border;
  int frameLeft, frameTop;  // the client area's offset in the outer window
};
// SdlTest is no parameterised fixture, so the parameter interface is mixed in beside it.
class WindowGeometryTest : public SdlTest, public ::testing::WithParamInterface<GeometryCase> {};

TEST_P(WindowGeometryTest, ScaledAndCentredLikeTheEngineSetsIt) {
  const GeometryCase& c = GetParam();
  auto platform = MakePlatform(Options(c.scale));
  SDL_DisplayMode desktop = Desktop();
  // The division drops the remainder, so the engine never sees a partly covered last column or
  // row.
  EXPECT_EQ(platform->ScreenWidth(), desktop.w / c.scale);
  EXPECT_EQ(platform->ScreenHeight(), desktop.h / c.scale);

  auto window = platform->CreateWindow(WindowRole::Main);
  PlaceLikeStartUp(*platform, *window, c.border);
  auto& sdl = AsSdl(*window);
  EXPECT_EQ(sdl.Id(), 0u) << "no SDL window before the engine shows it";
  window->Show();
  // Fatal, because the SDL calls below need a real window.
  ASSERT_NE(sdl.Handle(), nullptr);

  int x = 0, y = 0, w = 0, h = 0;
  SDL_GetWindowPosition(sdl.Handle(), &x, &y);
  SDL_GetWindowSize(sdl.Handle(), &w, &h);
  EXPECT_EQ(w, 640 * c.scale);
  EXPECT_EQ(h, 480 * c.scale);
  // SDL places the client area while the engine places the outer frame. The frame offset is
  // therefore added before scaling: at scale 2 a Left of 10 puts the client area at (10 + 4) * 2 =
  // 28.
  EXPECT_EQ(x, (window->Left() + c.frameLeft) * c.scale);
  EXPECT_EQ(y, (window->Top() + c.frameTop) * c.scale);
  uint32_t flags = SDL_GetWindowFlags(sdl.Handle());
  EXPECT_TRUE(flags & SDL_WINDOW_SHOWN);
  EXPECT_FALSE(flags & SDL_WINDOW_MINIMIZED);
  EXPECT_EQ((flags & SDL_WINDOW_BORDERLESS) != 0, c.border == BorderStyle::bsNone);

  window->Hide();
  // Hiding keeps the SDL window, so its handle can still be asked for flags.
  EXPECT_FALSE(SDL_GetWindowFlags(sdl.Handle()) & SDL_WINDOW_SHOWN);
}

INSTANTIATE_TEST_SUITE_P(Scales, WindowGeometryTest,
                         ::testing::Values(GeometryCase{"Scale1", 1, BorderStyle::bsSizeable, 4, 28},
                                           GeometryCase{"Scale2", 2, BorderStyle::bsSizeable, 4, 28},
                                           GeometryCase{"Scale2Borderless", 2, BorderStyle::bsNone, 0, 0},
                                           GeometryCase{"Scale3Tool", 3, BorderStyle::bsToolWindow, 3, 21}),
                         [](const auto& paramInfo) { return paramInfo.param.name; });

class SdlWindowTest : public SdlTest {};

TEST_F(SdlWindowTest, OtherWindowsOpenWhenFirstShownAndFollowChanges) {
  auto platform = MakePlatform(Options(1));
  auto floating = platform->CreateWindow(WindowRole::FloatingText);
  floating->SetBorderStyle(BorderStyle::bsToolWindow);
  floating->SetClientWidth(576);
  floating->SetClientHeight(96);
  floating->SetLeft(30);
  floating->SetTop(40);
  auto& sdl = AsSdl(*floating);
  EXPECT_EQ(sdl.Handle(), nullptr);
  // What was set before this point must be remembered and applied when the SDL window opens. The
  // two changes after it must reach the open window at once, with no update or message processing
  // in between.
  floating->Show();
  ASSERT_NE(sdl.Handle(), nullptr);
  floating->SetLeft(50);
  floating->SetClientHeight(120);
  int x = 0, y = 0, w = 0, h = 0;
  SDL_GetWindowPosition(sdl.Handle(), &x, &y);
  SDL_GetWindowSize(sdl.Handle(), &w, &h);
  // The tool window's frame is added to the outer position: 50 + 3 across and 40 + 21 down. The
  // new height leaves the top where it was.
  EXPECT_EQ(x, 53);
  EXPECT_EQ(y, 61);
  EXPECT_EQ(w, 576);
  EXPECT_EQ(h, 120);
  floating->Close();
  EXPECT_FALSE(SDL_GetWindowFlags(sdl.Handle()) & SDL_WINDOW_SHOWN);
}

// Reads back the pixel the window shows at (x, y) of its framebuffer, as
// 0xRRGGBB.
uint32_t ShownPixel(host::sdl::SdlWindow& window, int x, int y) {
  SDL_Surface* screen = SDL_GetWindowSurface(window.Handle());
  EXPECT_NE(screen, nullptr) << SDL_GetError();
  if (!screen || x < 0 || y < 0 || x >= screen->w || y >= screen->h) return 0xDEAD;
  uint32_t pixel = 0;
  SDL_Rect one{x, y, 1, 1};
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormatFrom(&pixel, 1, 1, 32, 4, SDL_PIXELFORMAT_RGB888);
  EXPECT_EQ(SDL_BlitSurface(screen, &one, out, nullptr), 0) << SDL_GetError();
  SDL_FreeSurface(out);
  return pixel & 0xFFFFFF;
}

TEST_F(SdlWindowTest, UpdateShowsThePictureScaledInEveryFormat) {
  auto platform = MakePlatform(Options(2));
  auto window = platform->CreateWindow(WindowRole::Main);
  PlaceLikeStartUp(*platform, *window, BorderStyle::bsSizeable);
  window->Show();
  auto& sdl = AsSdl(*window);
  for (auto format : {render::PixelFormat::pfDevice, render::PixelFormat::pf16bit}) {
    auto& picture = window->Picture();
    picture.SetPixelFormat(format);
    picture.FillRect({0, 0, 640, 480}, render::SolidBrush(render::RGB(0, 0, 255)));
    picture.SetPixel(320, 240, render::RGB(255, 0, 0));
    window->Update();
    EXPECT_EQ(ShownPixel(sdl, 640, 480), 0xFF0000u) << "picture pixel (320, 240), top-left of its 2x2";
    EXPECT_EQ(ShownPixel(sdl, 641, 481), 0xFF0000u) << "bottom-right of its 2x2";
    EXPECT_EQ(ShownPixel(sdl, 642, 480), 0x0000FFu);
    EXPECT_EQ(ShownPixel(sdl, 1279, 959), 0x0000FFu);
  }
}

TEST_F(SdlWindowTest, UpdateAreaShowsThatPartAloneAtTheScale) {
  for (int scale : {1, 2}) {
    auto platform = MakePlatform(Options(scale));
    auto window = platform->CreateWindow(WindowRole::Main);
    PlaceLikeStartUp(*platform, *window, BorderStyle::bsSizeable);
    window->Show();
    auto& sdl = AsSdl(*window);
    auto& picture = window->Picture();
    picture.FillRect({0, 0, 640, 480}, render::SolidBrush(render::RGB(255, 0, 0)));
    window->Update();
    picture.FillRect({0, 0, 640, 480}, render::SolidBrush(render::RGB(0, 0, 255)));
    window->UpdateArea({620, 460, 640, 480});
    SCOPED_TRACE("scale " + std::to_string(scale));
    EXPECT_EQ(ShownPixel(sdl, 620 * scale, 460 * scale), 0x0000FFu) << "the part's top-left corner";
    EXPECT_EQ(ShownPixel(sdl, 640 * scale - 1, 480 * scale - 1), 0x0000FFu) << "its bottom-right corner";
    EXPECT_EQ(ShownPixel(sdl, 620 * scale - 1, 470 * scale), 0xFF0000u)
        << "left of the part: as shown before";
    EXPECT_EQ(ShownPixel(sdl, 630 * scale, 460 * scale - 1), 0xFF0000u) << "above the part";
    EXPECT_EQ(ShownPixel(sdl, 10, 10), 0xFF0000u);
    window->UpdateArea({600, 470, 700, 500});  // reaching beyond the client area
    EXPECT_EQ(ShownPixel(sdl, 600 * scale, 479 * scale), 0x0000FFu);
  }
}

TEST_F(SdlWindowTest, ExposeRepaintsWhatWasDrawnSinceTheLastUpdate) {
  auto platform = MakePlatform(Options(1));
  auto window = platform->CreateWindow(WindowRole::Main);
  PlaceLikeStartUp(*platform, *window, BorderStyle::bsSizeable);
  window->Show();
  window->Picture().FillRect({0, 0, 640, 480}, render::SolidBrush(render::RGB(0, 255, 0)));
  auto& sdl = AsSdl(*window);
  PushWindowEvent(sdl, SDL_WINDOWEVENT_EXPOSED);
  platform->ProcessMessages();
  EXPECT_EQ(ShownPixel(sdl, 10, 10), 0x00FF00u);
}

TEST_F(SdlWindowTest, MouseEventsArriveInPicturePixels) {
  auto platform = MakePlatform(Options(2));
  auto window = platform->CreateWindow(WindowRole::Main);
  PlaceLikeStartUp(*platform, *window, BorderStyle::bsSizeable);
  std::vector<std::string> seen;
  auto name = [](MouseButton b) {
    // Any other button would be recorded as M, so a press of the extra button that slipped through
    // would show up in the list.
    return b == MouseButton::mbLeft ? "L" : b == MouseButton::mbRight ? "R" : "M";
  };
  window->mouse.down = [&](MouseButton b, int x, int y) {
    seen.push_back(std::string("down ") + name(b) + " " + std::to_string(x) + "," + std::to_string(y));
  };
  window->mouse.up = [&](MouseButton b, int x, int y) {
    seen.push_back(std::string("up ") + name(b) + " " + std::to_string(x) + "," + std::to_string(y));
  };
  window->mouse.move = [&](int x, int y) {
    seen.push_back("move " + std::to_string(x) + "," + std::to_string(y));
  };
  window->Show();
  auto& sdl = AsSdl(*window);
  // Positions are halved and rounded down: (3, 5) becomes (1, 2), and (641, 481) becomes (320,
  // 240).
  PushMotion(sdl, 3, 5);
  PushButton(sdl, true, SDL_BUTTON_LEFT, 641, 481);
  PushButton(sdl, false, SDL_BUTTON_LEFT, 1279, 959);
  PushButton(sdl, true, SDL_BUTTON_RIGHT, 100, 200);
  // The right button went down inside the window, so its release must arrive even from outside:
  // 2000 is held to column 639 and -40 to row 0. The later press and motion outside have no button
  // held and are dropped.
  PushButton(sdl, false, SDL_BUTTON_RIGHT, 2000, -40);  // captured outside: onto the edge
  PushButton(sdl, true, SDL_BUTTON_MIDDLE, 1500, 100);  // outside: dropped
  PushMotion(sdl, 1300, 10);                            // outside: dropped
  PushButton(sdl, true, SDL_BUTTON_X1, 10, 10);         // not a button the engine knows
  platform->ProcessMessages();
  // Comparing the whole list checks the order of delivery and the absence of the dropped events as
  // well.
  EXPECT_EQ(seen, (std::vector<std::string>{"move 1,2", "down L 320,240", "up L 639,479", "down R 50,100",
                                            "up R 639,0"}));
}

TEST_F(SdlWindowTest, FullScreenFromTheStartAndAltEnterToggles) {
  auto platform = MakePlatform(Options(1, true));
  auto window = platform->CreateWindow(WindowRole::Main);
  PlaceLikeStartUp(*platform, *window, BorderStyle::bsSizeable);
  window->Show();
  auto& sdl = AsSdl(*window);
  EXPECT_TRUE(SDL_GetWindowFlags(sdl.Handle()) & SDL_WINDOW_FULLSCREEN_DESKTOP);

  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  // The key event needs the window's id to be matched to it, just like the mouse events.
  key.key.windowID = sdl.Id();
  key.key.keysym.sym = SDLK_RETURN;
  key.key.keysym.mod = KMOD_LALT;
  SDL_PushEvent(&key);
  platform->ProcessMessages();
  EXPECT_FALSE(SDL_GetWindowFlags(sdl.Handle()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
  // The same event is sent again without Alt. The window has left full screen by now, so a toggle
  // by Enter alone would bring it back.
  key.key.keysym.mod = KMOD_NONE;  // Enter alone does nothing
  SDL_PushEvent(&key);
  platform->ProcessMessages();
  EXPECT_FALSE(SDL_GetWindowFlags(sdl.Handle()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
}

TEST_F(SdlWindowTest, FullScreenLetterboxesWithTheAspectKeptAndSmoothsAFractionalFit) {
  auto platform = MakePlatform(Options(1, true));
  auto window = platform->CreateWindow(WindowRole::Main);
  PlaceLikeStartUp(*platform, *window, BorderStyle::bsSizeable);
  window->SetClientHeight(400);  // wider than the desktop: bars above and below
  window->Picture().SetSize(640, 400);
  auto& picture = window->Picture();
  picture.FillRect({0, 0, 320, 400}, render::SolidBrush(render::RGB(255, 0, 0)));
  picture.FillRect({320, 0, 640, 400}, render::SolidBrush(render::RGB(0, 0, 255)));
  window->Show();
  auto& sdl = AsSdl(*window);
  // Whatever the framebuffer held before, an update paints the bars too.
  SDL_Surface* screen = SDL_GetWindowSurface(sdl.Handle());
  ASSERT_NE(screen, nullptr);
  SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 255, 255, 255));
  window->Update();
  SDL_DisplayMode desktop = Desktop();
  ASSERT_EQ(desktop.w * 3, desktop.h * 4) << "the offscreen desktop is 4:3";
  int pictureH = desktop.w * 400 / 640, top = (desktop.h - pictureH) / 2;
  ASSERT_GT(top, 1);
  int middle = desktop.h / 2;
  EXPECT_EQ(ShownPixel(sdl, desktop.w / 2, top / 2), 0x000000u) << "the bar above";
  EXPECT_EQ(ShownPixel(sdl, desktop.w / 2, desktop.h - top / 2), 0x000000u) << "the bar below";
  EXPECT_EQ(ShownPixel(sdl, 2, top + 2), 0xFF0000u);
  EXPECT_EQ(ShownPixel(sdl, desktop.w - 3, top + pictureH - 3), 0x0000FFu);
  // 1.6 screen pixels a picture pixel: the edge between the halves is blended.
  bool blended = false;
  for (int x = desktop.w / 2 - 3; x <= desktop.w / 2 + 3; ++x) {
    uint32_t pixel = ShownPixel(sdl, x, middle);
    blended = blended || (pixel != 0xFF0000u && pixel != 0x0000FFu);
  }
  EXPECT_TRUE(blended);

  // The pointer maps back through the fit: a press on a bar is dropped, one
  // on the picture's top-right corner arrives there.
  int downs = 0;
  window->mouse.down = [&](MouseButton, int x, int y) {
    ++downs;
    EXPECT_EQ(x, 639);
    EXPECT_EQ(y, 0);
  };
  PushButton(sdl, true, SDL_BUTTON_LEFT, desktop.w / 2, top / 2);  // on the bar: dropped
  PushButton(sdl, true, SDL_BUTTON_LEFT, desktop.w - 1, top);
  platform->ProcessMessages();
  EXPECT_EQ(downs, 1);
}

TEST_F(SdlWindowTest, BadOptionsAreRefusedClearly) {
  EXPECT_THROW(MakePlatform(Options(-1)), base::PlatformError);
  EXPECT_THROW(MakePlatform(Options(0, false, dir_ + "/missing.sf2")), base::PlatformError);
  EXPECT_THROW(MakePlatform(Options(0, false, dir_)), base::PlatformError) << "a folder is no SoundFont";
  testsupport::WriteFileText(dir_ + "/text.sf2", "this is no SoundFont");
  EXPECT_THROW(MakePlatform(Options(0, false, dir_ + "/text.sf2")), base::PlatformError);
  auto first = MakePlatform();
  EXPECT_THROW(MakePlatform(), base::PlatformError) << "one SDL platform at a time";
}

}  // namespace
}  // namespace sdltest
