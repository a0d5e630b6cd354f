// The engine's per-frame work: shading the message window's background,
// composing the frame, and presenting one frame on a real SDL window, each
// next to a plain memcpy of the frame's bytes measured in the same run; and
// the interpreter's pass over a script that loops without waiting.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "host/sdl/sdl_platform.h"

namespace {

// One engine on a tiny game, made once for all benchmarks.
testsupport::EngineSession& Session() {
  static testsupport::GameFolder game = [] {
    testsupport::GameFolder folder("bench");
    folder.Script("main", "; nothing");
    return folder;
  }();
  static testsupport::EngineSession session(game);
  engine::Engine& e = session.Engine();
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      e.Scene().Surfaces().bmpScreen->SetPixel(x, y, render::RGB(x, y, x ^ y));
  return session;
}

void BM_Memcpy(benchmark::State& state) {
  const size_t bytes = static_cast<size_t>(state.range(0));
  std::vector<char> from(bytes, 1), to(bytes);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
// The shaded area (564x84 at 24 bits) and the device frame (640x480x4).
BENCHMARK(BM_Memcpy)->Arg(564 * 84 * 3)->Arg(640 * 480 * 4);

void BM_ShadeWindowArea(benchmark::State& state) {
  engine::Engine& e = Session().Engine();
  // The window on the main picture, where its area is shaded.
  e.WriteSetting("TextWind", 0);
  e.ReloadSettings();
  for (auto _ : state) e.ShadeWindowArea();
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * 564 * 84 * 3));
}
BENCHMARK(BM_ShadeWindowArea);

void BM_RefreshScreen(benchmark::State& state) {
  engine::Engine& e = Session().Engine();
  e.OpenTextWindow();
  for (auto _ : state) e.RefreshScreen();
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * 640 * 480 * 4));
}
BENCHMARK(BM_RefreshScreen);

// Uploading the 640x480 picture to the window and presenting it.
void BM_PresentFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  std::unique_ptr<host::Platform> sdl;
  try {
    sdl = host::sdl::CreateSdlPlatform({"/tmp", 1, false, ""});
  } catch (const std::exception& error) {
    state.SkipWithError(error.what());
    return;
  }
  auto window = sdl->CreateWindow(host::WindowRole::Main);
  window->SetClientWidth(640);
  window->SetClientHeight(480);
  window->Picture().SetSize(640, 480);
  window->Picture().Draw(0, 0, *Session().Engine().State().presentation.pictures.bmpScreen);
  window->Show();
  for (auto _ : state) window->Update();
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * 640 * 480 * 4));
}
BENCHMARK(BM_PresentFrame);

// One interpreter pass of a script that loops without waiting, as a broken
// script of a real game can: the pass ends at its line limit. A tag that the
// line ends before its "]" lets the pass go on, as a closed one at the end of
// a line would not. A loop over a missing voice or picture is to cost no more
// than one over a tag that touches no file ([col, the reference in the same
// run).
void BM_RunawayPass(benchmark::State& state, const char* line) {
  testsupport::GameFolder game("runaway");
  game.Script("main", std::string(":\n") + line + "\n*go ");
  testsupport::EngineSession session(game);
  engine::Engine& e = session.Engine();
  for (auto _ : state) {
    e.RunScript();
    benchmark::DoNotOptimize(e.State().run.script.scriptPos);
  }
}
BENCHMARK_CAPTURE(BM_RunawayPass, ColourTag, "[col 1");
BENCHMARK_CAPTURE(BM_RunawayPass, MissingVoiceTag, "[voice v1");
BENCHMARK_CAPTURE(BM_RunawayPass, MissingPictureTag, "[gra A1");
BENCHMARK_CAPTURE(BM_RunawayPass, Comment, "; nothing");
BENCHMARK_CAPTURE(BM_RunawayPass, MissingVoice, "*voice v1");
BENCHMARK_CAPTURE(BM_RunawayPass, MissingPicture, "*gra A1");
BENCHMARK_CAPTURE(BM_RunawayPass, CallOfAMissingScript, "*call nothing");

}  // namespace

BENCHMARK_MAIN();
