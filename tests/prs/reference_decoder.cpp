/*
 * Decodes a PRS file with one `put` per byte, which feeds both the output and a zeroed ring that
 * references read from. Whole groups of eight items are decoded until the header's size is reached
 * or the input ends, and the excess is then cut off.
 */
#include "reference_decoder.h"

#include <array>

namespace prstest {

namespace {
constexpr std::array<std::size_t, 16> kLengths = {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 16, 24, 32, 64, 128};
constexpr std::size_t kRing = 16384;
}  // namespace

ReferenceResult ReferenceDecode(std::span<const std::uint8_t> file) {
  // Reads past the end give 0, so a truncated file still finishes its group.
  auto at = [&](std::size_t i) -> std::size_t { return i < file.size() ? file[i] : 0; };
  const std::size_t size = at(2) + at(3) * 256 + at(4) * 65536;
  std::array<std::uint8_t, kRing> window{};
  std::size_t writePos = 0;
  std::size_t readPos = 8;
  ReferenceResult result;
  std::vector<std::uint8_t> output;
  auto put = [&](std::uint8_t value) {
    output.push_back(value);
    window[writePos] = value;
    writePos = (writePos + 1) % kRing;
  };
  do {
    const std::size_t flags = at(readPos++);
    for (int bit = 7; bit >= 0; --bit) {
      if ((flags >> bit & 1) == 0) {
        ++result.counts.literals;
        put(static_cast<std::uint8_t>(at(readPos++)));
        continue;
      }
      const std::size_t b1 = at(readPos++);
      const std::size_t b2 = at(readPos++);
      const std::size_t length = kLengths[b1 & 15];
      // Bytes 0x5F and 0x02 give length 128 and distance 5 + 2 * 16 = 37.
      const std::size_t distance = (b1 >> 4) + b2 * 16;
      ++result.counts.references;
      if (output.size() >= kRing && distance == 0) ++result.counts.wholeWindowReferences;
      if (output.size() >= kRing && distance > writePos) ++result.counts.wrappingReferences;
      // Adding kRing first keeps the unsigned subtraction from wrapping. Distance 0 lands on the
      // slot about to be overwritten, the oldest byte.
      std::size_t source = (writePos + kRing - distance) % kRing;
      for (std::size_t i = 0; i < length; ++i) {
        // Copying bytewise lets a reference read its own output: distance 1 repeats the last byte.
        put(window[source]);
        source = (source + 1) % kRing;
      }
    }
  } while (output.size() < size && readPos < file.size());
  result.complete = output.size() >= size;
  if (output.size() > size) output.resize(size);
  result.data = std::move(output);
  result.streamBytes = readPos - 8;
  return result;
}

}  // namespace prstest
