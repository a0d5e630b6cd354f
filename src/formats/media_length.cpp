#include "formats/media_length.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "base/byte_cursor.h"
#include "formats/midi_file.h"

namespace formats {

namespace {

// Far beyond any track; keeps the conversion to an integer defined.
constexpr double kLongestMs = 1e15;

int64_t RoundUpMs(double micros) {
  return static_cast<int64_t>(std::ceil(std::min(micros / 1000, kLongestMs)));
}

}  // namespace

std::optional<int64_t> MidiLengthMs(std::span<const uint8_t> file) {
  auto sequence = ReadMidiFile(file);
  if (!sequence) return std::nullopt;
  return RoundUpMs(sequence->lengthMicros);
}

std::optional<int64_t> WaveLengthMs(std::span<const uint8_t> file) {
  base::ByteCursor in(file);
  if (!in.Tag("RIFF")) return std::nullopt;
  in.Le(4);
  if (!in.Tag("WAVE")) return std::nullopt;
  uint32_t byteRate = 0;
  while (in.Left() >= 8) {
    auto id = in.Take(4);
    bool isFormat = std::equal(id.begin(), id.end(), "fmt "),
         isData = std::equal(id.begin(), id.end(), "data");
    uint32_t size = in.Le(4);
    auto body = in.Take(std::min<size_t>(size, in.Left()));
    if (isFormat) {
      if (body.size() < 16) return std::nullopt;
      base::ByteCursor format(body.subspan(8));
      byteRate = format.Le(4);
    } else if (isData) {
      if (byteRate == 0) return std::nullopt;
      return RoundUpMs(double(body.size()) * 1e6 / byteRate);
    }
    if (size & 1) in.Take(std::min<size_t>(1, in.Left()));  // the pad byte
  }
  return std::nullopt;
}

}  // namespace formats
