#include "picture_files.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>

#include "base/file_io.h"

namespace prstool {
namespace {

// IsPng compares against it, and the walk over the chunks starts right behind it.
constexpr std::array<std::uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

// Lets a unique_ptr release the surface on each way out, the throws included.
struct SurfaceFree {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SdlSurface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// An SDL stream that appends what is written to a byte vector, so that a
// PNG is made in memory and written like every other file.
SDL_RWops* StreamInto(std::vector<std::uint8_t>& bytes) {
  SDL_RWops* stream = SDL_AllocRW();
  if (!stream) return nullptr;
  stream->type = SDL_RWOPS_UNKNOWN;
  // The stream only points to the vector, which must outlive it.
  stream->hidden.unknown.data1 = &bytes;
  stream->size = [](SDL_RWops* self) {
    return static_cast<Sint64>(static_cast<std::vector<std::uint8_t>*>(self->hidden.unknown.data1)->size());
  };
  // Only the writer's question where it stands: always at the end.
  stream->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
    // An offset of 0 from the current place or from the end gives the size, since writes only
    // append. Other moves fail with -1.
    if (offset != 0 || whence == RW_SEEK_SET) return -1;
    return self->size(self);
  };
  stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  stream->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(self->hidden.unknown.data1);
    const auto* from = static_cast<const std::uint8_t*>(data);
    // SDL passes an object size and a count, so the bytes are their product, while the result is
    // the number of objects.
    out->insert(out->end(), from, from + size * count);
    return count;
  };
  // Frees the stream alone; the bytes remain with the caller.
  stream->close = [](SDL_RWops* self) {
    SDL_FreeRW(self);
    return 0;
  };
  return stream;
}

// SDL_image does not check the short reads of its stream: libpng, told by a
// chunk of more bytes than the file holds, reads the same bytes for ever.
// So every chunk must lie inside the file, up to the IEND chunk.
bool ChunksInsideTheFile(std::span<const std::uint8_t> file) {
  // The file must be at least as long as the signature, as one that passed IsPng is; otherwise the
  // subtraction below would wrap.
  std::size_t at = kPngSignature.size();
  // A chunk takes 12 bytes besides its data: 4 of length, 4 of type and 4 of checksum.
  while (file.size() - at >= 12) {
    const std::uint32_t length = std::uint32_t{file[at]} << 24 | std::uint32_t{file[at + 1]} << 16 |
                                 std::uint32_t{file[at + 2]} << 8 | file[at + 3];
    // Compared by subtraction, so a huge length cannot overflow a sum. With 60 bytes and a chunk
    // at 33, 27 are left and the data may take up to 15.
    if (length > file.size() - at - 12) return false;
    // Tested after the length, so IEND itself must fit as well. Bytes behind it are not looked at.
    if (std::memcmp(file.data() + at + 4, "IEND", 4) == 0) return true;
    at += 12 + length;
  }
  return false;
}

}  // namespace

std::vector<std::uint8_t> ReadInputFile(const std::string& path, std::uint64_t maxBytes,
                                        const std::string& what) {
  std::error_code error;
  std::optional<std::vector<std::uint8_t>> data = base::ReadWholeFile(path, error, maxBytes);
  if (error == base::FileFault::kTooLarge)
    throw ToolError(path + ": the file is larger than the " + std::to_string(maxBytes) + " bytes of " + what);
  if (!data) throw ToolError(path + ": cannot read the file: " + error.message());
  return std::move(*data);
}

void WriteOutputFile(const std::string& path, std::span<const std::uint8_t> data, const std::string& in) {
  if (!in.empty() && base::SameFile(path, in)) throw ToolError(path + ": the output would replace the input");
  std::error_code error;
  if (!base::WriteFileAtomically(path, data, error))
    throw ToolError(path + ": cannot write the file: " + error.message());
}

