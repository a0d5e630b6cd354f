// Runs each test on SDL without a display or a sound card: the offscreen
// video driver, and the disk audio driver, which writes the mixed output
// (16-bit stereo samples) to a file of the test's own.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/platform.h"
#include "host/sdl/sdl_platform.h"
#include "host/sdl/sdl_window.h"

namespace sdltest {

class SdlTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  static host::sdl::SdlOptions Options(int scale, bool fullscreen = false, std::string soundFont = "");
  // A platform with the game folder set to `gameDir_`.
  std::unique_ptr<host::Platform> MakePlatform(host::sdl::SdlOptions options = Options(0));
  static host::sdl::SdlWindow& AsSdl(host::Window& window);
  // Pushes an SDL event as the desktop would send it to `window`.
  static void PushButton(host::sdl::SdlWindow& window, bool down, uint8_t button, int x, int y);
  static void PushMotion(host::sdl::SdlWindow& window, int x, int y);
  static void PushWindowEvent(host::sdl::SdlWindow& window, uint8_t event);

  std::string dir_, gameDir_, audioFile_;
};

// One stereo frame of 16-bit samples.
struct Frame {
  int16_t left = 0, right = 0;
  bool operator==(const Frame&) const = default;
};

// A PCM WAV file of 16-bit stereo frames at `rate`.
std::vector<uint8_t> MakeWav(const std::vector<Frame>& frames, int rate);
// Frames of a tone: a cosine on the left, a sine of another pitch on the
// right; the first frame is not silent.
std::vector<Frame> MakeTone(int rate, int frameCount);
// A format-0 Standard MIDI File: a piano playing `notes` one after another,
// each a quarter of a second at the default tempo.
std::vector<uint8_t> MakeMidi(const std::vector<uint8_t>& notes);
// The frames the disk audio driver wrote.
std::vector<Frame> ReadDiskAudio(const std::string& path);
int CountAudible(const std::vector<Frame>& frames, int threshold);

}  // namespace sdltest
