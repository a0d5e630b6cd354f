#include "platform/media_length.h"

#include <algorithm>
#include <map>
#include <vector>

namespace platform {

namespace {

class Reader {
 public:
  explicit Reader(std::span<const uint8_t> data) : data_(data) {}
  bool Has(size_t n) const { return pos_ + n <= data_.size(); }
  size_t Pos() const { return pos_; }
  void Seek(size_t pos) { pos_ = std::min(pos, data_.size()); }
  uint32_t Le(int bytes) {
    uint32_t value = 0;
    for (int i = 0; i < bytes && Has(1); ++i) value |= uint32_t(data_[pos_++]) << (8 * i);
    return value;
  }
  uint32_t Be(int bytes) {
    uint32_t value = 0;
    for (int i = 0; i < bytes && Has(1); ++i) value = value << 8 | data_[pos_++];
    return value;
  }
  uint8_t Byte() { return Has(1) ? data_[pos_++] : 0; }
  // A MIDI variable-length quantity: at most four bytes.
  uint32_t Vlq() {
    uint32_t value = 0;
    for (int i = 0; i < 4 && Has(1); ++i) {
      uint8_t b = data_[pos_++];
      value = value << 7 | (b & 0x7F);
      if (!(b & 0x80)) break;
    }
    return value;
  }
  bool Tag(const char* four) {
    if (!Has(4) || !std::equal(four, four + 4, data_.begin() + static_cast<long>(pos_))) return false;
    pos_ += 4;
    return true;
  }

 private:
  std::span<const uint8_t> data_;
  size_t pos_ = 0;
};

std::optional<int64_t> WaveLength(Reader in) {
  in.Seek(12);
  uint32_t byteRate = 0;
  while (in.Has(8)) {
    size_t tagAt = in.Pos();
    bool fmt = in.Tag("fmt "), data = !fmt && (in.Seek(tagAt), in.Tag("data"));
    if (!fmt && !data) in.Seek(tagAt + 4);
    uint32_t size = in.Le(4);
    size_t body = in.Pos();
    if (fmt && in.Has(12)) {
      in.Seek(body + 8);
      byteRate = in.Le(4);
    }
    if (data) {
      if (byteRate == 0) return std::nullopt;
      return int64_t(size) * 1000 / byteRate;
    }
    in.Seek(body + size + (size & 1));
  }
  return std::nullopt;
}

// Ends of all tracks in ticks, with the tempo changes of every track.
std::optional<int64_t> MidiLength(Reader in) {
  in.Seek(8);
  in.Be(2);  // format
  uint32_t tracks = in.Be(2), division = in.Be(2);
  if (division == 0 || (division & 0x8000)) return std::nullopt;
  std::map<int64_t, uint32_t> tempos{{0, 500000}};
  int64_t lastTick = 0;
  in.Seek(14);
  for (uint32_t t = 0; t < tracks && in.Has(8); ++t) {
    if (!in.Tag("MTrk")) return std::nullopt;
    size_t end = in.Pos() + 4 + in.Be(4);
    int64_t tick = 0;
    uint8_t status = 0;
    while (in.Pos() < end && in.Has(1)) {
      tick += in.Vlq();
      uint8_t b = in.Byte();
      if (b == 0xFF) {
        uint8_t type = in.Byte();
        uint32_t length = in.Vlq();
        size_t body = in.Pos();
        if (type == 0x51 && length == 3) tempos[tick] = in.Be(3);
        in.Seek(body + length);
        if (type == 0x2F) break;
      } else if (b == 0xF0 || b == 0xF7) {
        in.Seek(in.Pos() + in.Vlq());
      } else {
        if (b & 0x80) {
          status = b;
        } else {
          in.Seek(in.Pos() - 1);  // running status
        }
        int dataBytes = (status & 0xE0) == 0xC0 ? 1 : 2;
        in.Seek(in.Pos() + dataBytes);
      }
    }
    lastTick = std::max(lastTick, tick);
    in.Seek(end);
  }
  double micros = 0;
  int64_t at = 0;
  uint32_t tempo = 500000;
  for (auto [tick, next] : tempos) {
    if (tick >= lastTick) break;
    micros += double(tick - at) * tempo / division;
    at = tick;
    tempo = next;
  }
  micros += double(lastTick - at) * tempo / division;
  return static_cast<int64_t>(micros / 1000);
}

}  // namespace

std::optional<int64_t> MediaLengthMs(std::span<const uint8_t> file) {
  Reader in(file);
  if (in.Tag("RIFF")) {
    in.Le(4);
    return in.Tag("WAVE") ? WaveLength(in) : std::nullopt;
  }
  if (in.Tag("MThd")) return MidiLength(in);
  return std::nullopt;
}

}  // namespace platform
