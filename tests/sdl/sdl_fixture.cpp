#include "sdl_fixture.h"

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "test_support.h"

namespace sdltest {

namespace {
void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}
void PutBig(std::vector<uint8_t>& out, uint32_t v, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutTag(std::vector<uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}
}  // namespace

void SdlTest::SetUp() {
  dir_ = testsupport::MakeTempDir("sdl");
  gameDir_ = dir_ + "/game";
  audioFile_ = dir_ + "/output.raw";
  testsupport::WriteFileText(gameDir_ + "/.keep", "");
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", audioFile_.c_str(), 1);
}

void SdlTest::TearDown() { unsetenv("SDL_DISKAUDIOFILE"); }

platform::SdlOptions SdlTest::Options(int scale, bool fullscreen, std::string soundFont) {
  platform::SdlOptions options;
  options.scale = scale;
  options.fullscreen = fullscreen;
  options.soundFont = std::move(soundFont);
  return options;
}

std::unique_ptr<platform::Platform> SdlTest::MakePlatform(platform::SdlOptions options) {
  if (options.configDir.empty()) options.configDir = dir_ + "/config";
  auto result = platform::CreateSdlPlatform(options);
  result->Files().SetRoot(gameDir_);
  return result;
}

platform::sdl::SdlWindow& SdlTest::AsSdl(platform::Window& window) {
  return dynamic_cast<platform::sdl::SdlWindow&>(window);
}

void SdlTest::PushButton(platform::sdl::SdlWindow& window, bool down, uint8_t button, int x, int y) {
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

void SdlTest::PushMotion(platform::sdl::SdlWindow& window, int x, int y) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.windowID = window.Id();
  event.motion.x = x;
  event.motion.y = y;
  SDL_PushEvent(&event);
}

void SdlTest::PushWindowEvent(platform::sdl::SdlWindow& window, uint8_t what) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.windowID = window.Id();
  event.window.event = what;
  SDL_PushEvent(&event);
}

std::vector<uint8_t> MakeWav(const std::vector<Frame>& frames, int rate) {
  uint32_t dataBytes = static_cast<uint32_t>(frames.size() * 4);
  std::vector<uint8_t> out;
  PutTag(out, "RIFF");
  Put32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 2);  // stereo
  Put32(out, static_cast<uint32_t>(rate));
  Put32(out, static_cast<uint32_t>(rate) * 4);
  Put16(out, 4);
  Put16(out, 16);
  PutTag(out, "data");
  Put32(out, dataBytes);
  for (const Frame& frame : frames) {
    Put16(out, static_cast<uint16_t>(frame.left));
    Put16(out, static_cast<uint16_t>(frame.right));
  }
  return out;
}

std::vector<Frame> MakeTone(int rate, int frameCount) {
  std::vector<Frame> frames(static_cast<size_t>(frameCount));
  for (int i = 0; i < frameCount; ++i) {
    double t = static_cast<double>(i) / rate;
    frames[i].left = static_cast<int16_t>(std::lround(9000 * std::cos(2 * std::numbers::pi * 440 * t)));
    frames[i].right =
        static_cast<int16_t>(std::lround(5000 * std::sin(2 * std::numbers::pi * 660 * t + 0.5)));
  }
  return frames;
}

std::vector<uint8_t> MakeMidi(const std::vector<uint8_t>& notes) {
  constexpr uint8_t kQuarterSecond = 48;            // ticks, at 96 a beat and 120 beats a minute
  std::vector<uint8_t> track = {0x00, 0xC0, 0x00};  // piano
  for (uint8_t note : notes) {
    track.insert(track.end(), {0x00, 0x90, note, 100});
    track.insert(track.end(), {kQuarterSecond, 0x80, note, 0});
  }
  track.insert(track.end(), {0x00, 0xFF, 0x2F, 0x00});
  std::vector<uint8_t> out;
  PutTag(out, "MThd");
  PutBig(out, 6, 4);
  PutBig(out, 0, 2);
  PutBig(out, 1, 2);
  PutBig(out, 96, 2);
  PutTag(out, "MTrk");
  PutBig(out, static_cast<uint32_t>(track.size()), 4);
  out.insert(out.end(), track.begin(), track.end());
  return out;
}

std::vector<Frame> ReadDiskAudio(const std::string& path) {
  auto bytes = testsupport::ReadFileBytes(path);
  std::vector<Frame> frames(bytes.size() / 4);
  for (size_t i = 0; i < frames.size(); ++i) {
    frames[i].left = static_cast<int16_t>(bytes[4 * i] | bytes[4 * i + 1] << 8);
    frames[i].right = static_cast<int16_t>(bytes[4 * i + 2] | bytes[4 * i + 3] << 8);
  }
  return frames;
}

int CountAudible(const std::vector<Frame>& frames, int threshold) {
  int count = 0;
  for (const Frame& frame : frames)
    if (std::abs(frame.left) > threshold || std::abs(frame.right) > threshold) ++count;
  return count;
}

}  // namespace sdltest
