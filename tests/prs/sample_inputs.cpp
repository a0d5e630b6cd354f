#include "sample_inputs.h"

#include <random>

#include "render/bmp_codec.h"

namespace prstest {

// `alphabet` must not be 0. Small values give bytes from 0 to `alphabet` - 1, which makes short
// matches frequent.
Bytes RandomBytes(std::size_t size, unsigned seed, unsigned alphabet) {
  std::mt19937 rng(seed);
  Bytes data(size);
  for (auto& b : data) b = static_cast<std::uint8_t>(rng() % alphabet);
  return data;
}

Bytes Runs(std::size_t size, unsigned seed, unsigned longest) {
  std::mt19937 rng(seed);
  Bytes data;
  while (data.size() < size) data.insert(data.end(), 1 + rng() % longest, static_cast<std::uint8_t>(rng()));
  // The last run usually overshoots `size` and is cut here. Neighbouring runs can draw the same
  // byte and so join into one longer than `longest`.
  data.resize(size);
  return data;
}

Bytes RepeatedWindowBlock(unsigned seed) {
  Bytes block = RandomBytes(16384, seed);
  Bytes data;
  for (int copy = 0; copy < 3; ++copy) data.insert(data.end(), block.begin(), block.end());
  std::mt19937 rng(seed);
  // Offsets start at 16384, so the first copy stays intact. The XOR changes a byte whatever its
  // value, and a position drawn twice is restored, so at most 40 bytes differ.
  for (int i = 0; i < 40; ++i) data[16384 + rng() % 32768] ^= 0x55;
  return data;
}

namespace {

std::uint8_t Clamp(int v) { return static_cast<std::uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v); }

}  // namespace

Bytes NoisyGradientBmp(int width, int height, unsigned seed) {
  std::mt19937 rng(seed);
  render::Surface surface(width, height, render::PixelFormat::pf24bit);
  for (int y = 0; y < height; ++y) {
    auto row = surface.ScanLine(y);
    for (int x = 0; x < width; ++x) {
      const int noise = static_cast<int>(rng() % 9) - 4;
      row[3 * x] = Clamp(x * 255 / width + noise);
      row[3 * x + 1] = Clamp(y * 255 / height + noise);
      row[3 * x + 2] = Clamp((x + y) * 127 / (width + height) + 64 + noise);
    }
  }
  return render::WriteBmp24(surface);
}

Bytes CelBmp(int width, int height, unsigned seed) {
  std::mt19937 rng(seed);
  render::Surface surface(width, height, render::PixelFormat::pf24bit);
  struct Disc {
    int x, y, r;
    render::TColor color;
  };
  std::vector<Disc> discs;
  for (int i = 0; i < 12; ++i)
    discs.push_back({static_cast<int>(rng() % width), static_cast<int>(rng() % height),
                     static_cast<int>(10 + rng() % (height / 2 + 1)),
                     static_cast<render::TColor>(rng() & 0xFFFFFF)});
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      render::TColor color = render::RGB(200, 220, 240);
      for (const Disc& d : discs)
        if ((x - d.x) * (x - d.x) + (y - d.y) * (y - d.y) < d.r * d.r) color = d.color;
      surface.SetPixel(x, y, color);
    }
  return render::WriteBmp24(surface);
}

Bytes PalettedBmp(int width, int height, unsigned seed) {
  std::mt19937 rng(seed);
  render::Surface surface(width, height, render::PixelFormat::pf8bit);
  std::vector<render::TColor> palette(256);
  for (unsigned i = 0; i < 256; ++i) palette[i] = render::RGB(i, 255 - i, i / 2);
  surface.SetPalette(palette);
  for (int y = 0; y < height; ++y) {
    auto row = surface.ScanLine(y);
    for (int x = 0; x < width; ++x)
      row[x] = Clamp((x * 200 / width) + (y * 55 / height) + ((rng() % 4 == 0) ? 1 : 0));
  }
  return render::WriteBmp(surface);
}

const std::vector<Sample>& AllSamples() {
  // Built on the first call and kept until the program ends, so references into it stay valid.
  // Names become test names, so they must be unique and hold just letters and digits.
  static const std::vector<Sample> samples = [] {
    std::vector<Sample> list = {
        {"Empty", {}},
        {"OneByte", {7}},
        {"TwoZeros", {0, 0}},
        {"ThreeZeros", {0, 0, 0}},
        {"Zeros100000", Bytes(100000, 0)},
        {"Ones300", Bytes(300, 1)},
        {"Runs", Runs(60000, 3, 300)},
        {"ShortRuns", Runs(30000, 4, 6)},
        {"TwoLetters", RandomBytes(50000, 5, 2)},
        {"FourLetters", RandomBytes(20000, 6, 4)},
        {"RepeatedWindowBlock", RepeatedWindowBlock(7)},
        {"NoisyGradient", NoisyGradientBmp(200, 120, 8)},
        {"Cel", CelBmp(320, 100, 9)},
        {"Paletted", PalettedBmp(256, 200, 10)},
    };
    // The sizes sit on both sides of the 4095 limit of a coded distance and of the 16384-byte
    // window.
    for (std::size_t size : {1, 2, 3, 5, 8, 9, 17, 100, 4095, 4096, 4097, 16383, 16384, 16385, 70000})
      list.push_back({"Random" + std::to_string(size), RandomBytes(size, static_cast<unsigned>(size))});
    return list;
  }();
  return samples;
}

}  // namespace prstest
