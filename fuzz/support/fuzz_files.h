// What the fuzz targets share: a scratch folder of their own for the files a
// reader takes from the disk, and a check that stops the run.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "base/file_io.h"

namespace fuzzfiles {

// A broken promise: libFuzzer keeps the input that led here.
inline void Check(bool condition) {
  if (!condition) std::abort();
}

// One folder a process, so that targets running side by side keep apart.
inline const std::string& Scratch() {
  static const std::string folder = [] {
    std::string path =
        std::filesystem::temp_directory_path().string() + "/quenlow-fuzz-" + std::to_string(getpid());
    std::filesystem::create_directories(path);
    return path;
  }();
  return folder;
}

// An empty folder `name` in the scratch folder, made afresh for each input.
inline std::string FreshFolder(std::string_view name) {
  const std::string path = Scratch() + "/" + std::string(name);
  std::error_code error;
  std::filesystem::remove_all(path, error);
  std::filesystem::create_directories(path);
  return path;
}

inline void WriteFile(const std::string& path, std::span<const uint8_t> bytes) {
  std::error_code error;
  Check(base::WriteFileAtomically(path, bytes, error));
}

inline std::optional<std::vector<uint8_t>> ReadFile(const std::string& path) {
  std::error_code error;
  return base::ReadWholeFile(path, error);
}

// The input cut at every `separator` byte.
inline std::vector<std::span<const uint8_t>> Pieces(std::span<const uint8_t> data, uint8_t separator) {
  std::vector<std::span<const uint8_t>> pieces;
  size_t start = 0;
  for (size_t i = 0; i <= data.size(); ++i) {
    if (i < data.size() && data[i] != separator) continue;
    pieces.push_back(data.subspan(start, i - start));
    start = i + 1;
  }
  return pieces;
}

inline std::string_view TextOf(std::span<const uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace fuzzfiles
