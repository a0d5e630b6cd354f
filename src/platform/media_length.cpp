#include "platform/media_length.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string_view>

namespace platform {

namespace {

// A read position in a byte span. A read past the end takes nothing, leaves
// the position at the end and marks the cursor as failed.
class Cursor {
 public:
  explicit Cursor(std::span<const uint8_t> data) : data_(data) {}

  size_t Left() const { return data_.size() - pos_; }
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

constexpr uint32_t kDefaultTempo = 500000;  // microseconds a quarter note
// Far beyond any track; keeps the conversion to an integer defined.
constexpr double kLongestMs = 1e15;

int64_t RoundUpMs(double micros) {
  return static_cast<int64_t>(std::ceil(std::min(micros / 1000, kLongestMs)));
}

// Data bytes after a channel status byte.
int DataBytes(uint8_t status) { return (status & 0xE0) == 0xC0 ? 1 : 2; }

struct TrackScan {
  std::map<int64_t, uint32_t>& tempos;
  int64_t endTick = 0;
};

// Reads one track's events; false when an event does not parse. Running
// status carries across meta and system-exclusive events, as lenient players
// read it.
bool ScanTrack(std::span<const uint8_t> body, TrackScan& scan) {
  Cursor in(body);
  int64_t tick = 0;
  uint8_t status = 0;
  while (!in.AtEnd()) {
    tick += in.Vlq();
    uint8_t b = in.Byte();
    if (b == 0xFF) {
      uint8_t type = in.Byte();
      auto data = in.Take(in.Vlq());
      if (in.Failed()) return false;
      if (type == 0x51 && data.size() == 3)
        scan.tempos[tick] = uint32_t(data[0]) << 16 | data[1] << 8 | data[2];
      if (type == 0x2F) break;
    } else if (b == 0xF0 || b == 0xF7) {
      in.Take(in.Vlq());
    } else if (b & 0x80) {
      if (b > 0xEF) return false;  // no system common or real-time messages in a file
      status = b;
      in.Take(DataBytes(status));
    } else {
      if (status == 0) return false;   // a data byte with no status before it
      in.Take(DataBytes(status) - 1);  // b was the first data byte
    }
    if (in.Failed()) return false;
  }
  scan.endTick = tick;
  return true;
}

// Microseconds from tick 0 to `end` with the tempo map.
double TempoMicros(const std::map<int64_t, uint32_t>& tempos, int64_t end, uint32_t ticksPerQuarter) {
  double micros = 0;
  int64_t at = 0;
  uint32_t tempo = kDefaultTempo;
  for (auto [tick, next] : tempos) {
    if (tick >= end) break;
    micros += double(tick - at) * tempo / ticksPerQuarter;
    at = tick;
    tempo = next;
  }
  return micros + double(end - at) * tempo / ticksPerQuarter;
}

// SMPTE division: frames a second in the high byte as a negative number (-29
// stands for 29.97 drop-frame), ticks a frame in the low byte.
std::optional<double> SmpteTicksPerSecond(uint32_t division) {
  int fps = -static_cast<int8_t>(division >> 8);
  uint32_t perFrame = division & 0xFF;
  if (perFrame == 0) return std::nullopt;
  switch (fps) {
    case 24:
    case 25:
    case 30:
      return double(fps) * perFrame;
    case 29:
      return 30000.0 / 1001 * perFrame;
    default:
      return std::nullopt;
  }
}

}  // namespace

std::optional<int64_t> MidiLengthMs(std::span<const uint8_t> file) {
  Cursor in(file);
  if (!in.Tag("MThd")) return std::nullopt;
  uint32_t headerLength = in.Be(4);
  Cursor header(in.Take(headerLength));
  if (in.Failed() || headerLength < 6) return std::nullopt;
  header.Be(2);  // every format is read as tracks that play together
  uint32_t tracks = header.Be(2), division = header.Be(2);
  if (division == 0) return std::nullopt;
  std::optional<double> smpte;
  if (division & 0x8000) {
    smpte = SmpteTicksPerSecond(division);
    if (!smpte) return std::nullopt;
  }

  std::map<int64_t, uint32_t> tempos;
  int64_t endTick = 0;
  for (uint32_t found = 0; found < tracks;) {
    bool isTrack = in.Tag("MTrk");
    auto body = in.Take(in.Be(4));
    if (in.Failed()) return std::nullopt;  // fewer tracks than the header says, or one cut short
    if (!isTrack) continue;                // chunks of other kinds are skipped
    TrackScan scan{tempos};
    if (!ScanTrack(body, scan)) return std::nullopt;
    endTick = std::max(endTick, scan.endTick);
    ++found;
  }
  if (smpte) return RoundUpMs(double(endTick) * 1e6 / *smpte);
  return RoundUpMs(TempoMicros(tempos, endTick, division));
}

std::optional<int64_t> WaveLengthMs(std::span<const uint8_t> file) {
  Cursor in(file);
  if (!in.Tag("RIFF")) return std::nullopt;
  in.Le(4);
  if (!in.Tag("WAVE")) return std::nullopt;
  uint32_t byteRate = 0;
  while (in.Left() >= 8) {
    auto id = in.Take(4);
    bool isFormat = std::equal(id.begin(), id.end(), "fmt "),
         isData = std::equal(id.begin(), id.end(), "data");
    uint32_t size = in.Le(4);
    auto body = in.Take(std::min<size_t>(size, in.Left()));
    if (isFormat) {
      if (body.size() < 16) return std::nullopt;
      Cursor format(body.subspan(8));
      byteRate = format.Le(4);
    } else if (isData) {
      if (byteRate == 0) return std::nullopt;
      return RoundUpMs(double(body.size()) * 1e6 / byteRate);
    }
    if (size & 1) in.Take(std::min<size_t>(1, in.Left()));  // the pad byte
  }
  return std::nullopt;
}

}  // namespace platform
