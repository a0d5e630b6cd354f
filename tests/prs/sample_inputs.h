// Inputs for the encoder: byte patterns and small BMP pictures of the kinds
// the game's pictures are.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace prstest {

using Bytes = std::vector<std::uint8_t>;

struct Sample {
  std::string name;
  Bytes data;
};

Bytes RandomBytes(std::size_t size, unsigned seed, unsigned alphabet = 256);
// Runs of one byte, 1 to `longest` long.
Bytes Runs(std::size_t size, unsigned seed, unsigned longest);
// A random window-sized block written three times with a few bytes changed:
// the copies match only a whole window back.
Bytes RepeatedWindowBlock(unsigned seed);
// 24-bit BMP: a smooth gradient with noise on every pixel, as a photograph.
Bytes NoisyGradientBmp(int width, int height, unsigned seed);
// 24-bit BMP: flat areas with hard edges, as a cel picture.
Bytes CelBmp(int width, int height, unsigned seed);
// 8-bit paletted BMP: a dithered gradient.
Bytes PalettedBmp(int width, int height, unsigned seed);

// Every sample above in a few sizes, from empty to pictures past the window.
const std::vector<Sample>& AllSamples();

}  // namespace prstest
