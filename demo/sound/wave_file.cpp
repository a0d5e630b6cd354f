#include "wave_file.h"

#include <algorithm>
#include <cmath>

namespace demosound {

namespace {

void Put(std::vector<uint8_t>& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// A sine tone with a short attack and an exponential decay, added in.
void Tone(std::vector<double>& mix, double startSeconds, double seconds, double hz, double level,
          double decay) {
  const auto first = static_cast<size_t>(startSeconds * kSampleRate);
  const auto count = static_cast<size_t>(seconds * kSampleRate);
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

std::vector<uint8_t> WaveFile(std::span<const int16_t> samples, int sampleRate) {
  const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::vector<uint8_t> file{'R', 'I', 'F', 'F'};
  Put(file, 36 + dataBytes, 4);
  for (char c : {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '}) file.push_back(static_cast<uint8_t>(c));
  Put(file, 16, 4);
  Put(file, 1, 2);  // PCM
  Put(file, 1, 2);  // mono
  Put(file, static_cast<uint32_t>(sampleRate), 4);
  Put(file, static_cast<uint32_t>(sampleRate) * 2, 4);
  Put(file, 2, 2);
  Put(file, 16, 2);
  for (char c : {'d', 'a', 't', 'a'}) file.push_back(static_cast<uint8_t>(c));
  Put(file, dataBytes, 4);
  for (int16_t s : samples) Put(file, static_cast<uint16_t>(s), 2);
  return file;
}

std::vector<int16_t> MenuOpenSound() {
  std::vector<double> mix;
  Tone(mix, 0.0, 0.07, 660, 0.32, 30);
  Tone(mix, 0.0, 0.07, 1320, 0.06, 40);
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
