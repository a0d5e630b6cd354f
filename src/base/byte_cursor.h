// A read position in a byte span, for the readers of outside files (MIDI,
// WAV). A read past the end takes nothing, leaves the position
// at the end and marks the cursor as failed, so a reader checks once.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace base {

class ByteCursor {
 public:
  explicit ByteCursor(std::span<const uint8_t> data) : data_(data) {}

  size_t Left() const { return data_.size() - pos_; }
  size_t Pos() const { return pos_; }
  bool AtEnd() const { return pos_ == data_.size(); }
  bool Failed() const { return failed_; }

  std::span<const uint8_t> Take(size_t n) {
    if (n > Left()) {
      failed_ = true;
      pos_ = data_.size();
      return {};
    }
    auto taken = data_.subspan(pos_, n);
    pos_ += n;
    return taken;
  }
  uint8_t Byte() {
    auto taken = Take(1);
    return taken.empty() ? 0 : taken[0];
  }
  uint32_t Be(size_t n) {
    uint32_t value = 0;
    for (uint8_t b : Take(n)) value = value << 8 | b;
    return value;
  }
  uint32_t Le(size_t n) {
    uint32_t value = 0, shift = 0;
    for (uint8_t b : Take(n)) {
      value |= uint32_t(b) << shift;
      shift += 8;
    }
    return value;
  }
  bool Tag(std::string_view four) {
    auto taken = Take(4);
    return !taken.empty() && std::equal(four.begin(), four.end(), taken.begin());
  }
  // A MIDI variable-length quantity of at most four bytes.
  uint32_t Vlq() {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      uint8_t b = Byte();
      value = value << 7 | (b & 0x7F);
      if (!(b & 0x80)) return value;
    }
    failed_ = true;
    return value;
  }

 private:
  std::span<const uint8_t> data_;
  size_t pos_ = 0;
  bool failed_ = false;
};

}  // namespace base
