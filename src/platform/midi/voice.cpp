/*
 * Turns one note's sample into stereo output and effect sends, a block at a time. Begin limits the
 * zone's generators and works out what holds for the whole note; it must come before Render, which
 * does nothing for a free voice. Render reads the envelopes and LFOs by the block, not by the
 * frame, then takes each frame through NextPoint, Filter and a level ramp into the buses. Release
 * and Cut only change the envelopes and the state; later Render calls play the fall and free the
 * voice.
 */
#include "platform/midi/voice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::midi {

namespace {

// The volume envelope's range: its level 0 is 96 dB below full.
constexpr double kEnvelopeRangeCb = 960;
// A released voice quieter than this (about -100 dB) is heard no more.
constexpr float kInaudible = 1e-5f;
// The attenuation the file gives, as the sound cards its SoundFonts were
// voiced on applied it.
constexpr double kAttenuationScale = 0.4;
// How long a voice cut by another of its exclusive class takes to fall
// silent: quick, yet without a click.
constexpr double kCutSeconds = 0.125;

// Timecents are logarithmic: 0 is 1 s, 1200 is 2 s and -12000 about 1 ms, so a limited value is
// never zero.
double Seconds(int32_t timecents, int32_t lo, int32_t hi) {
  return std::exp2(std::clamp(timecents, lo, hi) / 1200.0);
}
double Hertz(double cents) { return 8.176 * std::exp2(cents / 1200.0); }
double Amplitude(double centibels) { return std::pow(10.0, -centibels / 200.0); }
// A controller's concave curve to attenuation: full (127) is none, and the
// level falls with the square of the value.
double ConcaveCb(int value) {
  // 64 gives about 119 cB, an amplitude of 0.25, which is 64/127 squared. Zero is caught first
  // because its logarithm is minus infinity.
  return value <= 0 ? kEnvelopeRangeCb : std::min(kEnvelopeRangeCb, -400.0 * std::log10(value / 127.0));
}
double Bipolar(int value) { return value / 127.0 * 2 - 1; }

}  // namespace

void Envelope::Start(const Times& times) {
  times_ = times;
  // Advance divides by these three, so none may be zero.
  for (double* t : {&times_.attack, &times_.decay, &times_.release}) *t = std::max(*t, 1e-6);
  stage_ = kDelay;
  level_ = 0;
  elapsed_ = 0;
}

void Envelope::Advance(double seconds) {
  // A step may cross several short stages.
  while (seconds > 0) {
    switch (stage_) {
      case kDelay:
      case kHold: {
        const double left = (stage_ == kDelay ? times_.delay : times_.hold) - elapsed_;
        if (seconds < left) {
          elapsed_ += seconds;
          return;
        }
        seconds -= std::max(left, 0.0);
        elapsed_ = 0;
        stage_ = stage_ == kDelay ? kAttack : kDecay;
        if (stage_ == kDecay) level_ = 1;
        break;
      }
      case kAttack:
        level_ += seconds / times_.attack;
        if (level_ < 1) return;
        // The time left over goes to the next stage: a 10 ms attack given 12.5 ms reaches 1.25, so
        // 2.5 ms pass on to the hold.
        seconds = (level_ - 1) * times_.attack;
        level_ = 1;
        stage_ = kHold;
        break;
      case kDecay:
        // The decay time is for the whole fall from 1 to 0, so reaching a sustain of 0.5 takes
        // half of it.
        level_ -= seconds / times_.decay;
        if (level_ > times_.sustain) return;
        seconds = (times_.sustain - level_) * times_.decay;
        level_ = times_.sustain;
        // A sustain of 0 ends the envelope here; for the volume envelope, Render then frees the
        // voice even if the key is still down.
        stage_ = level_ > 0 ? kSustain : kDone;
        break;
      case kRelease:
        level_ -= seconds / times_.release;
        if (level_ <= 0) level_ = 0, stage_ = kDone;
        return;
      case kSustain:
      case kDone:
        return;
    }
  }
}

void Lfo::Advance(double seconds) {
  const double wait = std::min(delay_, seconds);
  delay_ -= wait;
  phase_ = std::fmod(phase_ + (seconds - wait) * hertz_, 1.0);
}

double Lfo::Value() const {
  if (delay_ > 0) return 0;
  if (phase_ < 0.25) return 4 * phase_;
  if (phase_ < 0.75) return 2 - 4 * phase_;
  return 4 * phase_ - 4;
}

