// The work of one transition frame, kind by kind, on the real engine with
// the frame pacing taken out; each beside a plain full-screen Draw of the
// composed frame onto the window's picture, measured in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/context.h"
#include "engine/engine.h"
#include "host/headless/headless_platform.h"

namespace {

// Frames are counted, not held.
class UnpacedPlatform : public host::headless::HeadlessPlatform {
 public:
  using HeadlessPlatform::HeadlessPlatform;
  void FramePause() override { ++frames; }
  int64_t frames = 0;
};

std::string MakeTempFolder() {
  std::string pattern = "/tmp/bench_transitions_XXXXXX";
  if (!mkdtemp(pattern.data())) std::abort();
  return pattern;
}

// Picture-like content: a gradient with some fine detail.
void Paint(render::Surface& surface, int seed) {
  for (int y = 0; y < surface.Height(); ++y)
    for (int x = 0; x < surface.Width(); ++x)
      surface.SetPixel(x, y, render::RGB(x * 255 / 640 + seed, y * 255 / 480, (x ^ y ^ seed) & 255));
}

struct Rig {
  Rig() {
    platform =
        std::make_unique<UnpacedPlatform>(host::headless::HeadlessOptions{folder, 1920, 1080, "-", folder});
    platform->Files().SetRoot(folder);
    engine = std::make_unique<engine::Engine>(*platform);
    Paint(*engine::Context(*engine).pictures.bmpBackground, 0);
    Paint(engine->windowPicture, 99);
    engine::Context(*engine).pictures.bmpScreen->Draw(0, 0, *engine::Context(*engine).pictures.bmpBackground);
  }
  ~Rig() {
    engine.reset();
    platform.reset();
    std::filesystem::remove_all(folder);
  }
  std::string folder = MakeTempFolder();  // an empty game folder, also the settings folder
  std::unique_ptr<UnpacedPlatform> platform;
  std::unique_ptr<engine::Engine> engine;
};

Rig& SharedRig() {
  static Rig rig;
  return rig;
}

using Clock = std::chrono::steady_clock;

// The reference: windowPicture.Draw of the whole 16-bit frame, the copy that every
// frame of a cut makes. The best of a few batches, in nanoseconds.
double FullScreenDrawNs() {
  static const double ns = [] {
    Rig& rig = SharedRig();
    double best = 1e30;
    for (int batch = 0; batch < 7; ++batch) {
      const auto start = Clock::now();
      for (int i = 0; i < 50; ++i)
        rig.engine->windowPicture.Draw(0, 0, *engine::Context(*rig.engine).pictures.bmpScreen);
      best = std::min(best, std::chrono::duration<double, std::nano>(Clock::now() - start).count() / 50);
    }
    return best;
  }();
  return ns;
}

void BM_FullScreenDraw(benchmark::State& state) {
  Rig& rig = SharedRig();
  for (auto _ : state) {
    rig.engine->windowPicture.Draw(0, 0, *engine::Context(*rig.engine).pictures.bmpScreen);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["vs_draw"] = 1.0;
}
BENCHMARK(BM_FullScreenDraw);

// One whole transition per iteration; reported per frame.
void BM_Transition(benchmark::State& state) {
  Rig& rig = SharedRig();
  const int kind = static_cast<int>(state.range(0));
  rig.engine->Scene().SetGraphicMode(static_cast<int>(state.range(1)));
  const double drawNs = FullScreenDrawNs();
  const int64_t framesBefore = rig.platform->frames;
  const auto start = Clock::now();
  for (auto _ : state) {
    rig.engine->PlayTransition(kind);
    benchmark::ClobberMemory();
  }
  const double ns = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
  const double frames = static_cast<double>(rig.platform->frames - framesBefore);
  state.SetItemsProcessed(static_cast<int64_t>(frames));  // frames per second
  state.counters["frames"] = frames / static_cast<double>(state.iterations());
  state.counters["frame_us"] = ns / frames / 1000;
  state.counters["vs_draw"] = ns / frames / drawNs;
}
BENCHMARK(BM_Transition)
    ->ArgNames({"kind", "m"})
    ->ArgsProduct({benchmark::CreateDenseRange(0, 14, 1), {1}})
    ->Args({5, 2})
    ->Args({6, 2})
    ->Args({7, 2})
    ->Args({8, 2})
    ->Args({12, 2})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
