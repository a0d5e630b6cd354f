// Any file as the seen record: merged at start-up, its marks opening the
// cells of the two galleries and the scene list, and written back when the
// game is cleared. No mark the file held is lost.
#include <cstdint>
#include <span>

#include "../support/fuzz_engine.h"

using fuzzfiles::Check;

namespace {

constexpr size_t kRecordSize = 768;

// Cells, pages and zoom of each gallery, then a scene of the list and back.
constexpr const char* kViewerClicks =
    "run 300\nclick 140 150\nrun 100\nclick 140 150\nclick 580 450\nclick 140 150\nrun 100\n"
    "click 300 300\nclick 580 450\nclick 580 450\nclick 500 450\nclick 550 30\nrun 300\n"
    "click 80 120\nrun 100\nclick 80 120\nclick 580 450\nclick 550 30\nrun 300\n"
    "click 120 90\nrun 300\nclick 320 200\nrun 300\nclick 550 35\nrun 500\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<uint8_t> archive =
      fuzzfiles::ArchiveOf({{"main", "*view 1\n*view 2\n*view 3\n*calc E001=E001+1\n*gameclr\n"},
                            {"H2_B_A", "*gra A002,0\n*end\n"}});
  const std::string game = fuzzfiles::FreshFolder("game");
  fuzzfiles::WriteFile(game + "/mg_data.stf", archive);
  fuzzfiles::WriteFile(game + "/seen.qx", {data, size});
  fuzzfiles::PlayHeadless(game, kViewerClicks);
  const auto record = fuzzfiles::ReadFile(game + "/seen.qx");
  Check(record.has_value() && record->size() >= kRecordSize);
  for (size_t i = 0; i < std::min(size, kRecordSize); ++i) Check(((*record)[i] & data[i]) == data[i]);
  return 0;
}
