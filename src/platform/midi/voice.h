// One voice of the synthesiser: a sample played at a pitch through a
// resonant low-pass, shaped by the volume and modulation envelopes and the
// two LFOs of its SoundFont zone, and mixed into the output and the effect
// sends. Everything is prepared at its start; playing allocates nothing.
#pragma once

#include <cstdint>
#include <span>

#include "platform/midi/soundfont.h"

namespace platform::midi {

// What a voice reads of its channel as it plays.
struct ChannelControls {
  int volume = 100, expression = 127, pan = 64, modWheel = 0, reverb = 0, chorus = 0;
  double bendCents = 0;
};

// The output a voice adds to, one value a frame each.
struct MixBuses {
  std::span<float> left, right, reverb, chorus;
};

// Delay, attack, hold, decay, sustain and release. The level rises linearly
// to 1 in the attack, then falls at 1/decay a second to the sustain level,
// and after the release at 1/release a second to 0.
class Envelope {
 public:
  enum Stage { kDelay, kAttack, kHold, kDecay, kSustain, kRelease, kDone };
  struct Times {
    double delay, attack, hold, decay, release;  // seconds
    double sustain;                              // level, 0-1
  };
  void Start(const Times& times);
  void Release() { stage_ = level_ > 0 ? kRelease : kDone; }
  void SetLevel(double level) { level_ = level; }
  void SetReleaseTime(double seconds) { times_.release = seconds; }
  void Advance(double seconds);
  double Level() const { return level_; }
  Stage CurrentStage() const { return stage_; }

 private:
  Times times_{};
  Stage stage_ = kDone;
  double level_ = 0, elapsed_ = 0;  // seconds in the stage, for the timed ones
};

// A triangle from 0 up to 1, down to -1 and back, after a delay.
class Lfo {
 public:
  void Start(double delay, double hertz) { delay_ = delay, hertz_ = hertz, phase_ = 0; }
  void Advance(double seconds);
  double Value() const;

 private:
  double delay_ = 0, hertz_ = 0, phase_ = 0;  // phase in cycles
};

class Voice {
 public:
  enum State { kFree, kOn, kSustained, kReleased };
  struct Start {
    const VoiceSetup* setup;
    const SampleHeader* header;
    std::span<const int16_t> data;
    int channel, key, velocity;
    uint64_t serial;
    int rate;
  };

  void Begin(const Start& start);
  void Release();
  // A hi-hat cut by the next: a release of a few milliseconds.
  void Cut();
  void Silence() { state_ = kFree; }
  void Sustain() { state_ = kSustained; }

  // Adds `frames` frames to the buses (at most their size).
  void Render(const ChannelControls& controls, const MixBuses& out, size_t frames);

  State CurrentState() const { return state_; }
  bool Sounding() const { return state_ != kFree; }
  int Channel() const { return channel_; }
  int Key() const { return key_; }
  int ExclusiveClass() const { return exclusiveClass_; }
  uint16_t Sample() const { return sample_; }
  uint64_t Serial() const { return serial_; }
  float Loudness() const { return amplitude_; }

 private:
  struct Playback {
    double position, end, loopStart, loopEnd;
    bool looping, loopUntilRelease;
  };
  void SetUpPlayback(const Generators& g, const SampleHeader& h);
  void SetUpModulation(const Generators& g, int key);
  // Reads the sample at the position and moves on; false past its end.
  bool NextPoint(double step, float& value);
  float Filter(float in);
  void UpdateFilter(double cents);
  double TargetAmplitude(const ChannelControls& controls) const;

  State state_ = kFree;
  int channel_ = 0, key_ = 0, velocity_ = 0, exclusiveClass_ = 0, rate_ = 44100;
  uint16_t sample_ = 0;
  uint64_t serial_ = 0;
  std::span<const int16_t> data_;
  Playback play_{};
  double pitchCents_ = 0, rateRatio_ = 1;   // the note's pitch against the sample's, its rate against ours
  double attenuation_ = 0;                  // centibels: the zone's and the velocity's
  double pan_ = 0;                          // -500 (left) to 500
  double reverbSend_ = 0, chorusSend_ = 0;  // 0-1000
  double filterCents_ = 13500, filterQ_ = 0;
  double modLfoToPitch_ = 0, vibLfoToPitch_ = 0, modEnvToPitch_ = 0;
  double modLfoToFilter_ = 0, modEnvToFilter_ = 0, modLfoToVolume_ = 0;
  Envelope volume_, modulation_;
  Lfo modLfo_, vibLfo_;
  // The low-pass: coefficients and the state of its two delays.
  bool filterOn_ = false;
  float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0, z1_ = 0, z2_ = 0;
  float amplitude_ = 0;  // at the end of the last piece rendered
};

}  // namespace platform::midi
