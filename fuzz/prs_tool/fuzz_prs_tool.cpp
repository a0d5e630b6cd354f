// Any file as the input of `quenlow-prs`: a BMP or PNG picture to encode (as
// given, or as 8 or 24 bits), or a PRS file to decode to BMP or PNG or to
// describe. The first byte chooses. What encode writes must decode, through
// the engine's decoder, to a BMP the engine loads; a BMP as given, to the input itself.
#include <cstdint>
#include <span>
#include <string>

#include "../../tools/prs/commands.h"
#include "../../tools/prs/picture_files.h"
#include "../support/fuzz_files.h"
#include "formats/prs_codec.h"
#include "render/bmp_codec.h"

using fuzzfiles::Check;

namespace {

void Encode(const std::string& in, std::span<const uint8_t> input, prstool::EncodeOptions options) {
  const std::string out = fuzzfiles::Scratch() + "/out.PRS";
  std::filesystem::remove(out);
  try {
    prstool::EncodePicture(in, out, options);
  } catch (const prstool::ToolError&) {
    Check(!std::filesystem::exists(out));
    return;
  }
  const auto file = fuzzfiles::ReadFile(out);
  Check(file.has_value());
  std::vector<uint8_t> bmp;
  Check(formats::Decode(*file, bmp).complete);
  render::ReadBmp(bmp);  // a PlatformError here is a fault: it ends the run
  if (options.depth == prstool::BmpDepth::kAsGiven && prstool::IsBmp(input))
    Check(std::equal(bmp.begin(), bmp.end(), input.begin(), input.end()));
}

void Decode(const std::string& in, const char* outName) {
  const std::string out = fuzzfiles::Scratch() + "/" + outName;
  std::filesystem::remove(out);
  try {
    prstool::DecodePicture(in, out);
  } catch (const prstool::ToolError&) {
    Check(!std::filesystem::exists(out));
    return;
  }
  Check(std::filesystem::exists(out));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::span<const uint8_t> input(data + 1, size - 1);
  const std::string in = fuzzfiles::Scratch() + "/in";
  fuzzfiles::WriteFile(in, input);
  const formats::Parse parse = data[0] & 0x80 ? formats::Parse::kGreedy : formats::Parse::kOptimal;
  switch ((data[0] & 0x7F) % 6) {
    case 0:
      Encode(in, input, {prstool::BmpDepth::kAsGiven, parse});
      break;
    case 1:
      Encode(in, input, {prstool::BmpDepth::k8, parse});
      break;
    case 2:
      Encode(in, input, {prstool::BmpDepth::k24, parse});
      break;
    case 3:
      Decode(in, "out.bmp");
      break;
    case 4:
      Decode(in, "out.png");
      break;
    default:
      try {
        prstool::ShowInfo(in);
      } catch (const prstool::ToolError&) {
      }
      break;
  }
  return 0;
}
