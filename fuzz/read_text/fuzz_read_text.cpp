// Any file as the record of the lines read: merged at start-up, asked at
// every text line while fast skip runs, and written back when the game ends.
// What the file held in its readable part is never lost, and what is
// written back reads without a fault.
#include <cstdint>
#include <span>

#include "../support/fuzz_engine.h"
#include "formats/read_text_file.h"

using fuzzfiles::Check;

namespace {

// Fast skip over the pages, a click, and the skip latched again.
constexpr const char* kSkipping = "run 200\nkey ctrl down\nrun 300\nkey ctrl up\nclick 300 200\nrun 100\n"
                                  "key tab\nrun 300\nclick 300 200\nrun 200\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<uint8_t> archive =
      fuzzfiles::ArchiveOf({{"main", "いち▼\nに▼\n*gra S00F,0\nさん▼\nよん▼\n"}});
  const std::string game = fuzzfiles::FreshFolder("game");
  fuzzfiles::WriteFile(game + "/mg_data.stf", archive);
  fuzzfiles::WriteFile(game + "/read.qx", {data, size});
  const formats::ReadText given = formats::ReadText::Decode({data, size}).record;
  fuzzfiles::PlayHeadless(game, kSkipping);
  const auto written = fuzzfiles::ReadFile(game + "/read.qx");
  Check(written.has_value());
  const auto decoded = formats::ReadText::Decode(*written);
  Check(decoded.fault.empty());
  formats::ReadText both = decoded.record;
  both.Merge(given);
  Check(both == decoded.record);
  return 0;
}
