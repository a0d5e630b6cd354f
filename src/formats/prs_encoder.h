// Writing PRS pictures (the picture tool and the tests' game folders; the
// engine only reads them). Header bytes 0-1 are "PR", bytes 5-7 zero.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace formats {

enum class Parse {
  kOptimal,  // the smallest stream the format allows for the data
  kGreedy,   // the longest match at each position
};

// The longest match at one position, over every distance the format can
// express, capped at the longest table length and at the end of the data;
// length 0 when no match of the shortest table length exists and none
// reaches the end. Distance 0 means a whole window back.
struct Match {
  std::uint8_t length = 0;
  std::uint16_t distance = 0;
};

// The match at every position of `data`, as the decoder sees it: bytes before
// the start of the data are the window's initial zeros.
std::vector<Match> FindLongestMatches(std::span<const std::uint8_t> data);

// A whole PRS file for `data`: header, then whole groups, the last one padded
// with zero literals past the end of the data. Throws std::length_error for
// data longer than kMaxDecodedSize bytes.
std::vector<std::uint8_t> Encode(std::span<const std::uint8_t> data, Parse parse = Parse::kOptimal);

}  // namespace formats
