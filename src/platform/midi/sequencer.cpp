/*
 * Sends a parsed file's events to the synthesiser at the output frame where each is due. Start
 * resets the channels, loads the samples the file needs and only then sets `started_`, which lets
 * Render advance `frame_`. The mutex guards the track's state; it is let go while samples load,
 * and `started_` being false keeps Render away from the synthesiser in that time.
 */
#include "platform/midi/sequencer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

namespace platform::midi {

namespace {
constexpr uint8_t kBankSelect = 0;
}  // namespace

std::vector<PresetId> PresetsPlayed(const MidiSequence& sequence) {
  std::array<uint16_t, 16> bank{};
  std::array<uint8_t, 16> program{};
  std::set<PresetId> played;
  for (const MidiEvent& e : sequence.events) {
    int channel = e.status & 0x0F;
    switch (e.status & 0xF0) {
      case 0xB0:
        if (e.data1 == kBankSelect) bank[channel] = e.data2;
        break;
      case 0xC0:
        program[channel] = e.data1;
        break;
      case 0x90:
        // A note-on with velocity 0 is a note-off in MIDI and needs no samples. The set drops
        // repeats, so a preset played a thousand times is listed once.
        if (e.data2 > 0)
          played.insert(
              {channel == Synth::kDrumChannel ? Synth::kDrumBank : bank[channel], program[channel]});
        break;
    }
  }
  return {played.begin(), played.end()};
}

Sequencer::Sequencer(int rate, std::unique_ptr<SoundFont> font)
    : rate_(rate), synth_(rate, std::move(font)) {}

// Counts from the start of the track, so rounding does not add up: 500000 microseconds at 44100 a
// second is frame 22050.
int64_t Sequencer::FrameOf(const MidiEvent& event) const { return std::llround(event.micros * rate_ / 1e6); }

bool Sequencer::Start(std::span<const uint8_t> file) {
  auto sequence = ReadMidiFile(file);
  {
    std::lock_guard lock(mutex_);
    synth_.Reset();
    started_ = paused_ = false;
  }
  // The track before has been stopped by now, so a file that does not parse leaves silence.
  if (!sequence) return false;
  // With no track started the audio thread leaves the synthesiser alone, so
  // the samples are read (and a compressed SoundFont's decoded) without
  // holding up the sounds that play meanwhile.
  synth_.Prepare(PresetsPlayed(*sequence));
  std::lock_guard lock(mutex_);
  sequence_ = std::move(*sequence);
  next_ = 0;
  frame_ = 0;
  endFrame_ = std::llround(sequence_.lengthMicros * rate_ / 1e6);
  started_ = true;
  return true;
}

void Sequencer::Halt() {
  std::lock_guard lock(mutex_);
  started_ = paused_ = false;
  synth_.Reset();
}

void Sequencer::Pause() {
  std::lock_guard lock(mutex_);
  if (started_) paused_ = true;
}

void Sequencer::Resume() {
  std::lock_guard lock(mutex_);
  paused_ = false;
}

bool Sequencer::Playing() const {
  std::lock_guard lock(mutex_);
  return started_ && (paused_ || frame_ < endFrame_);
}

bool Sequencer::Paused() const {
  std::lock_guard lock(mutex_);
  return paused_;
}

void Sequencer::Dispatch(const MidiEvent& e) {
  int channel = e.status & 0x0F;
  switch (e.status & 0xF0) {
    case 0x80:
      synth_.NoteOff(channel, e.data1);
      break;
    case 0x90:
      synth_.NoteOn(channel, e.data1, e.data2);
      break;
    case 0xB0:
      synth_.ControlChange(channel, e.data1, e.data2);
      break;
    case 0xC0:
      synth_.ProgramChange(channel, e.data1);
      break;
    case 0xE0:
      // Two 7-bit halves, the high one in data2: 64 and 0 give 8192, the centre of the wheel.
      synth_.PitchBend(channel, e.data2 << 7 | e.data1);
      break;
  }
}

void Sequencer::Render(std::span<int16_t> samples) {
  std::lock_guard lock(mutex_);
  // An odd count cannot be stereo pairs, so it is filled with silence too.
  if (!started_ || paused_ || samples.size() % 2 != 0) {
    std::fill(samples.begin(), samples.end(), int16_t{0});
    return;
  }
  // The output is rendered in pieces that end where the next event is due.
  while (!samples.empty()) {
    const auto& events = sequence_.events;
    while (next_ < events.size() && FrameOf(events[next_]) <= frame_) Dispatch(events[next_++]);
    int64_t frames = static_cast<int64_t>(samples.size() / 2);
    // The events due have just been sent, so the next one lies at least one frame ahead and each
    // pass moves on.
    if (next_ < events.size()) frames = std::min(frames, FrameOf(events[next_]) - frame_);
    synth_.Render(samples.first(static_cast<size_t>(frames) * 2));
    samples = samples.subspan(static_cast<size_t>(frames) * 2);
    frame_ += frames;
  }
}

}  // namespace platform::midi
