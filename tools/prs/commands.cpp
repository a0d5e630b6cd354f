#include "commands.h"

#include <cstdint>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "base/error.h"
#include "formats/prs_codec.h"
#include "palette_quantizer.h"
#include "picture_files.h"
#include "render/bmp_codec.h"

namespace prstool {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The largest picture file encode takes: a PNG of 16-bit channels with alpha
// (8 bytes a pixel) of the most pixels that an 8-bit BMP in a PRS file holds.
constexpr std::uint64_t kMaxEncodeInput = 8 * std::uint64_t{formats::kMaxDecodedSize} + (1 << 20);
constexpr const char* kPictureFiles = "any picture a PRS file can hold";
constexpr const char* kPrsFiles = "any PRS file";

// A reader's fault, with what it says is wrong.
template <typename Read>
auto AsToolError(const std::string& what, Read read) {
  try {
    return read();
  } catch (const base::PlatformError& error) {
    throw ToolError(what + " is no valid BMP file (" + error.Detail() + ")");
  }
}

render::Surface ReadBmpPicture(std::span<const std::uint8_t> bmp, const std::string& what) {
  return AsToolError(what, [&] { return render::ReadBmp(bmp); });
}

render::BmpShape ReadShape(std::span<const std::uint8_t> bmp, const std::string& what) {
  return AsToolError(what, [&] { return render::ReadBmpShape(bmp); });
}

// The size and the depth the BMP file itself gives, which the reader may
// widen (4 to 8 bits) on loading.
std::string Describe(std::span<const std::uint8_t> bmp, const std::string& what) {
  const render::BmpShape shape = ReadShape(bmp, what);
  return std::to_string(shape.width) + "x" + std::to_string(shape.height) + ", " +
         std::to_string(shape.bits) + " bits per pixel";
}

// The bytes of a BMP of the picture's size at `bits` bits a pixel, with a
// whole palette below 16 bits.
std::uint64_t BmpBytes(std::uint64_t width, std::uint64_t height, unsigned bits) {
  const std::uint64_t stride = (width * bits + 31) / 32 * 4;
  return 14 + 40 + (bits <= 8 ? std::uint64_t{4} << bits : 0) + stride * height;
}

// Checked before the picture is made: a PRS file holds a BMP of at most
// 16777215 bytes.
void CheckFits(std::uint64_t bytes, const std::string& in, const std::string& what) {
  if (bytes > formats::kMaxDecodedSize)
    throw ToolError(in + ": " + what + " takes " + std::to_string(bytes) + " bytes, more than the " +
                    std::to_string(formats::kMaxDecodedSize) + " a PRS file can hold");
}

void CheckFits(std::uint64_t width, std::uint64_t height, unsigned bits, const std::string& in) {
  CheckFits(BmpBytes(width, height, bits), in,
            "the picture of " + std::to_string(width) + "x" + std::to_string(height) + " as a BMP of " +
                std::to_string(bits) + " bits per pixel");
}

Bytes BmpAtDepth(const render::Surface& picture, BmpDepth depth, const std::string& in) {
  if (depth == BmpDepth::k24) return render::WriteBmp24(picture);
  if (picture.GetPixelFormat() == render::PixelFormat::pf8bit) return render::WriteBmp(picture);
  const Quantized quantized = QuantizeTo8Bit(picture);
  if (!quantized.exact) std::cout << in << ": more than 256 colours, reduced by median cut\n";
  return render::WriteBmp(quantized.picture);
}

// The BMP a PRS file is to hold.
Bytes BmpOfInput(const Bytes& input, const std::string& in, BmpDepth depth) {
  if (IsPng(input)) {
    const BmpDepth made = depth == BmpDepth::k8 ? depth : BmpDepth::k24;
    if (const std::optional<PngSize> size = ReadPngSize(input))
      CheckFits(size->width, size->height, made == BmpDepth::k8 ? 8 : 24, in);
    return BmpAtDepth(ReadPng(input, in), made, in);
  }
  if (!IsBmp(input)) throw ToolError(in + ": neither a BMP nor a PNG file");
  if (depth == BmpDepth::kAsGiven) {
    CheckFits(input.size(), in, "the BMP");
    return input;
  }
  const render::BmpShape shape = ReadShape(input, in);
  CheckFits(static_cast<std::uint64_t>(shape.width), static_cast<std::uint64_t>(shape.height),
            depth == BmpDepth::k8 ? 8 : 24, in);
  return BmpAtDepth(ReadBmpPicture(input, in), depth, in);
}

// The BMP a PRS file holds, which must decode whole and load.
Bytes DecodedBmp(const Bytes& file, const std::string& in, formats::DecodeResult& result) {
  Bytes bmp;
  result = formats::Decode(file, bmp);
  if (!result.complete)
    throw ToolError(in + ": the data ends after " + std::to_string(bmp.size()) + " of its " +
                    std::to_string(result.headerSize) + " bytes");
  return bmp;
}

}  // namespace

void EncodePicture(const std::string& in, const std::string& out, const EncodeOptions& options) {
  const Bytes bmp = BmpOfInput(ReadInputFile(in, kMaxEncodeInput, kPictureFiles), in, options.depth);
  CheckFits(bmp.size(), in, "the BMP");
  ReadBmpPicture(bmp, in);  // the engine must be able to load what it holds
  const Bytes file = formats::Encode(bmp, options.parse);
  WriteOutputFile(out, file, in);
  std::cout << out << ": " << Describe(bmp, in) << ", BMP of " << bmp.size() << " bytes in " << file.size()
            << " bytes\n";
}

void DecodePicture(const std::string& in, const std::string& out) {
  formats::DecodeResult result;
  const Bytes bmp = DecodedBmp(ReadInputFile(in, formats::kMaxFileSize, kPrsFiles), in, result);
  const render::Surface picture = ReadBmpPicture(bmp, in + ": the decoded data");
  WriteOutputFile(out, HasPngExtension(out) ? PngFile(picture, out) : bmp, in);
  std::cout << out << ": " << Describe(bmp, in) << "\n";
}

void ShowInfo(const std::string& in) {
  const Bytes file = ReadInputFile(in, formats::kMaxFileSize, kPrsFiles);
  const std::size_t stream = file.size() > formats::kHeaderSize ? file.size() - formats::kHeaderSize : 0;
  std::cout << "header size: " << formats::HeaderSize(file) << " bytes\n"
            << "compressed size: " << file.size() << " bytes\n";
  formats::DecodeResult result;
  const Bytes bmp = DecodedBmp(file, in, result);
  if (result.streamBytes > stream)
    std::cout << "last group: " << result.streamBytes - stream
              << " bytes past the end of the file, read as zeros\n";
  if (result.streamBytes < stream)
    std::cout << "after the data: " << stream - result.streamBytes << " bytes that are not read\n";
  ReadBmpPicture(bmp, in + ": the decoded data");
  std::cout << "picture: " << Describe(bmp, in) << "\n";
}

}  // namespace prstool
