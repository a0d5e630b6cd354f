// Any file as the settings store: its values as the engine reads them, the
// store written back and read again, and the engine started on it (text
// speed, window kind, transitions and the cleared mark come from there).
#include <cstdint>
#include <span>

#include "../support/fuzz_engine.h"
#include "platform/settings_store.h"

using fuzzfiles::Check;

namespace {

constexpr const char* kKey = "Software\\Quenlow";
constexpr const char* kSection = "Tarvis";
constexpr const char* kValues[] = {"BGM", "Wave", "TextWind", "Delay", "GMode", "Clear"};

// A write keeps every other value, and a store read back and written again
// is the same file.
void CheckStore(const std::string& config) {
  platform::RegIniFile first(config, kKey);
  int read[std::size(kValues)];
  for (size_t i = 0; i < std::size(kValues); ++i) read[i] = first.ReadInteger(kSection, kValues[i], -7);
  if (!first.WriteInteger(kSection, "BGM", read[0] == -7 ? 0 : read[0])) return;
  const auto written = fuzzfiles::ReadFile(first.FilePath());
  Check(written.has_value());
  platform::RegIniFile second(config, kKey);
  for (size_t i = 1; i < std::size(kValues); ++i)
    Check(second.ReadInteger(kSection, kValues[i], -7) == read[i]);
  Check(second.WriteInteger(kSection, "BGM", read[0] == -7 ? 0 : read[0]));
  Check(fuzzfiles::ReadFile(second.FilePath()) == written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<uint8_t> archive =
      fuzzfiles::ArchiveOf({{"main", "*gra S00F,0\n*gameclr\n*gra S000,5\n*gra S00F,13\nA\n*move\n"}});
  const std::string game = fuzzfiles::FreshFolder("game");
  fuzzfiles::WriteFile(game + "/mg_data.stf", archive);
  const std::string config = game + "/config";
  std::filesystem::create_directories(config);
  fuzzfiles::WriteFile(config + "/settings.ini", std::span(data, size));
  fuzzfiles::PlayHeadless(game, "run 1000\nclick 300 200\nrun 1000\nclick 300 200 right\nrun 200\n");
  fuzzfiles::WriteFile(config + "/settings.ini", std::span(data, size));
  CheckStore(config);
  return 0;
}
