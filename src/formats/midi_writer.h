// Standard MIDI Files, built track by track: the demo's music and the test
// files of the players and the MIDI reader.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "formats/file_bytes.h"

namespace formats {

// A variable-length quantity: seven bits a byte, the highest first.
Bytes Vlq(uint32_t value);

// The bytes of one track as they stand in the file: each event after its
// delta time. Event() writes the bytes as given, so a channel event without
// its status byte is running status.
class Track {
 public:
  Track& Event(uint32_t delta, const Bytes& bytes);
  Track& Meta(uint32_t delta, uint8_t type, const Bytes& data);
  Track& Tempo(uint32_t delta, uint32_t microsPerQuarter) {
    return Meta(delta, 0x51, Be(microsPerQuarter, 3));
  }
  // kind 0xF0 (a system-exclusive message) or 0xF7 (an escape).
  Track& Sysex(uint32_t delta, uint8_t kind, const Bytes& payload);
  Track& NoteOn(uint32_t delta, uint8_t key) { return Event(delta, {0x90, key, 0x64}); }
  Track& NoteOff(uint32_t delta, uint8_t key) { return Event(delta, {0x80, key, 0x00}); }
  Track& End(uint32_t delta) { return Meta(delta, 0x2F, {}); }
  Track& Raw(const Bytes& bytes);
  const Bytes& Data() const { return bytes_; }

 private:
  Bytes bytes_;
};

// A chunk of a MIDI file: its tag, its length, its body.
Bytes SmfChunk(std::string_view tag, const Bytes& body);
Bytes SmfHeader(uint16_t format, uint16_t tracks, uint16_t division);
// The header, then each track's MTrk chunk.
Bytes Smf(uint16_t format, uint16_t division, const std::vector<Track>& tracks);

// A track of events at ticks from its start, in any order; written in time
// order, a note ending at a tick before one starting there.
class MidiTrack {
 public:
  void Name(std::string_view name);
  void Tempo(uint32_t tick, double beatsPerMinute);
  void TimeSignature(uint32_t tick, uint8_t numerator, uint8_t denominatorPower);
  void Program(uint32_t tick, uint8_t channel, uint8_t program);
  void Control(uint32_t tick, uint8_t channel, uint8_t controller, uint8_t value);
  void Note(uint32_t tick, uint32_t length, uint8_t channel, uint8_t key, uint8_t velocity);
  // The track lasts at least until `tick`, so that a loop keeps its last rest.
  void LastsUntil(uint32_t tick) { lastsUntil_ = std::max(lastsUntil_, tick); }

  // The events with their delta times, then the end-of-track event.
  Track Written() const;

 private:
  struct Event {
    uint32_t tick;
    int order;  // at the same tick: set-up first, then note offs, then note ons
    Bytes bytes;
  };
  void Add(uint32_t tick, int order, Bytes bytes);
  std::vector<Event> events_;
  uint32_t lastsUntil_ = 0;
};

// A format 1 file of the tracks (the first one the tempo track).
Bytes MidiFile(std::span<const MidiTrack> tracks, uint16_t ticksPerBeat);

}  // namespace formats
