#include "formats/midi_file.h"

#include <algorithm>
#include <map>

#include "base/byte_cursor.h"

namespace formats {

namespace {

constexpr uint32_t kDefaultTempo = 500000;  // microseconds a quarter note

// Data bytes after a channel status byte.
int DataBytes(uint8_t status) { return (status & 0xE0) == 0xC0 ? 1 : 2; }

struct TickEvent {
  int64_t tick;
  uint8_t status, data1, data2;
};

struct TrackScan {
  std::map<int64_t, uint32_t>& tempos;
  std::vector<TickEvent>& events;
  int64_t endTick = 0;
};

// Reads one track's events; false when an event does not parse. Running
// status carries across meta and system-exclusive events, as lenient players
// read it.
bool ScanTrack(std::span<const uint8_t> body, TrackScan& scan) {
  base::ByteCursor in(body);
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
      continue;
    }
    if (b == 0xF0 || b == 0xF7) {
      in.Take(in.Vlq());
      if (in.Failed()) return false;
      continue;
    }
    uint8_t first = b;
    if (b & 0x80) {
      if (b > 0xEF) return false;  // no system common or real-time messages in a file
      status = b;
      first = in.Byte();
    } else if (status == 0) {
      return false;  // a data byte with no status before it
    }
    uint8_t second = DataBytes(status) == 2 ? in.Byte() : 0;
    if (in.Failed()) return false;
    scan.events.push_back({tick, status, uint8_t(first & 0x7F), uint8_t(second & 0x7F)});
  }
  scan.endTick = tick;
  return true;
}

// Converts ticks to microseconds through the tempo map, for ticks asked in
// ascending order.
class TempoClock {
 public:
  TempoClock(const std::map<int64_t, uint32_t>& tempos, uint32_t ticksPerQuarter)
      : next_(tempos.begin()), end_(tempos.end()), ticksPerQuarter_(ticksPerQuarter) {}
  double Micros(int64_t tick) {
    for (; next_ != end_ && next_->first < tick; ++next_) {
      at_ += double(next_->first - atTick_) * tempo_ / ticksPerQuarter_;
      atTick_ = next_->first;
      tempo_ = next_->second;
    }
    return at_ + double(tick - atTick_) * tempo_ / ticksPerQuarter_;
  }

 private:
  std::map<int64_t, uint32_t>::const_iterator next_, end_;
  uint32_t ticksPerQuarter_;
  uint32_t tempo_ = kDefaultTempo;
  int64_t atTick_ = 0;
  double at_ = 0;
};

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

std::optional<MidiSequence> ReadMidiFile(std::span<const uint8_t> file) {
  base::ByteCursor in(file);
  if (!in.Tag("MThd")) return std::nullopt;
  uint32_t headerLength = in.Be(4);
  base::ByteCursor header(in.Take(headerLength));
  if (in.Failed() || headerLength < 6) return std::nullopt;
  header.Be(2);  // the format
  uint32_t tracks = header.Be(2), division = header.Be(2);
  if (division == 0) return std::nullopt;
  std::optional<double> smpte;
  if (division & 0x8000) {
    smpte = SmpteTicksPerSecond(division);
    if (!smpte) return std::nullopt;
  }

  std::map<int64_t, uint32_t> tempos;
  std::vector<TickEvent> events;
  int64_t endTick = 0;
  for (uint32_t found = 0; found < tracks;) {
    bool isTrack = in.Tag("MTrk");
    auto body = in.Take(in.Be(4));
    if (in.Failed()) return std::nullopt;  // fewer tracks than the header says, or one cut short
    if (!isTrack) continue;                // chunks of other kinds are skipped
    TrackScan scan{tempos, events};
    if (!ScanTrack(body, scan)) return std::nullopt;
    endTick = std::max(endTick, scan.endTick);
    ++found;
  }
  std::stable_sort(events.begin(), events.end(),
                   [](const TickEvent& a, const TickEvent& b) { return a.tick < b.tick; });

  MidiSequence sequence;
  sequence.events.reserve(events.size());
  TempoClock clock(tempos, division);
  auto micros = [&](int64_t tick) { return smpte ? double(tick) * 1e6 / *smpte : clock.Micros(tick); };
  for (const TickEvent& e : events) sequence.events.push_back({micros(e.tick), e.status, e.data1, e.data2});
  sequence.lengthMicros = micros(endTick);
  return sequence;
}

}  // namespace formats
