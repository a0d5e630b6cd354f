// Files of the picture tool: whole-file reads and safe writes, and PNG
// pictures through SDL2_image.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "render/surface.h"

namespace prstool {

// Bad input for the tool (a file that cannot be read or written, a picture
// that is no valid BMP or PNG, ...); the text names the file.
class ToolError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A regular file of at most `maxBytes` bytes (`what` says which files are
// that large: "a PRS file"), refused before it is read when larger.
std::vector<std::uint8_t> ReadInputFile(const std::string& path, std::uint64_t maxBytes,
                                        const std::string& what);
// Written atomically, so that a failed write leaves no torn file; never over
// the input file `in`, when there is one.
void WriteOutputFile(const std::string& path, std::span<const std::uint8_t> data, const std::string& in = {});

// The width and height in a PNG's header; nullopt when it has none.
struct PngSize {
  std::uint32_t width = 0, height = 0;
};
std::optional<PngSize> ReadPngSize(std::span<const std::uint8_t> file);

bool IsPng(std::span<const std::uint8_t> file);
bool IsBmp(std::span<const std::uint8_t> file);
// True for a path ending in ".png", in any case.
bool HasPngExtension(const std::string& path);

// The colour channels of a PNG as a 24-bit surface; transparency is dropped.
render::Surface ReadPng(std::span<const std::uint8_t> file, const std::string& name);
// A 24-bit RGB PNG file of any surface; `path` names it in messages.
std::vector<std::uint8_t> PngFile(const render::Surface& picture, const std::string& path);

}  // namespace prstool
