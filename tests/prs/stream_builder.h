// Hand-made PRS files item by item, for decoder cases.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace prstest {

// Appends items in groups of eight behind a flag byte that `Begin` reserves and then fills in.
// Each item must call `Begin` before pushing its bytes, or the flag byte would land after them.
class StreamBuilder {
 public:
  StreamBuilder& Literal(std::uint8_t value) {
    Begin(false);
    stream_.push_back(value);
    return *this;
  }
  StreamBuilder& Literals(std::size_t count, std::uint8_t value) {
    for (std::size_t i = 0; i < count; ++i) Literal(value);
    return *this;
  }
  StreamBuilder& Reference(unsigned lengthIndex, unsigned distance) {
    Begin(true);
    // `lengthIndex` must be below 16, or it spills into the distance bits. Distance 37 with index
    // 1 gives 0x51, 0x02.
    stream_.push_back(static_cast<std::uint8_t>((distance & 15) << 4 | lengthIndex));
    stream_.push_back(static_cast<std::uint8_t>(distance >> 4));
    return *this;
  }
  // Header with `size`, then the items, the last group filled with literals.
  std::vector<std::uint8_t> File(std::uint32_t size) {
    while (items_ % 8 != 0) Literal(0);
    std::vector<std::uint8_t> file(8 + stream_.size());
    file[2] = static_cast<std::uint8_t>(size);
    file[3] = static_cast<std::uint8_t>(size >> 8);
    file[4] = static_cast<std::uint8_t>(size >> 16);
    for (std::size_t i = 0; i < stream_.size(); ++i) file[8 + i] = stream_[i];
    return file;
  }

 private:
  void Begin(bool reference) {
    if (items_ % 8 == 0) {
      flagAt_ = stream_.size();
      stream_.push_back(0);
    }
    // The first item takes the top bit; the third sets 0x80 >> 2 = 0x20.
    if (reference) stream_[flagAt_] |= static_cast<std::uint8_t>(0x80 >> items_ % 8);
    ++items_;
  }

  std::vector<std::uint8_t> stream_;
  // An index rather than a pointer, since `stream_` may reallocate as it grows.
  std::size_t flagAt_ = 0;
  std::size_t items_ = 0;
};

}  // namespace prstest
