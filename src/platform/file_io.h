// Whole files on the host system, for the engine, the tools and the demo's
// generators: one read of a whole file, and one write that never leaves a
// torn file. Every file the programs read whole or write goes through here.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace platform {

// The bytes of the file at `path`; nullopt when it cannot be opened or read,
// with `error` saying why.
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path, std::error_code& error);

// Writes `data` to a temporary file in the folder of `path`, flushes it to
// the disk and renames it over `path`, so that a crash never leaves a torn
// file. On failure `path` is as it was, no temporary file is left, and
// `error` says why.
bool WriteFileAtomically(const std::string& path, std::span<const uint8_t> data, std::error_code& error);

// The names of the plain files in `folder` (sub-folders left out), in the
// order of their bytes; nullopt when it cannot be read, with `error` saying why.
std::optional<std::vector<std::string>> FileNamesIn(const std::string& folder, std::error_code& error);

inline std::span<const uint8_t> BytesOf(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

}  // namespace platform
