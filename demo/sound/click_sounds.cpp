/*
 * Synthesises the two clicks as sums of decaying sine tones. Each sound function layers Tone calls
 * into one mix of doubles, where overlapping tones simply add up. ToSamples converts the finished
 * mix, so clipping to the 16-bit range happens once, after the last tone is in.
 */
#include "click_sounds.h"

#include <algorithm>
#include <cmath>

namespace demosound {

namespace {

// A sine tone with a short attack and an exponential decay, added in.
void Tone(std::vector<double>& mix, double startSeconds, double seconds, double hz, double level,
          double decay) {
  const auto first = static_cast<size_t>(startSeconds * kSampleRate);
  const auto count = static_cast<size_t>(seconds * kSampleRate);
  // The mix only ever grows, so a short tone added after a longer one leaves the longer tail in
  // place.
  if (mix.size() < first + count) mix.resize(first + count, 0.0);
  for (size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double attack = std::min(1.0, t / 0.003);
    const double release = std::min(1.0, (seconds - t) / 0.004);  // no click at the end
    mix[first + i] += level * attack * release * std::exp(-t * decay) * std::sin(2 * M_PI * hz * t);
  }
}

std::vector<int16_t> ToSamples(const std::vector<double>& mix) {
  std::vector<int16_t> samples(mix.size());
  std::transform(mix.begin(), mix.end(), samples.begin(), [](double v) {
    return static_cast<int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767));
  });
  return samples;
}

}  // namespace

std::vector<int16_t> MenuOpenSound() {
  std::vector<double> mix;
  Tone(mix, 0.0, 0.07, 660, 0.32, 30);
  Tone(mix, 0.0, 0.07, 1320, 0.06, 40);
  // This pair starts at 0.055 s, before the first ends at 0.07 s, so the pitches overlap for 15
  // ms.
  Tone(mix, 0.055, 0.11, 990, 0.32, 24);
  Tone(mix, 0.055, 0.11, 1980, 0.05, 36);
  return ToSamples(mix);
}

std::vector<int16_t> ChooseSound() {
  std::vector<double> mix;
  Tone(mix, 0.0, 0.045, 1480, 0.42, 90);
  Tone(mix, 0.0, 0.045, 2960, 0.12, 120);
  Tone(mix, 0.0, 0.03, 740, 0.15, 70);
  return ToSamples(mix);
}

}  // namespace demosound