void Voice::Begin(const Start& start) {
  const Generators& g = start.setup->generators;
  const SampleHeader& h = *start.header;
  state_ = kOn;
  channel_ = start.channel;
  key_ = start.key;
  velocity_ = g[kVelocity] >= 1 && g[kVelocity] <= 127 ? g[kVelocity] : start.velocity;
  // A key forced by the zone changes only the pitch and the envelope times; key_ keeps the one
  // that was played.
  const int key = g[kKeynum] >= 0 && g[kKeynum] <= 127 ? g[kKeynum] : start.key;
  exclusiveClass_ = g[kExclusiveClass];
  rate_ = start.rate;
  sample_ = start.setup->sample;
  serial_ = start.serial;
  data_ = start.data;
  SetUpPlayback(g, h);

  const int root = g[kOverridingRootKey] >= 0 && g[kOverridingRootKey] <= 127 ? g[kOverridingRootKey]
                   : h.originalPitch <= 127                                   ? h.originalPitch
                                                                              : 60;
  // Key 72 on root 60 at a scale tuning of 100 gives 1200 cents, twice the speed.
  pitchCents_ = (key - root) * std::clamp(g[kScaleTuning], 0, 1200) +
                std::clamp(g[kCoarseTune], -120, 120) * 100.0 + std::clamp(g[kFineTune], -99, 99) +
                h.pitchCorrection;
  rateRatio_ = double(h.rate) / rate_;
  attenuation_ = std::clamp(g[kInitialAttenuation], 0, 1440) * kAttenuationScale + ConcaveCb(velocity_);
  pan_ = std::clamp(g[kPan], -500, 500);
  reverbSend_ = std::clamp(g[kReverbEffectsSend], 0, 1000);
  chorusSend_ = std::clamp(g[kChorusEffectsSend], 0, 1000);
  // Softer notes sound duller; below half velocity the cutoff stays.
  filterCents_ =
      std::clamp(g[kInitialFilterFc], 1500, 13500) + (velocity_ >= 64 ? -2400 * (1 - velocity_ / 127.0) : 0);
  filterQ_ = std::clamp(g[kInitialFilterQ], 0, 960);
  SetUpModulation(g, key);
  // What the last note left in the filter must not sound in this one, and a level of 0 makes the
  // first block fade in.
  z1_ = z2_ = 0;
  amplitude_ = 0;
}

void Voice::SetUpPlayback(const Generators& g, const SampleHeader& h) {
  const int64_t length = static_cast<int64_t>(data_.size());
  // The header's points share one origin, while data_ begins at h.start, so that is taken off:
  // with a start of 1000, a loop start of 1500 and a fine offset of 10 give 510. Coarse offsets
  // count 32768 points each. The sum is made in 64 bits and then limited to 0 through the length
  // of the data.
  auto at = [&](uint32_t point, int32_t fine, int32_t coarse) {
    return double(std::clamp<int64_t>(int64_t{point} - h.start + fine + int64_t{coarse} * 32768, 0, length));
  };
  play_.position = at(h.start, g[kStartAddrsOffset], g[kStartAddrsCoarseOffset]);
  play_.end = std::max(play_.position, at(h.end, g[kEndAddrsOffset], g[kEndAddrsCoarseOffset]));
  play_.loopStart = at(h.loopStart, g[kStartloopAddrsOffset], g[kStartloopAddrsCoarseOffset]);
  play_.loopEnd = at(h.loopEnd, g[kEndloopAddrsOffset], g[kEndloopAddrsCoarseOffset]);
  const int mode = g[kSampleModes] & 3;
  // A loop under two points is not played as one: an empty loop would give fmod in NextPoint a
  // zero divisor.
  play_.looping = (mode == 1 || mode == 3) && play_.loopEnd >= play_.loopStart + 2;
  play_.loopUntilRelease = mode == 3;
}

