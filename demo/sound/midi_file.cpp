#include "midi_file.h"

#include <algorithm>
#include <cmath>

namespace demosound {

namespace {

constexpr int kSetUp = 0, kNoteOff = 1, kNoteOn = 2;

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}
void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v >> 8));
  out.push_back(static_cast<uint8_t>(v));
}
void Append(std::vector<uint8_t>& out, std::span<const uint8_t> bytes) {
  out.insert(out.end(), bytes.begin(), bytes.end());
}

std::vector<uint8_t> MetaEvent(uint8_t type, std::span<const uint8_t> data) {
  std::vector<uint8_t> bytes{0xFF, type};
  Append(bytes, VariableLength(static_cast<uint32_t>(data.size())));
  Append(bytes, data);
  return bytes;
}

}  // namespace

std::vector<uint8_t> VariableLength(uint32_t value) {
  std::vector<uint8_t> bytes{static_cast<uint8_t>(value & 0x7F)};
  while (value >>= 7) bytes.insert(bytes.begin(), static_cast<uint8_t>(0x80 | (value & 0x7F)));
  return bytes;
}

void MidiTrack::Add(uint32_t tick, int order, std::vector<uint8_t> bytes) {
  events_.push_back({tick, order, std::move(bytes)});
}

void MidiTrack::Name(std::string_view name) {
  Add(0, kSetUp, MetaEvent(0x03, {reinterpret_cast<const uint8_t*>(name.data()), name.size()}));
}

void MidiTrack::Tempo(uint32_t tick, double beatsPerMinute) {
  const auto micros = static_cast<uint32_t>(std::lround(60'000'000.0 / beatsPerMinute));
  const uint8_t data[] = {static_cast<uint8_t>(micros >> 16), static_cast<uint8_t>(micros >> 8),
                          static_cast<uint8_t>(micros)};
  Add(tick, kSetUp, MetaEvent(0x51, data));
}

void MidiTrack::TimeSignature(uint32_t tick, uint8_t numerator, uint8_t denominatorPower) {
  const uint8_t data[] = {numerator, denominatorPower, 24, 8};
  Add(tick, kSetUp, MetaEvent(0x58, data));
}

void MidiTrack::Program(uint32_t tick, uint8_t channel, uint8_t program) {
  Add(tick, kSetUp, {static_cast<uint8_t>(0xC0 | (channel & 15)), static_cast<uint8_t>(program & 0x7F)});
}

void MidiTrack::Control(uint32_t tick, uint8_t channel, uint8_t controller, uint8_t value) {
  Add(tick, kSetUp,
      {static_cast<uint8_t>(0xB0 | (channel & 15)), static_cast<uint8_t>(controller & 0x7F),
       static_cast<uint8_t>(value & 0x7F)});
}

void MidiTrack::Note(uint32_t tick, uint32_t length, uint8_t channel, uint8_t key, uint8_t velocity) {
  const uint8_t status = channel & 15;
  // Velocity is at least 1 because a note-on with velocity 0 means note-off in MIDI.
  Add(tick, kNoteOn,
      {static_cast<uint8_t>(0x90 | status), static_cast<uint8_t>(key & 0x7F),
       static_cast<uint8_t>(std::clamp<int>(velocity, 1, 127))});
  Add(tick + length, kNoteOff, {static_cast<uint8_t>(0x80 | status), static_cast<uint8_t>(key & 0x7F), 64});
}

std::vector<uint8_t> MidiTrack::Chunk() const {
  std::vector<Event> sorted = events_;
  std::stable_sort(sorted.begin(), sorted.end(), [](const Event& a, const Event& b) {
    return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
  });
  std::vector<uint8_t> body;
  uint32_t now = 0;
  for (const Event& e : sorted) {
    Append(body, VariableLength(e.tick - now));
    Append(body, e.bytes);
    now = e.tick;
  }
  Append(body, VariableLength(std::max(now, lastsUntil_) - now));
  Append(body, MetaEvent(0x2F, {}));
  std::vector<uint8_t> chunk{'M', 'T', 'r', 'k'};
  Put32(chunk, static_cast<uint32_t>(body.size()));
  Append(chunk, body);
  return chunk;
}

std::vector<uint8_t> MidiFile(std::span<const MidiTrack> tracks, uint16_t ticksPerBeat) {
  std::vector<uint8_t> file{'M', 'T', 'h', 'd'};
  Put32(file, 6);
  Put16(file, 1);
  Put16(file, static_cast<uint16_t>(tracks.size()));
  Put16(file, ticksPerBeat);
  for (const MidiTrack& track : tracks) Append(file, track.Chunk());
  return file;
}

}  // namespace demosound
