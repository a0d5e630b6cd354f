#include "sdl_fixture.h"

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "formats/midi_writer.h"
#include "formats/wave_writer.h"
#include "test_support.h"

namespace sdltest {

void SdlTest::SetUp() {
  dir_ = testsupport::MakeTempDir("sdl");
  gameDir_ = dir_ + "/game";
  audioFile_ = dir_ + "/output.raw";
  testsupport::WriteFileText(gameDir_ + "/.keep", "");
  // These variables must be set before MakePlatform starts SDL, and the last argument makes them
  // replace values inherited from the shell.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", audioFile_.c_str(), 1);
}

// Only the path into this test's own folder is withdrawn; the two driver names stay set for the
// process.
void SdlTest::TearDown() { unsetenv("SDL_DISKAUDIOFILE"); }

host::sdl::SdlOptions SdlTest::Options(int scale, bool fullscreen, std::string soundFont) {
  host::sdl::SdlOptions options;
  options.scale = scale;
  options.fullscreen = fullscreen;
  options.soundFont = std::move(soundFont);
  return options;
}

std::unique_ptr<host::Platform> SdlTest::MakePlatform(host::sdl::SdlOptions options) {
  if (options.configDir.empty()) options.configDir = dir_ + "/config";
  auto result = host::sdl::CreateSdlPlatform(options);
  result->Files().SetRoot(gameDir_);
  return result;
}

host::sdl::SdlWindow& SdlTest::AsSdl(host::Window& window) {
  return dynamic_cast<host::sdl::SdlWindow&>(window);
}

void SdlTest::PushButton(host::sdl::SdlWindow& window, bool down, uint8_t button, int x, int y) {
  SDL_Event event{};
  event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.windowID = window.Id();
  event.button.button = button;
  event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.button.clicks = 1;
  event.button.x = x;
  event.button.y = y;
  SDL_PushEvent(&event);
}

void SdlTest::PushMotion(host::sdl::SdlWindow& window, int x, int y) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.windowID = window.Id();
  event.motion.x = x;
  event.motion.y = y;
  SDL_PushEvent(&event);
}

void SdlTest::PushWindowEvent(host::sdl::SdlWindow& window, uint8_t what) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.windowID = window.Id();
  event.window.event = what;
  SDL_PushEvent(&event);
}

std::vector<uint8_t> MakeWav(const std::vector<Frame>& frames, int rate) {
  std::vector<int16_t> samples;
  for (const Frame& frame : frames) samples.insert(samples.end(), {frame.left, frame.right});
  return formats::WaveFile(samples, static_cast<uint32_t>(rate), 2);
}

std::vector<Frame> MakeTone(int rate, int frameCount) {
  std::vector<Frame> frames(static_cast<size_t>(frameCount));
  for (int i = 0; i < frameCount; ++i) {
    double t = static_cast<double>(i) / rate;
    // Frame 0 is 9000 on the left and 5000 * sin(0.5), about 2397, on the right. The different
    // pitches and peaks make swapped channels show.
    frames[i].left = static_cast<int16_t>(std::lround(9000 * std::cos(2 * std::numbers::pi * 440 * t)));
    frames[i].right =
        static_cast<int16_t>(std::lround(5000 * std::sin(2 * std::numbers::pi * 660 * t + 0.5)));
  }
  return frames;
}

std::vector<uint8_t> MakeMidi(const std::vector<uint8_t>& notes) {
  constexpr uint32_t kQuarterSecond = 48;  // ticks, at 96 a beat and 120 beats a minute
  formats::Track track;
  track.Event(0, {0xC0, 0x00});  // piano
  for (uint8_t note : notes) track.NoteOn(0, note).NoteOff(kQuarterSecond, note);
  return formats::Smf(0, 96, {track.End(0)});
}

std::vector<Frame> ReadDiskAudio(const std::string& path) {
  auto bytes = testsupport::ReadFileBytes(path);
  std::vector<Frame> frames(bytes.size() / 4);
  for (size_t i = 0; i < frames.size(); ++i) {
    // Samples are stored low byte first: 0x28, 0x23 gives 0x2328, which is 9000. The cast restores
    // the sign, and an incomplete frame at the end is dropped by the division above.
    frames[i].left = static_cast<int16_t>(bytes[4 * i] | bytes[4 * i + 1] << 8);
    frames[i].right = static_cast<int16_t>(bytes[4 * i + 2] | bytes[4 * i + 3] << 8);
  }
  return frames;
}

int CountAudible(const std::vector<Frame>& frames, int threshold) {
  int count = 0;
  // A frame counts once even if both channels exceed the threshold; a sample equal to it does not
  // count.
  for (const Frame& frame : frames)
    if (std::abs(frame.left) > threshold || std::abs(frame.right) > threshold) ++count;
  return count;
}

}  // namespace sdltest
