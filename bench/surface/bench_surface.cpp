// The copies every frame makes: the composed 16-bit frame onto the window's
// picture, and the message window's area into its 24-bit scratch surface;
// each beside a plain memcpy of the bytes it writes.
#include <benchmark/benchmark.h>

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

void BM_DrawFrame16ToDevice(benchmark::State& state) {
  const Surface frame = Frame();
  Surface picture(640, 480, PixelFormat::pfDevice);
  for (auto _ : state) {
    picture.Draw(0, 0, frame);
    benchmark::DoNotOptimize(picture.ScanLine(0).data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * 640 * 480 * 4);
}
BENCHMARK(BM_DrawFrame16ToDevice);

void BM_CopyWindowArea16To24(benchmark::State& state) {
  const Surface frame = Frame();
  Surface area(564, 84, PixelFormat::pf24bit);
  for (auto _ : state) {
    area.CopyRect({0, 0, 564, 84}, frame, {38, 382, 602, 466});
    benchmark::DoNotOptimize(area.ScanLine(0).data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * 564 * 84 * 3);
}
BENCHMARK(BM_CopyWindowArea16To24);

// The reference: copying the same number of bytes with nothing to convert.
void MemcpyReference(benchmark::State& state, size_t bytes) {
  const std::vector<uint8_t> from(bytes, 0x5A);
  std::vector<uint8_t> into(bytes);
  for (auto _ : state) {
    std::memcpy(into.data(), from.data(), bytes);
    benchmark::DoNotOptimize(into.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
}
void BM_MemcpyFrameBytes(benchmark::State& state) { MemcpyReference(state, 640 * 480 * 4); }
void BM_MemcpyWindowAreaBytes(benchmark::State& state) { MemcpyReference(state, 564 * 84 * 3); }
BENCHMARK(BM_MemcpyFrameBytes);
BENCHMARK(BM_MemcpyWindowAreaBytes);

}  // namespace

BENCHMARK_MAIN();
