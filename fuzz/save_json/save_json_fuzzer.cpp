// quenlow-save's JSON and files: random text as the JSON that load reads
// (whatever it accepts must dump and load back to the same file), and random
// bytes as a save file or a seen record (the dump must load back to them).
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>
#include <vector>

#include "record_json.h"

namespace {

using nlohmann::ordered_json;

void Check(bool condition) {
  if (!condition) std::abort();
}

// Dump then load gives `file` again, through the rendered text.
void CheckRoundTrip(savetool::Kind kind, std::span<const uint8_t> file) {
  const std::string text = savetool::RenderRecord(savetool::DumpRecord(kind, file));
  const savetool::Loaded loaded = savetool::LoadRecord(ordered_json::parse(text));
  Check(loaded.faults.empty());
  Check(std::equal(loaded.file.begin(), loaded.file.end(), file.begin(), file.end()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::span<const uint8_t> rest(data + 1, size - 1);
  if (data[0] < 0x40) {
    // Bytes: the record they begin, zero-filled to its size.
    const savetool::Kind kind = data[0] & 1 ? savetool::Kind::kSeen : savetool::Kind::kSave;
    std::vector<uint8_t> file(savetool::FileSize(kind));
    std::copy_n(rest.begin(), std::min(rest.size(), file.size()), file.begin());
    CheckRoundTrip(kind, file);
    return 0;
  }
  // Through the tool's own bounded parse, as load reads it.
  const savetool::Parsed parsed = savetool::ParseRecord(rest);
  if (!parsed.faults.empty()) return 0;
  const ordered_json& record = parsed.record;
  const savetool::Loaded loaded = savetool::LoadRecord(record);
  Check(loaded.faults.empty() != loaded.file.empty());
  if (loaded.faults.empty()) {
    const savetool::Kind kind = loaded.file.size() == savetool::FileSize(savetool::Kind::kSave)
                                    ? savetool::Kind::kSave
                                    : savetool::Kind::kSeen;
    Check(loaded.file.size() == savetool::FileSize(kind));
    CheckRoundTrip(kind, loaded.file);
  }
  return 0;
}
