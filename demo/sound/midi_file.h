// Standard MIDI Files: tracks of timed events written as a format 1 file.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace demosound {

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

  // The MTrk chunk: events in time order (a note ending at a tick before one
  // starting there), each with its delta time, then the end-of-track event.
  std::vector<uint8_t> Chunk() const;

 private:
  struct Event {
    uint32_t tick;
    int order;  // at the same tick: set-up first, then note offs, then note ons
    std::vector<uint8_t> bytes;
  };
  void Add(uint32_t tick, int order, std::vector<uint8_t> bytes);
  std::vector<Event> events_;
  uint32_t lastsUntil_ = 0;
};

// A variable-length quantity: seven bits a byte, the highest first.
std::vector<uint8_t> VariableLength(uint32_t value);

// A format 1 file of the tracks (the first one the tempo track).
std::vector<uint8_t> MidiFile(std::span<const MidiTrack> tracks, uint16_t ticksPerBeat);

}  // namespace demosound
