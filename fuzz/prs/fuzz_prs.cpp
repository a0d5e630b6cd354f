// Any file as a PRS picture: the decoder, then the BMP reader on what it
// decoded, as a picture load does.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/error.h"
#include "formats/prs_codec.h"
#include "render/bmp_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A fresh buffer each time, sized by the decoder alone, so that the
  // sanitizer sees any write past what it asked for.
  std::vector<std::uint8_t> decoded;
  const formats::DecodeResult result = formats::Decode({data, size}, decoded);
  if (decoded.size() > result.headerSize) __builtin_trap();
  try {
    render::ReadBmp(decoded);
  } catch (const base::PlatformError&) {
  }
  return 0;
}
