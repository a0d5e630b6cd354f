// quenlow --check on the demo's game folder, next to reading every file of
// the game whole once, measured in the same run: the check reads the archive
// and every picture and looks up the music and voices.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "base/file_io.h"
#include "check/game_check.h"

namespace {

// The game's own files; the build keeps files of its own in the folder.
void BM_ReadEveryFile(benchmark::State& state) {
  const std::string demo = QUENLOW_DEMO_DIR;
  for (auto _ : state) {
    std::error_code error;
    size_t bytes = base::ReadWholeFile(demo + "/mg_data.stf", error).value_or(std::vector<uint8_t>{}).size();
    for (const char* folder : {"/GRA", "/MIDI", "/wave"})
      for (const auto& entry : std::filesystem::recursive_directory_iterator(demo + folder))
        if (entry.is_regular_file())
          if (auto file = base::ReadWholeFile(entry.path(), error)) bytes += file->size();
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_ReadEveryFile)->Unit(benchmark::kMillisecond);

void BM_CheckTheDemo(benchmark::State& state) {
  const base::GameFiles files(QUENLOW_DEMO_DIR);
  for (auto _ : state) {
    const auto findings = check::CheckGame(files);
    if (!findings.empty()) state.SkipWithError("the demo has findings");
    benchmark::DoNotOptimize(findings.data());
  }
}
BENCHMARK(BM_CheckTheDemo)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
