// Decoding 640x480 pictures: the PRS decoder against zlib's inflate and
// memcpy on the same decoded BMP bytes, in one run.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "formats/prs_codec.h"
#include "formats/prs_encoder.h"
#include "render/bmp_codec.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
// Both sizes hold for the 24-bit and the 8-bit pictures. At 24 bits a row is 640 * 3 = 1920 bytes,
// already a multiple of four, so the BMP rows need no padding.
constexpr int kWidth = 640, kHeight = 480;

// The cut to 0..255 has to come before the cast, since converting a double outside the range of
// uint8_t is undefined. The fraction is dropped, not rounded.
std::uint8_t Clamp(double v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0, 255.0)); }

// A photograph: soft light over a sky gradient and two blurred shapes, with
// sensor noise on every channel.
render::TColor PhotoColor(int x, int y, std::mt19937& rng) {
  std::normal_distribution<double> noise(0.0, 2.5);
  const double sky = 1.0 - y / static_cast<double>(kHeight);
  const double glow = std::exp(-(std::pow(x - 420.0, 2) + std::pow(y - 140.0, 2)) / 18000.0);
  const double hill = 1.0 / (1.0 + std::exp((y - 300.0 - 40.0 * std::sin(x / 90.0)) / 12.0));
  double r = 90 + 120 * sky * hill + 110 * glow, g = 110 + 90 * sky * hill + 80 * glow,
         b = 60 + 170 * sky * hill;
  r += (1 - hill) * 40, g += (1 - hill) * 70, b += (1 - hill) * 20;
  return render::RGB(Clamp(r + noise(rng)), Clamp(g + noise(rng)), Clamp(b + noise(rng)));
}

Bytes Photo() {
  std::mt19937 rng(1);
  render::Surface surface(kWidth, kHeight, render::PixelFormat::pf24bit);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) surface.SetPixel(x, y, PhotoColor(x, y, rng));
  return render::WriteBmp24(surface);
}

// A cel picture: flat colour areas with hard edges and dark outlines over a
// banded sky.
Bytes Cel() {
  std::mt19937 rng(2);
  render::Surface surface(kWidth, kHeight, render::PixelFormat::pf24bit);
  struct Shape {
    int x, y, rx, ry;
    render::TColor color;
  };
  std::vector<Shape> shapes;
  for (int i = 0; i < 18; ++i)
    shapes.push_back({static_cast<int>(rng() % kWidth), static_cast<int>(160 + rng() % 320),
                      static_cast<int>(30 + rng() % 120), static_cast<int>(20 + rng() % 90),
                      render::RGB(rng() % 256, rng() % 256, rng() % 256)});
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      render::TColor color = render::RGB(120 + y / 24 * 6, 170 + y / 24 * 3, 240);
      for (const Shape& s : shapes) {
        const double d = std::pow((x - s.x) / static_cast<double>(s.rx), 2) +
                         std::pow((y - s.y) / static_cast<double>(s.ry), 2);
        if (d < 1.0) color = d > 0.93 ? render::RGB(30, 20, 40) : s.color;
      }
      surface.SetPixel(x, y, color);
    }
  return render::WriteBmp24(surface);
}

// An 8-bit picture: the photograph in a 6x7x6 palette with ordered dither.
Bytes Paletted() {
  std::mt19937 rng(1);
  render::Surface surface(kWidth, kHeight, render::PixelFormat::pf8bit);
  std::vector<render::TColor> palette(256, render::clBlack);
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 7; ++g)
      for (int b = 0; b < 6; ++b) palette[(r * 7 + g) * 6 + b] = render::RGB(r * 51, g * 42 + g / 2, b * 51);
  surface.SetPalette(palette);
  constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  for (int y = 0; y < kHeight; ++y) {
    auto row = surface.ScanLine(y);
    for (int x = 0; x < kWidth; ++x) {
      const render::TColor c = PhotoColor(x, y, rng);
      const double t = (kBayer[y % 4][x % 4] + 0.5) / 16.0;
      auto level = [&](unsigned v, int steps) {
        return std::min(steps - 1, static_cast<int>(v * (steps - 1) / 255.0 + t));
      };
      row[x] = static_cast<std::uint8_t>((level(render::RedOf(c), 6) * 7 + level(render::GreenOf(c), 7)) * 6 +
                                         level(render::BlueOf(c), 6));
    }
  }
  return render::WriteBmp(surface);
}

