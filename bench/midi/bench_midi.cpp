// Synthesising music: ten seconds of each of the demo's tracks through the
// sequencer on the system's General MIDI SoundFont, rendered in the sound
// device's blocks, next to a memcpy of the same output bytes in the same run.
// The real-time counter says how many seconds of music one second of one
// core renders.
#include <benchmark/benchmark.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/midi/sequencer.h"

namespace {

constexpr int kRate = 44100;
constexpr int kSeconds = 10;
constexpr size_t kBlockSamples = 1024 * 2;
constexpr const char* kSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

std::vector<uint8_t> Track(int number) {
  std::string path = std::string(QUENLOW_DEMO_DIR) + "/MIDI/0" + std::to_string(number) + ".MID";
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void BM_Synthesise(benchmark::State& state) {
  auto track = Track(static_cast<int>(state.range(0)));
  platform::midi::Sequencer sequencer(kRate, platform::midi::OpenSoundFont(kSoundFont));
  std::vector<int16_t> block(kBlockSamples);
  for (auto _ : state) {
    if (!sequencer.Start(track)) {
      state.SkipWithError("the demo's track does not play");
      return;
    }
    for (int frames = 0; frames < kRate * kSeconds; frames += static_cast<int>(kBlockSamples / 2))
      sequencer.Render(block);
    benchmark::DoNotOptimize(block.data());
  }
  state.counters["real-time"] = benchmark::Counter(double(kSeconds) * double(state.iterations()),
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Synthesise)->DenseRange(1, 4)->Unit(benchmark::kMillisecond);

void BM_CopyTheSameOutput(benchmark::State& state) {
  std::vector<int16_t> from(kRate * kSeconds * 2, 1), to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * sizeof(int16_t));
    benchmark::DoNotOptimize(to.data());
  }
}
BENCHMARK(BM_CopyTheSameOutput)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