// Gives nullopt when the header is not as expected. The numbers are as the file states them, with
// no check of their range.
std::optional<PngSize> ReadPngSize(std::span<const std::uint8_t> file) {
  // The signature, then the IHDR chunk: its length, its type, width, height.
  constexpr std::size_t kWidthAt = 16;
  // Bytes 12-15 hold the type, 16-19 the width and 20-23 the height, hence at least 24 bytes. The
  // size is tested before the type is compared, which keeps that comparison in range.
  if (!IsPng(file) || file.size() < kWidthAt + 8 || !std::equal(file.begin() + 12, file.begin() + 16, "IHDR"))
    return std::nullopt;
  // PNG numbers are big-endian: 00 00 02 80 is 640. The casts to unsigned keep a first byte of
  // 0x80 or more out of the sign bit of an int.
  auto u32 = [&](std::size_t at) {
    return std::uint32_t{file[at]} << 24 | std::uint32_t{file[at + 1]} << 16 |
           std::uint32_t{file[at + 2]} << 8 | std::uint32_t{file[at + 3]};
  };
  return PngSize{u32(kWidthAt), u32(kWidthAt + 4)};
}

bool IsPng(std::span<const std::uint8_t> file) {
  return file.size() >= kPngSignature.size() &&
         std::equal(kPngSignature.begin(), kPngSignature.end(), file.begin());
}

// Looks at the two letters only; whether the rest is a valid BMP is left to the BMP reader.
bool IsBmp(std::span<const std::uint8_t> file) {
  return file.size() >= 2 && file[0] == 'B' && file[1] == 'M';
}

// Folds only A to Z, whatever the locale, so "a.PNG" counts. A file named just ".png" does not,
// because std::filesystem sees no extension in it.
bool HasPngExtension(const std::string& path) {
  std::string extension = std::filesystem::path(path).extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
  return extension == ".png";
}

render::Surface ReadPng(std::span<const std::uint8_t> file, const std::string& name) {
  if (file.size() > static_cast<std::size_t>(INT32_MAX))
    throw ToolError(name + ": the PNG file is too large");
  if (!ChunksInsideTheFile(file))
    throw ToolError(name + ": not a readable PNG picture (it ends inside a chunk or has no IEND chunk)");
  SDL_RWops* stream = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
  SdlSurface loaded(stream ? IMG_LoadTyped_RW(stream, 1, "PNG") : nullptr);
  if (!loaded) throw ToolError(name + ": not a readable PNG picture (" + IMG_GetError() + ")");
  // A conversion copies the colour channels without blending.
  SdlSurface bgr(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_BGR24, 0));
  if (!bgr) throw ToolError(name + ": cannot convert the PNG picture (" + SDL_GetError() + ")");
  render::Surface picture(bgr->w, bgr->h, render::PixelFormat::pf24bit);
  const auto* pixels = static_cast<const std::uint8_t*>(bgr->pixels);
  const auto rowBytes = static_cast<std::size_t>(bgr->w) * 3;
  for (int y = 0; y < bgr->h; ++y)
    std::memcpy(picture.ScanLine(y).data(),
                pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(bgr->pitch), rowBytes);
  return picture;
}

std::vector<std::uint8_t> PngFile(const render::Surface& picture, const std::string& path) {
  SdlSurface rgb(
      SDL_CreateRGBSurfaceWithFormat(0, picture.Width(), picture.Height(), 24, SDL_PIXELFORMAT_RGB24));
  if (!rgb) throw ToolError(path + ": cannot make the PNG picture (" + SDL_GetError() + ")");
  auto* pixels = static_cast<std::uint8_t*>(rgb->pixels);
  for (int y = 0; y < picture.Height(); ++y) {
    std::uint8_t* row = pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgb->pitch);
    for (int x = 0; x < picture.Width(); ++x) {
      const render::TColor color = picture.Pixel(x, y);
      row[3 * x] = static_cast<std::uint8_t>(render::RedOf(color));
      row[3 * x + 1] = static_cast<std::uint8_t>(render::GreenOf(color));
      row[3 * x + 2] = static_cast<std::uint8_t>(render::BlueOf(color));
    }
  }
  std::vector<std::uint8_t> png;
  if (IMG_SavePNG_RW(rgb.get(), StreamInto(png), 1) != 0)
    throw ToolError(path + ": cannot make the PNG file (" + IMG_GetError() + ")");
  return png;
}

}  // namespace prstool
