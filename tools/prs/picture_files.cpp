#include "picture_files.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

namespace prstool {
namespace {

constexpr std::array<std::uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

struct SurfaceFree {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SdlSurface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// Puts the finished `part` file in the place of `path`.
void ReplaceWith(const std::string& part, const std::string& path) {
  std::error_code error;
  std::filesystem::rename(part, path, error);
  if (!error) return;
  std::filesystem::remove(part, error);
  throw ToolError(path + ": cannot write the file");
}

}  // namespace

std::vector<std::uint8_t> ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ToolError(path + ": cannot open the file");
  std::vector<std::uint8_t> data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) throw ToolError(path + ": cannot read the file");
  return data;
}

void WriteWholeFile(const std::string& path, std::span<const std::uint8_t> data) {
  const std::string part = path + ".part";
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    out.close();
    if (!out) {
      std::error_code ignored;
      std::filesystem::remove(part, ignored);
      throw ToolError(path + ": cannot write the file");
    }
  }
  ReplaceWith(part, path);
}

bool IsPng(std::span<const std::uint8_t> file) {
  return file.size() >= kPngSignature.size() &&
         std::equal(kPngSignature.begin(), kPngSignature.end(), file.begin());
}

bool IsBmp(std::span<const std::uint8_t> file) {
  return file.size() >= 2 && file[0] == 'B' && file[1] == 'M';
}

bool HasPngExtension(const std::string& path) {
  std::string extension = std::filesystem::path(path).extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
  return extension == ".png";
}

platform::Surface ReadPng(std::span<const std::uint8_t> file, const std::string& name) {
  if (file.size() > static_cast<std::size_t>(INT32_MAX))
    throw ToolError(name + ": the PNG file is too large");
  SDL_RWops* stream = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
  SdlSurface loaded(stream ? IMG_LoadTyped_RW(stream, 1, "PNG") : nullptr);
  if (!loaded) throw ToolError(name + ": not a readable PNG picture (" + IMG_GetError() + ")");
  // A conversion copies the colour channels without blending.
  SdlSurface bgr(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_BGR24, 0));
  if (!bgr) throw ToolError(name + ": cannot convert the PNG picture (" + SDL_GetError() + ")");
  platform::Surface picture(bgr->w, bgr->h, platform::PixelFormat::pf24bit);
  const auto* pixels = static_cast<const std::uint8_t*>(bgr->pixels);
  const auto rowBytes = static_cast<std::size_t>(bgr->w) * 3;
  for (int y = 0; y < bgr->h; ++y)
    std::memcpy(picture.ScanLine(y).data(),
                pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(bgr->pitch), rowBytes);
  return picture;
}

void WritePng(const platform::Surface& picture, const std::string& path) {
  SdlSurface rgb(
      SDL_CreateRGBSurfaceWithFormat(0, picture.Width(), picture.Height(), 24, SDL_PIXELFORMAT_RGB24));
  if (!rgb) throw ToolError(path + ": cannot make the PNG picture (" + SDL_GetError() + ")");
  auto* pixels = static_cast<std::uint8_t*>(rgb->pixels);
  for (int y = 0; y < picture.Height(); ++y) {
    std::uint8_t* row = pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgb->pitch);
    for (int x = 0; x < picture.Width(); ++x) {
      const platform::TColor color = picture.Pixel(x, y);
      row[3 * x] = static_cast<std::uint8_t>(platform::RedOf(color));
      row[3 * x + 1] = static_cast<std::uint8_t>(platform::GreenOf(color));
      row[3 * x + 2] = static_cast<std::uint8_t>(platform::BlueOf(color));
    }
  }
  const std::string part = path + ".part";
  if (IMG_SavePNG(rgb.get(), part.c_str()) != 0) {
    std::error_code ignored;
    std::filesystem::remove(part, ignored);
    throw ToolError(path + ": cannot write the PNG file (" + IMG_GetError() + ")");
  }
  ReplaceWith(part, path);
}

}  // namespace prstool
