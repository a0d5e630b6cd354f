// The demo in a real window under X: the title picture appears, and real
// clicks of the pointer advance the story.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "demo_game.h"
#include "test_support.h"
#include "x_display.h"

using testsupport::Background;
using testsupport::XDisplay;

namespace {

class DemoWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!display.Ready()) GTEST_SKIP() << "no X display and no Xvfb";
    const std::string command = display.Env() + "SDL_AUDIODRIVER=dummy " +
                                testsupport::Quote(testsupport::QuenlowProgram()) + " --game " +
                                demotest::GameDir() + " --config-dir " + testsupport::MakeTempDir("config") +
                                " --save-dir " + testsupport::MakeTempDir("saves") +
                                " --scale 1";
    program = std::make_unique<Background>(command);
    std::string ids;
    testsupport::RunCommand(display.Env() + "timeout 20 xdotool search --sync --onlyvisible --pid " +
                                std::to_string(program->Pid()) + " 2>/dev/null",
                            &ids);
    window = ids.substr(0, ids.find('\n'));
    ASSERT_FALSE(window.empty()) << "no window appeared";
  }

  // The window's picture, read back from the X server.
  render::Surface Screenshot() {
    std::string size, pixels;
    testsupport::RunCommand(display.Env() + "xdotool getwindowgeometry --shell " + window, &size);
    auto value = [&](const char* key) {
      size_t at = size.find(key);
      return at == std::string::npos ? 0 : std::atoi(size.c_str() + at + std::strlen(key));
    };
    const int width = value("WIDTH="), height = value("HEIGHT=");
    testsupport::RunCommand(display.Env() + "import -window " + window + " -depth 8 rgb:- 2>/dev/null",
                            &pixels);
    render::Surface shot(width, height, render::PixelFormat::pf24bit);
    if (pixels.size() < static_cast<size_t>(width) * height * 3) return {};
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const size_t at = (static_cast<size_t>(y) * width + x) * 3;
        shot.SetPixel(x, y,
                      render::RGB(uint8_t(pixels[at]), uint8_t(pixels[at + 1]), uint8_t(pixels[at + 2])));
      }
    return shot;
  }

  // Share of sample points above the message window where the window shows
  // `picture` (within the rounding of a 16-bit screen).
  double Likeness(const render::Surface& shot, const render::Surface& picture) {
    if (shot.Width() != 640 || shot.Height() != 480) return 0;
    int alike = 0, all = 0;
    for (int y = 4; y < 376; y += 8)
      for (int x = 4; x < 640; x += 8, ++all) {
        const render::TColor a = shot.Pixel(x, y), b = picture.Pixel(x, y);
        alike += std::abs(int(render::RedOf(a)) - int(render::RedOf(b))) <= 10 &&
                 std::abs(int(render::GreenOf(a)) - int(render::GreenOf(b))) <= 10 &&
                 std::abs(int(render::BlueOf(a)) - int(render::BlueOf(b))) <= 10;
      }
    return double(alike) / all;
  }

  // Waits up to `seconds` for the window to show the picture; with `click`,
  // clicks into it every second meanwhile, as a player waiting for the next
  // page would.
  bool WaitFor(const render::Surface& picture, double seconds, bool click) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    auto nextClick = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() < end) {
      if (Likeness(Screenshot(), picture) > 0.97) return true;
      if (click && std::chrono::steady_clock::now() >= nextClick) {
        testsupport::RunCommand(display.Env() + "xdotool mousemove --window " + window + " 320 200 click 1");
        nextClick = std::chrono::steady_clock::now() + std::chrono::seconds(1);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }

  XDisplay display;
  std::unique_ptr<Background> program;
  std::string window;
};

}  // namespace

TEST_F(DemoWindow, ShowsTheTitleAndRealClicksAdvanceTheStory) {
  const render::Surface shot = Screenshot();
  EXPECT_EQ(shot.Width(), 640);
  EXPECT_EQ(shot.Height(), 480);
  ASSERT_TRUE(WaitFor(demotest::DecodePicture("GRA/A/A001.PRS"), 10, false))
      << "the title picture did not appear";
  ASSERT_TRUE(WaitFor(demotest::DecodePicture("GRA/A/A002.PRS"), 20, true))
      << "a click on the title did not lead to the first scene";
  // Two pages later the caretaker stands in front of the building.
  render::Surface withCaretaker = demotest::DecodePicture("GRA/A/A002.PRS");
  const render::Surface caretaker = demotest::DecodePicture("GRA/B/B001.PRS");
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      if (caretaker.Pixel(x, y) != render::RGB(255, 0, 255))
        withCaretaker.SetPixel(x, y, caretaker.Pixel(x, y));
  EXPECT_TRUE(WaitFor(withCaretaker, 20, true)) << "further clicks did not advance the story";

  kill(program->Pid(), SIGTERM);
  EXPECT_EQ(program->Wait(10), 0);
}
