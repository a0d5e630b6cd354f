// Any file as a save: the reader of the banks, then a load through the slot
// menu of the real engine, which goes on to the move menu and the floor map
// with whatever values the file gave (the floor in V060, the bags in V050).
#include <algorithm>
#include <cstdint>
#include <span>

#include "../support/fuzz_engine.h"
#include "formats/save_file.h"

using fuzzfiles::Check;

namespace {

// Whatever part of a save the file holds reads back from the banks as it
// was; the rest of the banks keeps its values.
void CheckReader(std::span<const uint8_t> file) {
  formats::Banks banks;
  banks.vVars.fill(0x5A5A5A5A);
  banks.sVars.fill(-1);
  banks.flagBits.fill(0xC3);
  const auto before = formats::EncodeSave(banks);
  formats::DecodeSave(file, banks);
  const auto after = formats::EncodeSave(banks);
  const size_t held = std::min(file.size(), after.size());
  Check(std::equal(after.begin(), after.begin() + static_cast<long>(held), file.begin()));
  // Whole entries past the end of a short file are untouched.
  const size_t kept = held < formats::kVOffset ? held : held + (4 - held % 4) % 4;
  Check(std::equal(after.begin() + static_cast<long>(std::min(kept, after.size())), after.end(),
                   before.begin() + static_cast<long>(std::min(kept, before.size()))));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> file(data, size);
  CheckReader(file);
  static const std::vector<uint8_t> archive = fuzzfiles::ArchiveOf(
      {{"main", "*gra S00F,0\n*load\n"}, {"LOAD", "*calc V900=1\n"}, {"IVE", "*move\n"}, {"KAI", "*move\n"}});
  const std::string game = fuzzfiles::FreshFolder("game");
  fuzzfiles::WriteFile(game + "/mg_data.stf", archive);
  fuzzfiles::WriteFile(game + "/save1.qx", file);
  // The slot menu takes clicks once the button is up; its second row loads
  // slot 1. Then the move menu is up, and its first button opens the floor
  // map, drawn for the loaded floor.
  fuzzfiles::PlayHeadless(game, std::string("run 100\nup 50 54\nmove 50 54\nclick 50 54\nrun 100\n") +
                                    "click 80 50\nrun 100\nclick 340 70\nrun 100\nclick 80 50\nrun 100\n" +
                                    "click 220 150\nrun 100\n" + fuzzfiles::kMenuClicks);
  return 0;
}
