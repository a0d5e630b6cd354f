// The decoder of compressed samples: a stream's first channel, the most
// points a sample keeps, and a stream cut short.
#include "platform/midi/vorbis_sample.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>

#include "soundfont_writer.h"

namespace {

using platform::midi::DecodeVorbisSample;
using namespace synthtest;

// The mean absolute difference per point. The caller must make sure that decoded is at least as
// long as encoded, and that encoded is not empty.
double MeanError(std::span<const int16_t> decoded, std::span<const int16_t> encoded) {
  double sum = 0;
  for (size_t i = 0; i < encoded.size(); ++i) sum += std::abs(decoded[i] - encoded[i]);
  return sum / double(encoded.size());
}

// The second channel is the first one negated, so a decoder that took it, or mixed the two, would
// be far off.
TEST(VorbisSample, TakesTheFirstChannelOfAStereoStream) {
  std::array<std::vector<int16_t>, 2> channels{Sine(100, 20), Sine(100, 20)};
  for (int16_t& p : channels[1]) p = static_cast<int16_t>(-p);
  const auto decoded = DecodeVorbisSample(EncodeVorbis(channels, 44100));
  ASSERT_EQ(decoded.size(), channels[0].size());
  // Vorbis is lossy, so the points come back close but not equal.
  EXPECT_LT(MeanError(decoded, channels[0]), 300);
  EXPECT_GT(MeanError(decoded, channels[1]), 10000);
}

TEST(VorbisSample, CutsALongStreamAtTheMostPointsKept) {
  // 20 periods of 100 points make 2000, more than the limit of 1234 used below.
  const std::vector<int16_t> sine = Sine(100, 20);
  const auto stream = EncodeVorbis(std::span(&sine, 1), 44100);
  const auto whole = DecodeVorbisSample(stream);
  const auto cut = DecodeVorbisSample(stream, 1234);
  ASSERT_EQ(cut.size(), 1234u);
  EXPECT_TRUE(std::equal(cut.begin(), cut.end(), whole.begin()));
}

TEST(VorbisSample, KeepsWhatDecodedOfAStreamCutInItsAudio) {
  // 10 s: most of the stream is audio, not the codebooks before it.
  const std::vector<int16_t> sine = Sine(100, 4410);
  const auto stream = EncodeVorbis(std::span(&sine, 1), 44100);
  const auto whole = DecodeVorbisSample(stream);
  // Losing the last third must shorten the result, yet leave the points before the cut exactly as
  // in the whole stream.
  const auto cut = DecodeVorbisSample(std::span(stream).first(stream.size() * 2 / 3));
  EXPECT_GT(cut.size(), 0u);
  EXPECT_LT(cut.size(), whole.size());
  EXPECT_TRUE(std::equal(cut.begin(), cut.end(), whole.begin()));
}

}  // namespace
