// Small MIDI and WAV files built byte by byte, for the players and the
// length reader.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace testmedia {

using Bytes = std::vector<uint8_t>;

inline Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

inline Bytes Be(uint32_t value, int bytes) {
  Bytes out;
  for (int i = bytes - 1; i >= 0; --i) out.push_back(uint8_t(value >> (8 * i)));
  return out;
}

inline Bytes Le(uint32_t value, int bytes) {
  Bytes out;
  for (int i = 0; i < bytes; ++i) out.push_back(uint8_t(value >> (8 * i)));
  return out;
}

inline Bytes Tag(std::string_view four) { return Bytes(four.begin(), four.end()); }

// A MIDI variable-length quantity.
inline Bytes Vlq(uint32_t value) {
  Bytes out{uint8_t(value & 0x7F)};
  while (value >>= 7) out.insert(out.begin(), uint8_t(0x80 | (value & 0x7F)));
  return out;
}

// The events of one track, each after its delta time. Event() writes the
// bytes as given, so a channel event without its status byte is running
// status.
class Track {
 public:
  Track& Event(uint32_t delta, const Bytes& bytes) {
    bytes_ = Cat({bytes_, Vlq(delta), bytes});
    return *this;
  }
  Track& Meta(uint32_t delta, uint8_t type, const Bytes& data) {
    return Event(delta, Cat({{0xFF, type}, Vlq(uint32_t(data.size())), data}));
  }
  Track& Tempo(uint32_t delta, uint32_t microsPerQuarter) {
    return Meta(delta, 0x51, Be(microsPerQuarter, 3));
  }
  // kind 0xF0 (a system-exclusive message) or 0xF7 (an escape).
  Track& Sysex(uint32_t delta, uint8_t kind, const Bytes& payload) {
    return Event(delta, Cat({{kind}, Vlq(uint32_t(payload.size())), payload}));
  }
  Track& NoteOn(uint32_t delta, uint8_t key) { return Event(delta, {0x90, key, 0x64}); }
  Track& NoteOff(uint32_t delta, uint8_t key) { return Event(delta, {0x80, key, 0x00}); }
  Track& End(uint32_t delta) { return Meta(delta, 0x2F, {}); }
  Track& Raw(const Bytes& bytes) {
    bytes_ = Cat({bytes_, bytes});
    return *this;
  }
  const Bytes& Data() const { return bytes_; }

 private:
  Bytes bytes_;
};

inline Bytes SmfChunk(std::string_view tag, const Bytes& body) {
  return Cat({Tag(tag), Be(uint32_t(body.size()), 4), body});
}

inline Bytes SmfHeader(uint16_t format, uint16_t tracks, uint16_t division) {
  return SmfChunk("MThd", Cat({Be(format, 2), Be(tracks, 2), Be(division, 2)}));
}

inline Bytes Smf(uint16_t format, uint16_t division, const std::vector<Track>& tracks) {
  Bytes out = SmfHeader(format, uint16_t(tracks.size()), division);
  for (const Track& track : tracks) out = Cat({out, SmfChunk("MTrk", track.Data())});
  return out;
}

// One track of notes that lasts exactly `ms`: at 480 ticks a quarter and
// 480000 microseconds a quarter one tick is one millisecond.
inline Bytes MidiOfLength(uint32_t ms) {
  Track track;
  track.Tempo(0, 480000).NoteOn(0, 60).NoteOff(ms, 60).End(0);
  return Smf(0, 480, {track});
}

// A RIFF chunk with its pad byte after an odd size.
inline Bytes RiffChunk(std::string_view tag, const Bytes& body) {
  Bytes out = Cat({Tag(tag), Le(uint32_t(body.size()), 4), body});
  if (body.size() & 1) out.push_back(0);
  return out;
}

inline Bytes RiffWave(const std::vector<Bytes>& chunks) {
  Bytes body = Tag("WAVE");
  for (const Bytes& chunk : chunks) body = Cat({body, chunk});
  return RiffChunk("RIFF", body);
}

// The 16 bytes of a PCM format chunk's body.
inline Bytes PcmFormat(uint16_t channels, uint32_t sampleRate, uint16_t bits) {
  uint16_t blockAlign = uint16_t(channels * bits / 8);
  return Cat({Le(1, 2), Le(channels, 2), Le(sampleRate, 4), Le(sampleRate * blockAlign, 4), Le(blockAlign, 2),
              Le(bits, 2)});
}

inline Bytes Wav(uint16_t channels, uint32_t sampleRate, uint16_t bits, const Bytes& samples) {
  return RiffWave({RiffChunk("fmt ", PcmFormat(channels, sampleRate, bits)), RiffChunk("data", samples)});
}

// 8 kHz, 8 bits, mono: eight bytes a millisecond of silence.
inline Bytes WavOfLength(uint32_t ms) { return Wav(1, 8000, 8, Bytes(size_t(ms) * 8, 0x80)); }

}  // namespace testmedia
