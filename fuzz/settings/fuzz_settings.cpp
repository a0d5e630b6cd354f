// Any file as the settings store: its values as the engine reads them, one
// value written (only its own line may change, or lines be added for it),
// and the engine started on it, its settings dialog showing the stored
// values (text speed, window kind, transitions and the cleared mark come
// from there).
#include <algorithm>
#include <climits>
#include <cstdint>
#include <span>

#include "../support/fuzz_engine.h"
#include "formats/settings_store.h"

using fuzzfiles::Check;

namespace {

constexpr const char* kKey = "Software\\Quenlow";
constexpr const char* kSection = "Tarvis";
constexpr const char* kValues[] = {"BGM", "Wave", "TextWind", "Delay", "GMode", "Clear"};

// The file's lines; a byte order mark at its start is none of their text,
// and the store keeps it in front of whatever line comes first.
std::vector<std::string_view> Lines(const std::vector<uint8_t>& file) {
  std::vector<std::string_view> lines;
  std::string_view text = fuzzfiles::TextOf(file);
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  for (size_t start = 0; start < text.size();) {
    const size_t end = std::min(text.find('\n', start), text.size());
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// The lines of `before` are all in `after`, in order, but for at most one
// that changed in place; `after` may have lines of its own besides.
bool KeepsOtherLines(const std::vector<std::string_view>& before,
                     const std::vector<std::string_view>& after) {
  if (after.size() == before.size()) {
    size_t changed = 0;
    for (size_t i = 0; i < before.size(); ++i) changed += before[i] != after[i];
    return changed <= 1;
  }
  size_t next = 0;
  for (std::string_view line : after)
    if (next < before.size() && line == before[next]) ++next;
  return next == before.size();
}

void CheckStore(const std::string& config, const std::vector<uint8_t>& file) {
  formats::RegIniFile first(config, kKey);
  int read[std::size(kValues)];
  for (size_t i = 0; i < std::size(kValues); ++i) read[i] = first.ReadInteger(kSection, kValues[i], -7);
  const int value = read[0] == INT_MAX ? 0 : read[0] + 1;
  Check(first.WriteInteger(kSection, "BGM", value));
  const auto written = fuzzfiles::ReadFile(first.FilePath());
  Check(written.has_value() && KeepsOtherLines(Lines(file), Lines(*written)));
  formats::RegIniFile second(config, kKey);
  Check(second.ReadInteger(kSection, "BGM", -7) == value);
  for (size_t i = 1; i < std::size(kValues); ++i)
    Check(second.ReadInteger(kSection, kValues[i], -7) == read[i]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<uint8_t> archive =
      fuzzfiles::ArchiveOf({{"main", "*gra S00F,0\n*gameclr\n*gra S000,7\nA\n*move\n"}});
  const std::vector<uint8_t> file(data, data + size);
  const std::string game = fuzzfiles::FreshFolder("game");
  fuzzfiles::WriteFile(game + "/mg_data.stf", archive);
  const std::string config = game + "/config";
  std::filesystem::create_directories(config);
  fuzzfiles::WriteFile(config + "/settings.ini", file);
  // The system menu's first entry opens the settings dialog.
  fuzzfiles::PlayHeadless(game,
                          "run 1000\nclick 300 200\nrun 1000\nclick 300 200 right\nmove 50 30\nclick 50 30\n"
                          "settings RadioGroup4 1\nsettings RadioGroup3 1\nsettings close\nrun 500\n"
                          "click 300 200\nrun 500\n");
  fuzzfiles::WriteFile(config + "/settings.ini", file);
  CheckStore(config, file);
  return 0;
}
