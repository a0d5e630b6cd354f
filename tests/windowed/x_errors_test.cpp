// The X server refuses a request that names a window which has gone (the
// game chooser's, closed by the very click that chose the game); the player
// goes on instead of ending as Xlib's own handler would make it.
#include <gtest/gtest.h>
#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdlib>
#include <string>

#include "host/sdl/x11_errors.h"
#include "x_display.h"

// Last: Xlib names None, Bool and Status as macros.
#include <X11/Xlib.h>

TEST(XErrors, ARequestForAWindowThatHasGoneLeavesThePlayerRunning) {
  testsupport::XDisplay display;
  if (!display.Ready()) GTEST_SKIP() << "no X display and no Xvfb";
  setenv("DISPLAY", display.Name().c_str(), 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("quenlow", 0, 0, 16, 16, SDL_WINDOW_HIDDEN);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  host::sdl::GoOnAfterVanishedWindows();
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  ASSERT_TRUE(SDL_GetWindowWMInfo(window, &info));
  Display* x = info.info.x11.display;

  const ::Window gone = XCreateSimpleWindow(x, DefaultRootWindow(x), 0, 0, 1, 1, 0, 0, 0);
  XDestroyWindow(x, gone);
  XEvent message{};
  message.xclient.type = ClientMessage;
  message.xclient.window = gone;
  message.xclient.format = 32;
  testing::internal::CaptureStderr();
  XSendEvent(x, gone, False, NoEventMask, &message);
  XSync(x, False);  // the refusal arrives here
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("a window that had gone"), std::string::npos) << said;

  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
