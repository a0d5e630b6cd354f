// Writes the C++ source that embeds BMP files as byte arrays.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace art {

struct EmbeddedFile {
  std::string name;  // resource name: capital letters, digits and '_'
  std::vector<uint8_t> bytes;
};

// The source text defining resources::EmbeddedBitmaps() over the
// files. Throws std::runtime_error for a bad name, an empty file or no file.
std::string EmbedSource(std::span<const EmbeddedFile> files);

}  // namespace art
