#include "formats/prs_encoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <random>
#include <stdexcept>

#include "formats/prs_codec.h"
#include "reference_decoder.h"
#include "sample_inputs.h"

namespace {

using prstest::Bytes;
using prstest::Sample;

constexpr std::array<std::size_t, 16> kLengths = {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 16, 24, 32, 64, 128};

class RoundTrip : public ::testing::TestWithParam<Sample> {};

TEST_P(RoundTrip, BothParsesDecodeBackToTheInput) {
  const Bytes& data = GetParam().data;
  std::size_t sizes[2] = {};
  for (formats::Parse parse : {formats::Parse::kOptimal, formats::Parse::kGreedy}) {
    const Bytes file = formats::Encode(data, parse);
    SCOPED_TRACE(parse == formats::Parse::kOptimal ? "optimal" : "greedy");
    ASSERT_GE(file.size(), 8u + 9u);
    EXPECT_EQ(file[0], 'P');
    EXPECT_EQ(file[1], 'R');
    EXPECT_EQ(formats::HeaderSize(file), data.size());
    EXPECT_EQ(Bytes(file.begin() + 5, file.begin() + 8), Bytes(3, 0));

    Bytes out;
    const formats::DecodeResult result = formats::Decode(file, out);
    EXPECT_TRUE(result.complete);
    EXPECT_TRUE(out == data);
    // Whole groups and nothing after the group that reaches the size.
    EXPECT_EQ(result.streamBytes, file.size() - 8);

    const prstest::ReferenceResult reference = prstest::ReferenceDecode(file);
    EXPECT_TRUE(reference.data == data) << "reference decoder";
    EXPECT_EQ((reference.counts.literals + reference.counts.references) % 8, 0u);
    sizes[parse == formats::Parse::kOptimal ? 0 : 1] = file.size();
  }
  EXPECT_LE(sizes[0], sizes[1]);
}

INSTANTIATE_TEST_SUITE_P(Prs, RoundTrip, ::testing::ValuesIn(prstest::AllSamples()),
                         [](const auto& paramInfo) { return paramInfo.param.name; });

// The returned reference stays valid because AllSamples() hands out one static list. An unknown
// name throws, so a renamed sample fails its tests.
const Bytes& SampleData(const std::string& name) {
  for (const Sample& sample : prstest::AllSamples())
    if (sample.name == name) return sample.data;
  throw std::invalid_argument(name);
}

TEST(PrsEncoder, UsesTheWholeWindowAndTheWrap) {
  const prstest::ItemCounts repeated =
      prstest::ReferenceDecode(formats::Encode(SampleData("RepeatedWindowBlock"))).counts;
  EXPECT_GT(repeated.wholeWindowReferences, 100u);
  const prstest::ItemCounts cel = prstest::ReferenceDecode(formats::Encode(SampleData("Cel"))).counts;
  EXPECT_GT(cel.wrappingReferences, 0u);
}

TEST(PrsEncoder, OptimalBeatsGreedyOnPictures) {
  for (const char* name : {"NoisyGradient", "Cel", "Paletted"}) {
    const Bytes& data = SampleData(name);
    EXPECT_LT(formats::Encode(data).size(), formats::Encode(data, formats::Parse::kGreedy).size()) << name;
  }
}

TEST(PrsEncoder, RefusesDataTooLongForTheHeader) {
  const Bytes data(formats::kMaxDecodedSize + 1);
  EXPECT_THROW(formats::Encode(data), std::length_error);
}

// The longest match at `pos` and `back`, reading zeros before the start.
std::size_t MatchLength(const Bytes& data, std::size_t pos, std::size_t back) {
  // The source may overlap the match: with `back` 1, each byte is compared with the one just
  // confirmed. `pos` must not exceed the data size, or the subtraction wraps.
  const std::size_t limit = std::min<std::size_t>(128, data.size() - pos);
  std::size_t length = 0;
  while (length < limit) {
    const std::size_t at = pos + length;
    const std::uint8_t source = at >= back ? data[at - back] : 0;
    if (source != data[at]) break;
    ++length;
  }
  return length;
}

TEST(PrsEncoder, FindsTheLongestMatchAtEveryPosition) {
  const Sample inputs[] = {
      {"TwoLetters", prstest::RandomBytes(6000, 11, 2)},
      {"Runs", prstest::Runs(4000, 12, 200)},
      {"RepeatedWindowBlock",
       Bytes(SampleData("RepeatedWindowBlock").begin(), SampleData("RepeatedWindowBlock").begin() + 22000)},
      {"Paletted", prstest::PalettedBmp(64, 40, 13)},
      {"Short", {0, 0, 5, 0, 0}},
  };
  for (const Sample& input : inputs) {
    const Bytes& data = input.data;
    const std::vector<formats::Match> matches = formats::FindLongestMatches(data);
    ASSERT_EQ(matches.size(), data.size());
    for (std::size_t pos = 0; pos < data.size(); ++pos) {
      std::size_t longest = MatchLength(data, pos, 16384);
      for (std::size_t back = 1; back <= 4095; ++back)
        longest = std::max(longest, MatchLength(data, pos, back));
      if (longest < 3 && longest != data.size() - pos) longest = 0;
      ASSERT_EQ(matches[pos].length, longest) << input.name << " at " << pos;
      if (longest > 0) {
        ASSERT_EQ(MatchLength(data, pos, formats::BackDistance(matches[pos].distance)), longest)
            << input.name << " at " << pos;
      }
    }
  }
}

// The fewest stream bytes for `data` by trying every item at every position:
// a literal, or each table length at each distance that reproduces the data.
std::size_t SmallestStream(const Bytes& data) {
  const std::size_t n = data.size();
  if (n == 0) return 9;
  std::vector<std::array<bool, 16>> usable(n);
  for (std::size_t pos = 0; pos < n; ++pos)
    for (std::size_t index = 0; index < kLengths.size(); ++index) {
      const std::size_t needed = std::min(kLengths[index], n - pos);
      // Distances past the start and the data read only zeros, as distance 0 does.
      for (std::size_t distance = 0; distance <= std::min<std::size_t>(4095, pos + kLengths[index]);
           ++distance)
        if (MatchLength(data, pos, distance == 0 ? 16384 : distance) >= needed) {
          usable[pos][index] = true;
          break;
        }
    }
  std::map<std::pair<std::size_t, std::size_t>, std::size_t> memo;
  // The cheapest finish from `pos` with `itemsInGroup` items in the open group, whose first item
  // also pays for the flag byte.
  auto best = [&](auto& self, std::size_t pos, std::size_t itemsInGroup) -> std::size_t {
    // Literals fill an open group. For three zeros, three literals cost 1 + 3 + 5 = 9 and one
    // reference 1 + 2 + 7 = 10, so fewer items can lose.
    if (pos == n) return itemsInGroup == 0 ? 0 : 8 - itemsInGroup;
    // The 0 is a placeholder, not read before it is overwritten, since each item moves `pos`
    // forward.
    auto [it, fresh] = memo.try_emplace({pos, itemsInGroup}, 0);
    if (!fresh) return it->second;
    const std::size_t flag = itemsInGroup == 0 ? 1 : 0, next = (itemsInGroup + 1) % 8;
    std::size_t cost = flag + 1 + self(self, pos + 1, next);
    for (std::size_t index = 0; index < kLengths.size(); ++index)
      if (usable[pos][index])
        cost = std::min(cost, flag + 2 + self(self, std::min(n, pos + kLengths[index]), next));
    memo[{pos, itemsInGroup}] = cost;
    return cost;
  };
  return best(best, 0, 0);
}

TEST(PrsEncoder, OptimalParseIsTheSmallestStreamOnSmallInputs) {
  std::vector<Bytes> inputs;
  for (std::size_t length = 0; length <= 10; ++length)
    for (std::size_t bits = 0; bits < (std::size_t{1} << length); ++bits) {
      Bytes data(length);
      for (std::size_t i = 0; i < length; ++i) data[i] = static_cast<std::uint8_t>(bits >> i & 1);
      inputs.push_back(data);
    }
  std::mt19937 rng(99);
  for (int i = 0; i < 200; ++i) inputs.push_back(prstest::RandomBytes(11 + rng() % 60, rng(), 2 + rng() % 3));
  for (std::size_t run : {127, 128, 129, 130, 141, 200, 257}) {
    inputs.push_back(Bytes(run, 'a'));
    Bytes tail(run, 0);
    tail.push_back(1);
    inputs.push_back(tail);
  }
  for (const Bytes& data : inputs) {
    const std::size_t smallest = SmallestStream(data);
    ASSERT_EQ(formats::Encode(data).size() - 8, smallest) << "input of " << data.size() << " bytes";
    ASSERT_GE(formats::Encode(data, formats::Parse::kGreedy).size() - 8, smallest);
  }
}

}  // namespace
