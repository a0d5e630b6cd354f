// The seen record seen.qx: the seen marks of the pictures and the E bank,
// which outlast a game. Memory and file are merged by a bitwise OR each time,
// so a mark once stored comes back at every merge. It lives with the save
// files.
#include <algorithm>
#include <array>
#include <cstring>

#include "app/engine.h"

namespace {

constexpr size_t kBlock = 256;
constexpr size_t kRecordSize = 3 * kBlock;

}  // namespace

void TForm1::WriteSeenRecord() {
  const std::string name =
      std::string(records.saveDir.data(), strnlen(records.saveDir.data(), records.saveDir.size())) +
      "seen.qx";
  auto blockOf = [&](size_t i) -> uint8_t& {
    if (i < kBlock) return records.seenA[i];
    if (i < 2 * kBlock) return records.seenB[i - kBlock];
    return reinterpret_cast<uint8_t&>(banks.eVars[i - 2 * kBlock]);
  };
  // A missing or unreadable file merges nothing: the marks of this run are
  // written out as they are, not cleared first. A short file merges the
  // bytes it has.
  std::array<uint8_t, kRecordSize> stored{};
  const int64_t count = saveFolder_.Read(name, stored);
  for (size_t i = 0; i < static_cast<size_t>(std::max<int64_t>(count, 0)); ++i) blockOf(i) |= stored[i];

  std::array<uint8_t, kRecordSize> record{};
  for (size_t i = 0; i < kRecordSize; ++i) record[i] = blockOf(i);
  if (count == static_cast<int64_t>(kRecordSize) && stored == record) return;  // nothing new to store
  if (std::string error = saveFolder_.Write(name, record); !error.empty())
    platform_.ReportErrorOnce("既読記録を保存できません: " + error);
}
