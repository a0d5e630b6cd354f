// The copies every frame makes: the composed 16-bit frame onto the window's
// picture, and the message window's area into its 24-bit scratch surface;
// each beside a plain memcpy of the bytes it writes, and reported as a ratio
// to that memcpy measured in the same run (`vs_memcpy`).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "render/surface.h"

namespace {

using render::PixelFormat;
using render::Surface;

Surface Frame() {
  Surface frame(640, 480, PixelFormat::pf16bit);
  for (int y = 0; y < frame.Height(); ++y) {
    auto row = frame.ScanLine(y);
    for (size_t i = 0; i < row.size(); ++i)
      row[i] = static_cast<uint8_t>(i * 7 + static_cast<size_t>(y) * 13);
  }
  return frame;
}

using Clock = std::chrono::steady_clock;

// The best of a few batches of `work`, in nanoseconds a call.
template <class Work>
double BestNs(Work work) {
  double best = 1e30;
  for (int batch = 0; batch < 7; ++batch) {
    const auto start = Clock::now();
    for (int i = 0; i < 50; ++i) {
      work();
      benchmark::ClobberMemory();
    }
    best = std::min(best, std::chrono::duration<double, std::nano>(Clock::now() - start).count() / 50);
  }
  return best;
}

// The reference: copying the same number of bytes with nothing to convert.
// The copy lands half a page away from where its source sits in its page:
// large buffers start page-aligned, and a copy between addresses a multiple of
// 4 KiB apart runs at a fraction of its speed on some processors.
double MemcpyNs(size_t bytes) {
  constexpr size_t kHalfPage = 2048;
  const std::vector<uint8_t> from(bytes, 0x5A);
  std::vector<uint8_t> into(bytes + kHalfPage);
  return BestNs([&] {
    std::memcpy(into.data() + kHalfPage, from.data(), bytes);
    benchmark::DoNotOptimize(into.data());
  });
}

// Runs `copy` as the benchmark and reports it beside memcpy of `bytes`.
template <class Copy>
void AgainstMemcpy(benchmark::State& state, size_t bytes, Copy copy) {
  for (auto _ : state) {
    copy();
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
  const double memcpyNs = MemcpyNs(bytes);
  state.counters["memcpy_us"] = memcpyNs / 1000;
  state.counters["vs_memcpy"] = BestNs(copy) / memcpyNs;
}

void BM_DrawFrame16ToDevice(benchmark::State& state) {
  const Surface frame = Frame();
  Surface picture(640, 480, PixelFormat::pfDevice);
  AgainstMemcpy(state, 640 * 480 * 4, [&] {
    picture.Draw(0, 0, frame);
    benchmark::DoNotOptimize(picture.ScanLine(0).data());
  });
}
BENCHMARK(BM_DrawFrame16ToDevice);

void BM_CopyWindowArea16To24(benchmark::State& state) {
  const Surface frame = Frame();
  Surface area(564, 84, PixelFormat::pf24bit);
  AgainstMemcpy(state, 564 * 84 * 3, [&] {
    area.CopyRect({0, 0, 564, 84}, frame, {38, 382, 602, 466});
    benchmark::DoNotOptimize(area.ScanLine(0).data());
  });
}
BENCHMARK(BM_CopyWindowArea16To24);

// The message window onto the window's picture, as each character shows it.
void BM_DrawTextWindow24ToDevice(benchmark::State& state) {
  Surface text(576, 96, PixelFormat::pf24bit);
  for (int y = 0; y < text.Height(); ++y) {
    auto row = text.ScanLine(y);
    for (size_t i = 0; i < row.size(); ++i) row[i] = static_cast<uint8_t>(i * 5 + static_cast<size_t>(y) * 3);
  }
  Surface picture(640, 480, PixelFormat::pfDevice);
  AgainstMemcpy(state, 576 * 96 * 4, [&] {
    picture.Draw(32, 376, text);
    benchmark::DoNotOptimize(picture.ScanLine(376).data());
  });
}
BENCHMARK(BM_DrawTextWindow24ToDevice);

}  // namespace

BENCHMARK_MAIN();
