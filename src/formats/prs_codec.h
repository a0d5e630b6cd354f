// The PRS picture format: an 8-byte header whose bytes 2-4 hold the decoded
// size, then groups of one flag byte and eight items (bit 7 describes the
// first item; a set bit is a two-byte reference into a 16384-byte window, a
// clear bit a literal byte). The decoded data is a BMP file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace formats {

inline constexpr std::size_t kHeaderSize = 8;
inline constexpr std::size_t kWindowSize = 16384;
inline constexpr std::size_t kItemsPerGroup = 8;
inline constexpr std::uint32_t kMaxDecodedSize = 0xFFFFFF;  // three header bytes
inline constexpr std::size_t kMaxDistance = 4095;           // distance 0 reaches kWindowSize back
inline constexpr std::array<std::uint8_t, 16> kLengthTable = {3,  4,  5,  6,  7,  8,  9,  10,
                                                              11, 12, 14, 16, 24, 32, 64, 128};

// How far back a reference reads: distance 0 takes the byte written a whole
// window earlier.
constexpr std::size_t BackDistance(std::size_t distance) { return distance == 0 ? kWindowSize : distance; }

// The decoded size from header bytes 2-4 (missing bytes count as zero).
std::uint32_t HeaderSize(std::span<const std::uint8_t> file);

// Whole groups take at most 17 bytes and give at least 8, so the decoder
// reads no more of a file than this for a decoded size.
constexpr std::size_t InputBound(std::uint32_t decodedSize) {
  return kHeaderSize + (decodedSize / kItemsPerGroup + 1) * (1 + 2 * kItemsPerGroup);
}
// No PRS file needs more bytes than this.
inline constexpr std::size_t kMaxFileSize = InputBound(kMaxDecodedSize);

struct DecodeResult {
  std::uint32_t headerSize = 0;
  // False when the file ended before the header size was reached; the
  // output then holds every byte the file gave.
  bool complete = false;
  // Bytes after the header the decoder read, in whole groups; more than the
  // file holds when its last group is cut short.
  std::size_t streamBytes = 0;
};

// Decodes a whole PRS file into `out`, in whole groups as the engine does;
// the decoded data is the first headerSize bytes of the output. A file cut
// short reads as zero bytes past its end, and decoding ends after the group
// in which the file ran out, so a header size above what the data gives
// yields only what the data gives. `out`'s contents are replaced and its
// capacity is kept (it grows only for a larger picture), so a reused buffer
// of 1 MiB takes a 640x480 picture without allocating.
DecodeResult Decode(std::span<const std::uint8_t> file, std::vector<std::uint8_t>& out);

}  // namespace formats