// One test picture in each form. The decoders' results are compared with bmp, and greedySize is
// kept only to be reported.
struct Picture {
  std::string name;
  Bytes bmp, prs, zlib;
  std::size_t greedySize = 0;
};

Picture Prepare(std::string name, Bytes bmp) {
  Picture picture{std::move(name), std::move(bmp), {}, {}, 0};
  picture.prs = formats::Encode(picture.bmp);
  picture.greedySize = formats::Encode(picture.bmp, formats::Parse::kGreedy).size();
  uLongf size = compressBound(picture.bmp.size());
  picture.zlib.resize(size);
  compress2(picture.zlib.data(), &size, picture.bmp.data(), picture.bmp.size(), 6);
  picture.zlib.resize(size);
  return picture;
}

// The byte rate counts the BMP's bytes in every benchmark, not the compressed ones, so the figures
// of decoders, copy and encoder stand on the same scale.
void ReportSizes(benchmark::State& state, const Picture& picture) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * picture.bmp.size()));
  state.counters["bmp"] = static_cast<double>(picture.bmp.size());
  state.counters["prs"] = static_cast<double>(picture.prs.size());
  state.counters["greedy"] = static_cast<double>(picture.greedySize);
  state.counters["zlib"] = static_cast<double>(picture.zlib.size());
}

void PrsDecode(benchmark::State& state, const Picture* picture) {
  Bytes out;
  out.reserve(1 << 20);
  for (auto _ : state) {
    formats::Decode(picture->prs, out);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  if (out != picture->bmp) state.SkipWithError("decoded data differs");
  ReportSizes(state, *picture);
}

void ZlibInflate(benchmark::State& state, const Picture* picture) {
  Bytes out(picture->bmp.size());
  for (auto _ : state) {
    // uncompress() reads size as the room available and writes back the length produced, so it is
    // set again on every pass.
    uLongf size = out.size();
    uncompress(out.data(), &size, picture->zlib.data(), picture->zlib.size());
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  if (out != picture->bmp) state.SkipWithError("inflated data differs");
  ReportSizes(state, *picture);
}

void Memcpy(benchmark::State& state, const Picture* picture) {
  Bytes out(picture->bmp.size());
  for (auto _ : state) {
    std::memcpy(out.data(), picture->bmp.data(), out.size());
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  ReportSizes(state, *picture);
}

void PrsEncode(benchmark::State& state, const Picture* picture) {
  for (auto _ : state) benchmark::DoNotOptimize(formats::Encode(picture->bmp).data());
  ReportSizes(state, *picture);
}

}  // namespace

int main(int argc, char** argv) {
  // The benchmarks keep pointers to these elements, so the vector must outlive the runs and must
  // not change after registration.
  static const std::vector<Picture> pictures = {Prepare("photo", Photo()), Prepare("cel", Cel()),
                                                Prepare("paletted", Paletted())};
  for (const Picture& picture : pictures) {
    benchmark::RegisterBenchmark(("BM_PrsDecode/" + picture.name).c_str(), PrsDecode, &picture);
    benchmark::RegisterBenchmark(("BM_ZlibInflate/" + picture.name).c_str(), ZlibInflate, &picture);
    benchmark::RegisterBenchmark(("BM_Memcpy/" + picture.name).c_str(), Memcpy, &picture);
    benchmark::RegisterBenchmark(("BM_PrsEncode/" + picture.name).c_str(), PrsEncode, &picture)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(2);
  }
  // Initialize() takes out the flags it knows; whatever is left in argv is reported as an error
  // and ends the program with 1.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
