#include "commands.h"

#include <cstdint>
#include <iostream>
#include <vector>

#include "graphics/prs_codec.h"
#include "palette_quantizer.h"
#include "picture_files.h"
#include "platform/bmp_codec.h"
#include "platform/platform_error.h"

namespace prstool {
namespace {

using Bytes = std::vector<std::uint8_t>;

platform::Surface ReadBmpPicture(std::span<const std::uint8_t> bmp, const std::string& what) {
  try {
    return platform::ReadBmp(bmp);
  } catch (const platform::PlatformError&) {
    throw ToolError(what + " is no valid BMP file");
  }
}

// The depth the BMP file itself gives, which the reader may widen (4 to 8
// bits) on loading.
unsigned FileBits(std::span<const std::uint8_t> bmp) {
  auto u16 = [&](std::size_t at) { return static_cast<unsigned>(bmp[at] | bmp[at + 1] << 8); };
  const bool coreHeader = u16(14) == 12 && u16(16) == 0;
  return u16(coreHeader ? 24 : 28);
}

std::string Describe(const platform::Surface& picture, std::span<const std::uint8_t> bmp) {
  return std::to_string(picture.Width()) + "x" + std::to_string(picture.Height()) + ", " +
         std::to_string(FileBits(bmp)) + " bits per pixel";
}

Bytes BmpAtDepth(const platform::Surface& picture, BmpDepth depth, const std::string& in) {
  if (depth == BmpDepth::k24) return platform::WriteBmp24(picture);
  if (picture.GetPixelFormat() == platform::PixelFormat::pf8bit) return platform::WriteBmp(picture);
  const Quantized quantized = QuantizeTo8Bit(picture);
  if (!quantized.exact) std::cout << in << ": more than 256 colours, reduced by median cut\n";
  return platform::WriteBmp(quantized.picture);
}

// The BMP a PRS file is to hold.
Bytes BmpOfInput(const Bytes& input, const std::string& in, BmpDepth depth) {
  if (IsPng(input)) return BmpAtDepth(ReadPng(input, in), depth == BmpDepth::k8 ? depth : BmpDepth::k24, in);
  if (!IsBmp(input)) throw ToolError(in + ": neither a BMP nor a PNG file");
  const platform::Surface picture = ReadBmpPicture(input, in);
  return depth == BmpDepth::kAsGiven ? input : BmpAtDepth(picture, depth, in);
}

// The BMP a PRS file holds, which must decode whole and load.
Bytes DecodedBmp(const Bytes& file, const std::string& in, prs::DecodeResult& result) {
  Bytes bmp;
  result = prs::Decode(file, bmp);
  if (!result.complete)
    throw ToolError(in + ": the data ends after " + std::to_string(bmp.size()) + " of its " +
                    std::to_string(result.headerSize) + " bytes");
  return bmp;
}

}  // namespace

void EncodePicture(const std::string& in, const std::string& out, const EncodeOptions& options) {
  const Bytes bmp = BmpOfInput(ReadInputFile(in), in, options.depth);
  if (bmp.size() > prs::kMaxDecodedSize)
    throw ToolError(in + ": the BMP takes " + std::to_string(bmp.size()) + " bytes, more than the " +
                    std::to_string(prs::kMaxDecodedSize) + " a PRS file can hold");
  const platform::Surface picture = ReadBmpPicture(bmp, in);
  const Bytes file = prs::Encode(bmp, options.parse);
  WriteOutputFile(out, file);
  std::cout << out << ": " << Describe(picture, bmp) << ", BMP of " << bmp.size() << " bytes in "
            << file.size() << " bytes\n";
}

void DecodePicture(const std::string& in, const std::string& out) {
  prs::DecodeResult result;
  const Bytes bmp = DecodedBmp(ReadInputFile(in), in, result);
  const platform::Surface picture = ReadBmpPicture(bmp, in + ": the decoded data");
  WriteOutputFile(out, HasPngExtension(out) ? PngFile(picture, out) : bmp);
  std::cout << out << ": " << Describe(picture, bmp) << "\n";
}

void ShowInfo(const std::string& in) {
  const Bytes file = ReadInputFile(in);
  const std::size_t stream = file.size() > prs::kHeaderSize ? file.size() - prs::kHeaderSize : 0;
  std::cout << "header size: " << prs::HeaderSize(file) << " bytes\n"
            << "compressed size: " << file.size() << " bytes\n";
  prs::DecodeResult result;
  const Bytes bmp = DecodedBmp(file, in, result);
  if (result.streamBytes > stream)
    std::cout << "last group: " << result.streamBytes - stream
              << " bytes past the end of the file, read as zeros\n";
  if (result.streamBytes < stream)
    std::cout << "after the data: " << stream - result.streamBytes << " bytes that are not read\n";
  const platform::Surface picture = ReadBmpPicture(bmp, in + ": the decoded data");
  std::cout << "picture: " << Describe(picture, bmp) << "\n";
}

}  // namespace prstool
