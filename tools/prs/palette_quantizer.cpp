#include "palette_quantizer.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace prstool {
namespace {

using render::TColor;
// Also the number of values a std::uint8_t index can take, which the casts to that type rely on.
constexpr std::size_t kColors = 256;

struct Bin {
  TColor color;
  std::uint64_t count;
};

// Channel 0 is the lowest byte: for 0x204060, channel 0 is 0x60 and channel 2 is 0x20.
unsigned Channel(TColor color, int channel) { return color >> (8 * channel) & 255; }

// A run of bins with the channel along which it spreads widest.
struct Box {
  // Half-open range of indices into the bins: end is one past the last bin.
  std::size_t begin = 0, end = 0;
  int channel = 0;
  unsigned range = 0;
  std::uint64_t pixels = 0;

  // Splitting the box with the most pixels times spread first keeps the
  // error over the whole picture low.
  double Priority() const {
    // A box of one bin cannot be split, so it ranks below the others. Otherwise a range of 10 over
    // 300 pixels (3000) goes before a range of 200 over 10 pixels (2000).
    return end - begin < 2 ? -1.0 : static_cast<double>(range) * static_cast<double>(pixels);
  }
};

// The range must hold at least one bin, or high - low would wrap around.
Box MakeBox(const std::vector<Bin>& bins, std::size_t begin, std::size_t end) {
  Box box{begin, end, 0, 0, 0};
  for (int channel = 0; channel < 3; ++channel) {
    unsigned low = 255, high = 0;
    for (std::size_t i = begin; i < end; ++i) {
      low = std::min(low, Channel(bins[i].color, channel));
      high = std::max(high, Channel(bins[i].color, channel));
    }
    // With >= the later channel wins a tie: spreads of 40, 40 and 10 choose channel 1.
    if (high - low >= box.range) box.range = high - low, box.channel = channel;
  }
  for (std::size_t i = begin; i < end; ++i) box.pixels += bins[i].count;
  return box;
}

// Splits at the pixel-weighted median of the box's widest channel.
std::pair<Box, Box> Split(std::vector<Bin>& bins, const Box& box) {
  const auto first = bins.begin() + static_cast<std::ptrdiff_t>(box.begin);
  const auto last = bins.begin() + static_cast<std::ptrdiff_t>(box.end);
  // Sorts only this box's bins, so the ranges of the other boxes stay valid. The whole colour
  // breaks ties, which makes the order independent of how std::sort treats equal keys.
  std::sort(first, last, [&](const Bin& a, const Bin& b) {
    const unsigned ca = Channel(a.color, box.channel), cb = Channel(b.color, box.channel);
    return ca != cb ? ca < cb : a.color < b.color;
  });
  std::uint64_t seen = 0;
  std::size_t middle = box.begin + 1;
  // Stops before the last bin so that both halves keep at least one. Counts of 1, 1 and 8 never
  // reach half of 10 within the loop, and the split falls before the 8.
  for (std::size_t i = box.begin; i + 1 < box.end; ++i) {
    seen += bins[i].count;
    middle = i + 1;
    if (2 * seen >= box.pixels) break;
  }
  return {MakeBox(bins, box.begin, middle), MakeBox(bins, middle, box.end)};
}

TColor MeanColor(const std::vector<Bin>& bins, const Box& box) {
  std::uint64_t sum[3] = {};
  for (std::size_t i = box.begin; i < box.end; ++i)
    for (int channel = 0; channel < 3; ++channel)
      sum[channel] += Channel(bins[i].color, channel) * bins[i].count;
  auto mean = [&](int channel) {
    return static_cast<unsigned>((sum[channel] + box.pixels / 2) / box.pixels);
  };
  return render::RGB(mean(0), mean(1), mean(2));
}

// Takes the bins by value because Split reorders them; the caller's vector keeps its order.
std::vector<TColor> MedianCut(std::vector<Bin> bins) {
  std::vector<Box> boxes = {MakeBox(bins, 0, bins.size())};
  while (boxes.size() < kColors) {
    const auto widest = std::max_element(
        boxes.begin(), boxes.end(), [](const Box& a, const Box& b) { return a.Priority() < b.Priority(); });
    // Even the best box holds a single bin, so nothing is left to split.
    if (widest->Priority() < 0) break;
    const auto [low, high] = Split(bins, *widest);
    *widest = low;
    // push_back may move the boxes and invalidate widest, so the low half has to be stored first.
    boxes.push_back(high);
  }
  std::vector<TColor> palette;
  for (const Box& box : boxes) palette.push_back(MeanColor(bins, box));
  return palette;
}

// Compares squared distances over the three channels. On a tie the lowest index wins, as only a
// smaller distance replaces the best.
std::uint8_t Nearest(const std::vector<TColor>& palette, TColor color) {
  std::size_t best = 0;
  unsigned bestDistance = ~0u;
  for (std::size_t i = 0; i < palette.size(); ++i) {
    unsigned distance = 0;
    for (int channel = 0; channel < 3; ++channel) {
      const int d =
          static_cast<int>(Channel(color, channel)) - static_cast<int>(Channel(palette[i], channel));
      distance += static_cast<unsigned>(d * d);
    }
    if (distance < bestDistance) bestDistance = distance, best = i;
  }
  return static_cast<std::uint8_t>(best);
}

}  // namespace

Quantized QuantizeTo8Bit(const render::Surface& picture) {
  std::unordered_map<TColor, std::uint64_t> counts;
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x) ++counts[picture.Pixel(x, y)];
  std::vector<Bin> bins;
  for (const auto& [color, count] : counts) bins.push_back({color, count});
  std::sort(bins.begin(), bins.end(), [](const Bin& a, const Bin& b) { return a.color < b.color; });

  Quantized result;
  std::vector<TColor> palette;
  if (bins.size() <= kColors) {
    for (const Bin& bin : bins) palette.push_back(bin.color);
    result.exact = true;
  } else {
    palette = MedianCut(bins);
  }
  std::unordered_map<TColor, std::uint8_t> index;
  for (const Bin& bin : bins) index[bin.color] = Nearest(palette, bin.color);

  result.picture = render::Surface(picture.Width(), picture.Height(), render::PixelFormat::pf8bit);
  result.picture.SetPalette(palette);
  for (int y = 0; y < picture.Height(); ++y) {
    const auto row = result.picture.ScanLine(y);
    for (int x = 0; x < picture.Width(); ++x)
      row[static_cast<std::size_t>(x)] = index.at(picture.Pixel(x, y));
  }
  return result;
}

}  // namespace prstool
