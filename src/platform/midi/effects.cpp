#include "platform/midi/effects.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::midi {

namespace {

// Delay lengths in frames at 44100 a second: mutually prime, so that the
// echoes do not line up; the right side's are a little longer for width.
constexpr std::array<size_t, 8> kCombFrames{1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<size_t, 4> kAllPassFrames{556, 441, 341, 225};
constexpr size_t kStereoSpread = 23;
constexpr double kReferenceRate = 44100;

// A small room: a short tail, a little damped.
constexpr float kFeedback = 0.756f, kDamp = 0.12f, kReverbInput = 0.015f;
constexpr float kWetSame = 2.0f, kWetOther = 0.68f;  // the wet of a side from its own and from the other
// The chorus sweeps its delays slowly around 12 ms. Instruments that send
// all of their sound to it (the General MIDI strings) were voiced on
// players whose chorus is several times louder than its input.
constexpr double kChorusCentreSeconds = 0.012, kChorusSwingSeconds = 0.004, kChorusHertz = 0.3;
constexpr size_t kChorusFrames = 2048;
constexpr float kChorusLevel = 4.7f;

}  // namespace

Effects::Effects(int rate) : rate_(std::max(rate, 1)) {
  const double scale = rate_ / kReferenceRate;
  size_t used = 0;
  auto place = [&](Line& line, size_t frames) {
    line.first = used;
    line.size = std::max<size_t>(1, static_cast<size_t>(double(frames) * scale));
    used += line.size;
  };
  for (size_t side = 0; side < 2; ++side) {
    for (size_t i = 0; i < kCombs; ++i) place(combs_[side][i], kCombFrames[i] + side * kStereoSpread);
    for (size_t i = 0; i < kAllPasses; ++i)
      place(allPasses_[side][i], kAllPassFrames[i] + side * kStereoSpread);
  }
  place(chorus_, kChorusFrames);
  memory_.assign(used, 0.0f);
}

void Effects::Clear() {
  std::fill(memory_.begin(), memory_.end(), 0.0f);
  auto restart = [](Line& line) { line.pos = 0, line.store = 0; };
  for (size_t side = 0; side < 2; ++side) {
    std::for_each(combs_[side].begin(), combs_[side].end(), restart);
    std::for_each(allPasses_[side].begin(), allPasses_[side].end(), restart);
  }
  restart(chorus_);
  chorusPhase_ = 0;
}

float Effects::Comb(Line& line, float in) {
  float& cell = memory_[line.first + line.pos];
  const float out = cell;
  line.store = out * (1 - kDamp) + line.store * kDamp;
  cell = in + line.store * kFeedback;
  line.pos = (line.pos + 1) % line.size;
  return out;
}

float Effects::AllPass(Line& line, float in) {
  float& cell = memory_[line.first + line.pos];
  const float delayed = cell;
  cell = in + delayed * 0.5f;
  line.pos = (line.pos + 1) % line.size;
  return delayed - in;
}

float Effects::ChorusTap(double delayFrames) const {
  const double back = std::clamp(delayFrames, 1.0, double(chorus_.size - 2));
  const size_t whole = static_cast<size_t>(back);
  const float frac = static_cast<float>(back - double(whole));
  auto at = [this](size_t behind) {
    return memory_[chorus_.first + (chorus_.pos + chorus_.size - behind) % chorus_.size];
  };
  return at(whole) + frac * (at(whole + 1) - at(whole));
}

void Effects::Process(std::span<const float> reverbSend, std::span<const float> chorusSend,
                      std::span<float> left, std::span<float> right) {
  const size_t frames = std::min({reverbSend.size(), chorusSend.size(), left.size(), right.size()});
  const double centre = kChorusCentreSeconds * rate_, swing = kChorusSwingSeconds * rate_;
  const double sweep = kChorusHertz / rate_;
  for (size_t f = 0; f < frames; ++f) {
    std::array<float, 2> wet{};
    const float in = reverbSend[f] * kReverbInput;
    for (size_t side = 0; side < 2; ++side) {
      float sum = 0;
      for (Line& comb : combs_[side]) sum += Comb(comb, in);
      for (Line& pass : allPasses_[side]) sum = AllPass(pass, sum);
      wet[side] = sum;
    }
    memory_[chorus_.first + chorus_.pos] = chorusSend[f];
    std::array<float, kChorusVoices> taps{};
    for (size_t v = 0; v < kChorusVoices; ++v) {
      const double angle = 2 * std::numbers::pi * (chorusPhase_ + double(v) / kChorusVoices);
      taps[v] = ChorusTap(centre + swing * std::sin(angle));
    }
    chorus_.pos = (chorus_.pos + 1) % chorus_.size;
    chorusPhase_ = std::fmod(chorusPhase_ + sweep, 1.0);
    const float middle = taps[2] * 0.5f;
    left[f] += wet[0] * kWetSame + wet[1] * kWetOther + (taps[0] + middle) * kChorusLevel;
    right[f] += wet[1] * kWetSame + wet[0] * kWetOther + (taps[1] + middle) * kChorusLevel;
  }
}

}  // namespace platform::midi