void Voice::SetUpModulation(const Generators& g, int key) {
  // An envelope's generators lie in a row from its delay: attack, hold, decay, sustain, release.
  // Sustain, at first + 4, is left to the caller because the two envelopes scale it differently.
  // Key 72 with a key-to-decay of 100 adds -1200 timecents and so halves the decay.
  auto times = [&](Generator first, Generator keyToHold, Generator keyToDecay, int32_t minRelease) {
    const int fromMiddle = 60 - key;
    return Envelope::Times{
        .delay = Seconds(g[first], -12000, 5000),
        .attack = Seconds(g[first + 1], -12000, 8000),
        .hold = Seconds(g[first + 2] + g[keyToHold] * fromMiddle, -12000, 5000),
        .decay = Seconds(g[first + 3] + g[keyToDecay] * fromMiddle, -12000, 8000),
        .release = Seconds(g[first + 5], minRelease, 8000),
        .sustain = 0,
    };
  };
  Envelope::Times vol = times(kDelayVolEnv, kKeynumToVolEnvHold, kKeynumToVolEnvDecay, -7200);
  vol.sustain = std::clamp(1 - g[kSustainVolEnv] / kEnvelopeRangeCb, 0.0, 1.0);
  volume_.Start(vol);
  Envelope::Times mod = times(kDelayModEnv, kKeynumToModEnvHold, kKeynumToModEnvDecay, -12000);
  mod.sustain = std::clamp(1 - g[kSustainModEnv] / 1000.0, 0.0, 1.0);
  modulation_.Start(mod);
  modLfo_.Start(Seconds(g[kDelayModLfo], -12000, 5000), Hertz(std::clamp(g[kFreqModLfo], -16000, 4500)));
  vibLfo_.Start(Seconds(g[kDelayVibLfo], -12000, 5000), Hertz(std::clamp(g[kFreqVibLfo], -16000, 4500)));
  modLfoToPitch_ = std::clamp(g[kModLfoToPitch], -12000, 12000);
  vibLfoToPitch_ = std::clamp(g[kVibLfoToPitch], -12000, 12000);
  modEnvToPitch_ = std::clamp(g[kModEnvToPitch], -12000, 12000);
  modLfoToFilter_ = std::clamp(g[kModLfoToFilterFc], -12000, 12000);
  modEnvToFilter_ = std::clamp(g[kModEnvToFilterFc], -12000, 12000);
  modLfoToVolume_ = std::clamp(g[kModLfoToVolume], -960, 960);
}

void Voice::Release() {
  if (state_ == kFree) return;
  state_ = kReleased;
  // The attack rises in amplitude, the release falls in decibels: it starts
  // from the decibels of where the attack had come to.
  const Envelope::Stage stage = volume_.CurrentStage();
  if (stage == Envelope::kDelay || stage == Envelope::kAttack) {
    // An attack at 0.5 is 60 cB down, so the level becomes about 0.937, which TargetAmplitude
    // turns back into 0.5 without a jump. A voice still in its delay gets 0 and is done at once.
    const double linear = stage == Envelope::kDelay ? 0 : volume_.Level();
    volume_.SetLevel(linear > 0 ? std::max(0.0, 1 + 200 * std::log10(linear) / kEnvelopeRangeCb) : 0);
  }
  volume_.Release();
  modulation_.Release();
}

void Voice::Cut() {
  // This time is for the full 96 dB, so a voice already at level 0.5 needs about 63 ms. The next
  // Begin sets the release anew.
  volume_.SetReleaseTime(kCutSeconds);
  Release();
}

double Voice::TargetAmplitude(const ChannelControls& controls) const {
  const double level = volume_.Level();
  double envelope;
  switch (volume_.CurrentStage()) {
    case Envelope::kDelay:
    case Envelope::kDone:
      return 0;
    case Envelope::kAttack:
      envelope = level;
      break;
    default:
      envelope = Amplitude(kEnvelopeRangeCb * (1 - level));
  }
  // Gains multiply, so their centibels add. The lower limit of 0 keeps the LFO from lifting the
  // note above full level.
  const double cb = attenuation_ + ConcaveCb(controls.volume) + ConcaveCb(controls.expression) +
                    modLfo_.Value() * modLfoToVolume_;
  return envelope * Amplitude(std::clamp(cb, 0.0, 1440.0));
}

void Voice::UpdateFilter(double cents) {
  // The cutoff must stay below half the output rate. At 44100 Hz the cap is 19845 Hz, so a fully
  // open filter can still be left out.
  const double hz = std::min(Hertz(std::clamp(cents, 1500.0, 13500.0)), 0.45 * rate_);
  const double q = std::pow(10.0, (filterQ_ / 10 - 3.01) / 20);
  // Open and without resonance, the filter is left out.
  filterOn_ = hz < 19000 || q >= 1.2;
  if (!filterOn_) return;
  const double w = 2 * std::numbers::pi * hz / rate_, cosw = std::cos(w), alpha = std::sin(w) / (2 * q);
  // The peak of a resonance is kept from growing louder than the note.
  const double gain = q > 1 ? 1 / std::sqrt(q) : 1, a0 = 1 + alpha;
  b1_ = static_cast<float>((1 - cosw) * gain / a0);
  b0_ = b2_ = b1_ / 2;
  a1_ = static_cast<float>(-2 * cosw / a0);
  a2_ = static_cast<float>((1 - alpha) / a0);
}

