#include "formats/midi_writer.h"

#include <cmath>

namespace formats {

namespace {

constexpr int kSetUp = 0, kNoteOff = 1, kNoteOn = 2;

void Append(Bytes& out, const Bytes& bytes) { out.insert(out.end(), bytes.begin(), bytes.end()); }

Bytes MetaEvent(uint8_t type, const Bytes& data) {
  return Cat({{0xFF, type}, Vlq(static_cast<uint32_t>(data.size())), data});
}

}  // namespace

Bytes Vlq(uint32_t value) {
  Bytes bytes{static_cast<uint8_t>(value & 0x7F)};
  while (value >>= 7) bytes.insert(bytes.begin(), static_cast<uint8_t>(0x80 | (value & 0x7F)));
  return bytes;
}

Track& Track::Event(uint32_t delta, const Bytes& bytes) {
  Append(bytes_, Vlq(delta));
  Append(bytes_, bytes);
  return *this;
}

Track& Track::Meta(uint32_t delta, uint8_t type, const Bytes& data) {
  return Event(delta, MetaEvent(type, data));
}

Track& Track::Sysex(uint32_t delta, uint8_t kind, const Bytes& payload) {
  return Event(delta, Cat({{kind}, Vlq(static_cast<uint32_t>(payload.size())), payload}));
}

Track& Track::Raw(const Bytes& bytes) {
  Append(bytes_, bytes);
  return *this;
}

Bytes SmfChunk(std::string_view tag, const Bytes& body) {
  return Cat({Tag(tag), Be(static_cast<uint32_t>(body.size()), 4), body});
}

Bytes SmfHeader(uint16_t format, uint16_t tracks, uint16_t division) {
  return SmfChunk("MThd", Cat({Be(format, 2), Be(tracks, 2), Be(division, 2)}));
}

Bytes Smf(uint16_t format, uint16_t division, const std::vector<Track>& tracks) {
  Bytes out = SmfHeader(format, static_cast<uint16_t>(tracks.size()), division);
  for (const Track& track : tracks) Append(out, SmfChunk("MTrk", track.Data()));
  return out;
}

void MidiTrack::Add(uint32_t tick, int order, Bytes bytes) {
  events_.push_back({tick, order, std::move(bytes)});
}

void MidiTrack::Name(std::string_view name) { Add(0, kSetUp, MetaEvent(0x03, Tag(name))); }

void MidiTrack::Tempo(uint32_t tick, double beatsPerMinute) {
  const auto micros = static_cast<uint32_t>(std::lround(60'000'000.0 / beatsPerMinute));
  Add(tick, kSetUp, MetaEvent(0x51, Be(micros, 3)));
}

void MidiTrack::TimeSignature(uint32_t tick, uint8_t numerator, uint8_t denominatorPower) {
  Add(tick, kSetUp, MetaEvent(0x58, {numerator, denominatorPower, 24, 8}));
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
  Add(tick, kNoteOn,
      {static_cast<uint8_t>(0x90 | status), static_cast<uint8_t>(key & 0x7F),
       static_cast<uint8_t>(std::clamp<int>(velocity, 1, 127))});
  Add(tick + length, kNoteOff, {static_cast<uint8_t>(0x80 | status), static_cast<uint8_t>(key & 0x7F), 64});
}

Track MidiTrack::Written() const {
  std::vector<Event> sorted = events_;
  std::stable_sort(sorted.begin(), sorted.end(), [](const Event& a, const Event& b) {
    return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
  });
  Track track;
  uint32_t now = 0;
  for (const Event& e : sorted) {
    track.Event(e.tick - now, e.bytes);
    now = e.tick;
  }
  return track.End(std::max(now, lastsUntil_) - now);
}

Bytes MidiFile(std::span<const MidiTrack> tracks, uint16_t ticksPerBeat) {
  std::vector<Track> written;
  for (const MidiTrack& track : tracks) written.push_back(track.Written());
  return Smf(1, ticksPerBeat, written);
}

}  // namespace formats
