// The inputs kept in the engine fuzz target's corpus, run as the target runs
// them. Each is a script whose empty go label matches the ":" line above it,
// so it loops without waiting over a missing voice, a picture name that is
// none, or gameclr; the run goes on, and says each fault once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_run.h"
#include "test_support.h"

namespace {

using Errors = std::vector<std::string>;

const std::string kRunaway =
    "10000 lines ran without a wait for the player; the script loops on in the next pass";

struct KeptInput {
  const char* file;
  Errors errors;
};

void PrintTo(const KeptInput& c, std::ostream* os) { *os << c.file; }

// The game has no click sounds either: the click on the load menu says so.
// Its rows are empty, so no move menu opens after it.
const std::string kNoClickSound = "no voice \"90023\" (wave/9/90023.wav, wave/90023.wav); it is not played";

const KeptInput kKept[] = {
    {"runaway-voice-tag",
     {"main:2: no voice \"\" (wave/, wave/.wav); it is not played", "main:2: " + kRunaway, kNoClickSound}},
    {"runaway-voice-names",
     {"main:2: no voice \"\" (wave/, wave/.wav); it is not played",
      "main:6: no voice \"view\" (wave/v/view.wav, wave/view.wav); it is not played", "main:4: " + kRunaway,
      kNoClickSound}},
    {"runaway-gameclr", {"main:4: " + kRunaway, kNoClickSound}},
};

class KeptInputs : public testing::TestWithParam<KeptInput> {};

TEST_P(KeptInputs, LoopOnAndSayEachFaultOnce) {
  const std::vector<uint8_t> input = testsupport::ReadFileBytes(
      testsupport::SourcePath(std::string("fuzz/engine/corpus/") + GetParam().file));
  ASSERT_FALSE(input.empty());
  const enginefuzz::RunResult run = enginefuzz::RunInput(input, testsupport::MakeTempDir("fuzz"));
  EXPECT_EQ(run.scriptActive, 1) << "the loop goes on";
  EXPECT_EQ(run.errors, GetParam().errors);
}

INSTANTIATE_TEST_SUITE_P(Corpus, KeptInputs, testing::ValuesIn(kKept), [](const auto& paramInfo) {
  std::string name = paramInfo.param.file;
  std::erase(name, '-');
  return name;
});

}  // namespace
