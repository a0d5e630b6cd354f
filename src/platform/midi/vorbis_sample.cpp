#include "platform/midi/vorbis_sample.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

namespace platform::midi {

namespace {

// libvorbisfile reads the stream through these, from bytes in memory.
struct MemoryStream {
  std::span<const uint8_t> bytes;
  size_t pos = 0;
};

size_t Read(void* out, size_t size, size_t count, void* source) {
  auto& s = *static_cast<MemoryStream*>(source);
  if (size == 0) return 0;
  const size_t items = std::min(count, (s.bytes.size() - s.pos) / size);
  std::copy_n(s.bytes.begin() + static_cast<std::ptrdiff_t>(s.pos), items * size, static_cast<uint8_t*>(out));
  s.pos += items * size;
  return items;
}

int Seek(void* source, ogg_int64_t offset, int whence) {
  auto& s = *static_cast<MemoryStream*>(source);
  const ogg_int64_t base = whence == SEEK_SET   ? 0
                           : whence == SEEK_CUR ? static_cast<ogg_int64_t>(s.pos)
                           : whence == SEEK_END ? static_cast<ogg_int64_t>(s.bytes.size())
                                                : -1;
  if (base < 0 || offset < -base || offset > static_cast<ogg_int64_t>(s.bytes.size()) - base) return -1;
  s.pos = static_cast<size_t>(base + offset);
  return 0;
}

long Tell(void* source) { return static_cast<long>(static_cast<MemoryStream*>(source)->pos); }

constexpr ov_callbacks kCallbacks{Read, Seek, nullptr, Tell};

int16_t ToPoint(float value) {
  return static_cast<int16_t>(std::clamp(std::lround(value * 32768.0f), -32768L, 32767L));
}

}  // namespace

std::vector<int16_t> DecodeVorbisSample(std::span<const uint8_t> stream, size_t maxPoints) {
  MemoryStream source{stream};
  OggVorbis_File file;
  if (ov_open_callbacks(&source, &file, nullptr, 0, kCallbacks) != 0) return {};
  // No room is set aside from the length the stream claims: a spoilt one
  // could claim far more than it holds.
  std::vector<int16_t> points;
  for (int link = 0; points.size() < maxPoints;) {
    float** channels = nullptr;
    const int wanted = static_cast<int>(std::min<size_t>(maxPoints - points.size(), 4096));
    const long got = ov_read_float(&file, &channels, wanted, &link);
    if (got == OV_HOLE) continue;  // a gap in the stream: decoding goes on after it
    if (got <= 0) break;
    std::transform(channels[0], channels[0] + got, std::back_inserter(points), ToPoint);
  }
  ov_clear(&file);
  points.shrink_to_fit();
  return points;
}

}  // namespace platform::midi