float Voice::Filter(float in) {
  if (!filterOn_) return in;
  const float out = b0_ * in + z1_;
  z1_ = b1_ * in - a1_ * out + z2_;
  z2_ = b2_ * in - a2_ * out;
  return out;
}

bool Voice::NextPoint(double step, float& value) {
  // In mode 3 the release ends the loop and the sample plays on to its end; a sustained voice
  // still loops.
  const bool looping = play_.looping && !(play_.loopUntilRelease && state_ == kReleased);
  if (!looping && play_.position >= play_.end) return false;
  const size_t i = static_cast<size_t>(play_.position);
  if (i >= data_.size()) return false;
  const double frac = play_.position - double(i);
  size_t next = i + 1;
  if (looping && double(next) >= play_.loopEnd) next = static_cast<size_t>(play_.loopStart);
  const float a = data_[i],
              b = next < data_.size() && (looping || double(next) < play_.end) ? data_[next] : 0.0f;
  value = static_cast<float>((a + frac * (b - a)) / 32768.0);
  play_.position += step;
  // The remainder keeps the fraction and copes with a step longer than the loop: in a loop from
  // 100 to 110, position 112.5 wraps to 102.5.
  if (looping && play_.position >= play_.loopEnd)
    play_.position =
        play_.loopStart + std::fmod(play_.position - play_.loopStart, play_.loopEnd - play_.loopStart);
  return true;
}

void Voice::Render(const ChannelControls& controls, const MixBuses& out, size_t frames) {
  if (state_ == kFree) return;
  // Only the left bus is measured, so the other three must be at least as long.
  frames = std::min(frames, out.left.size());
  const double seconds = double(frames) / rate_, modEnv = modulation_.Level(), modLfo = modLfo_.Value();
  const double vibDepth = vibLfoToPitch_ + controls.modWheel / 127.0 * 50;
  const double cents = pitchCents_ + controls.bendCents + modEnv * modEnvToPitch_ + modLfo * modLfoToPitch_ +
                       vibLfo_.Value() * vibDepth;
  const double step = std::min(rateRatio_ * std::exp2(cents / 1200), 1024.0);
  UpdateFilter(filterCents_ + modEnv * modEnvToFilter_ + modLfo * modLfoToFilter_);
  // Pitch and filter above use the modulators as they stood at the start of the block. The
  // loudness below needs them after the step, since it is the level the ramp reaches at the last
  // frame.
  volume_.Advance(seconds);
  modulation_.Advance(seconds);
  modLfo_.Advance(seconds);
  vibLfo_.Advance(seconds);

  const float target = static_cast<float>(TargetAmplitude(controls));
  // The channel's pan shifts the zone's. The sines keep the total power constant, with 0.707 a
  // side in the middle.
  const double pan = std::clamp(pan_ + Bipolar(controls.pan) * 500, -500.0, 500.0);
  const float left = static_cast<float>(std::sin((500 - pan) / 1000 * std::numbers::pi / 2));
  const float right = static_cast<float>(std::sin((500 + pan) / 1000 * std::numbers::pi / 2));
  const float reverb =
      static_cast<float>(std::clamp(reverbSend_ + controls.reverb / 127.0 * 200, 0.0, 1000.0) / 1000);
  const float chorus =
      static_cast<float>(std::clamp(chorusSend_ + controls.chorus / 127.0 * 200, 0.0, 1000.0) / 1000);
  // The level moves smoothly from the last piece's to this one's.
  const float from = amplitude_, slope = frames ? (target - from) / float(frames) : 0;
  for (size_t i = 0; i < frames; ++i) {
    float point;
    if (!NextPoint(step, point)) {
      state_ = kFree;
      break;
    }
    const float v = Filter(point) * (from + slope * float(i + 1));
    out.left[i] += v * left;
    out.right[i] += v * right;
    out.reverb[i] += v * reverb;
    out.chorus[i] += v * chorus;
  }
  amplitude_ = target;
  // Only a released voice is freed for being quiet: a held note must outlast a channel volume of 0
  // and be heard again when it rises.
  if (volume_.CurrentStage() == Envelope::kDone || (state_ == kReleased && target < kInaudible))
    state_ = kFree;
}

}  // namespace platform::midi
