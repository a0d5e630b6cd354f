#include "formats/prs_encoder.h"

#include <algorithm>
#include <stdexcept>

#include "formats/prs_codec.h"

namespace formats {

namespace {

constexpr std::size_t kMinLength = kLengthTable.front();
constexpr std::size_t kMaxLength = kLengthTable.back();
constexpr std::uint8_t kLiteral = 0xFF;  // parse step: a literal, else a length-table index
constexpr std::size_t kTreeNodes = kMaxDistance + 1;
constexpr unsigned kHashBits = 16;

// For each match length 0-128: how many table lengths fit into it, and the
// index of the shortest table length that covers it.
struct LengthSteps {
  std::array<std::uint8_t, kMaxLength + 1> fitting{};
  std::array<std::uint8_t, kMaxLength + 1> covering{};
};
constexpr LengthSteps kSteps = [] {
  LengthSteps steps;
  for (std::size_t length = 0; length <= kMaxLength; ++length) {
    std::size_t index = 0;
    while (index < kLengthTable.size() && kLengthTable[index] <= length) ++index;
    steps.fitting[length] = static_cast<std::uint8_t>(index);
    std::size_t cover = 0;
    while (kLengthTable[cover] < length) ++cover;
    steps.covering[length] = static_cast<std::uint8_t>(cover);
  }
  return steps;
}();

// Longest matches at distances 1-4095 over a binary tree of the suffixes in
// the window, newest at the root, so that every node is newer than its
// children and an expired node ends the search for its whole subtree.
// Positions index `text`, the data behind kWindowSize zero bytes; the first
// inserted position is kWindowSize - kMaxDistance, so position 0 (an empty
// slot) is always out of reach.
class MatchTree {
 public:
  explicit MatchTree(std::span<const std::uint8_t> text)
      : text_(text), head_(1u << kHashBits), son_(2 * kTreeNodes) {}

  // Inserts `cur`, which has at least kMinLength bytes after it, and returns
  // its longest match of at most `limit` bytes.
  Match Insert(std::uint32_t cur, std::size_t limit) {
    const std::uint8_t* pc = text_.data() + cur;
    std::uint32_t& slot = head_[Hash(pc)];
    std::uint32_t candidate = slot;
    slot = cur;
    std::uint32_t* smaller = &son_[2 * (cur % kTreeNodes)];
    std::uint32_t* larger = smaller + 1;
    std::size_t smallerLength = 0, largerLength = 0;
    Match best;
    for (;;) {
      const std::uint32_t back = cur - candidate;
      if (back > kMaxDistance) {
        *smaller = *larger = 0;
        return best;
      }
      std::uint32_t* pair = &son_[2 * (candidate % kTreeNodes)];
      const std::uint8_t* pb = pc - back;
      std::size_t length = std::min(smallerLength, largerLength);
      if (pb[length] == pc[length]) {
        while (++length < limit && pb[length] == pc[length]) {
        }
        if (length > best.length)
          best = {static_cast<std::uint8_t>(length), static_cast<std::uint16_t>(back)};
        if (length == limit) {
          // The new position stands in for its equal: later positions match
          // both alike and the new one is nearer.
          *smaller = pair[0];
          *larger = pair[1];
          return best;
        }
      }
      if (pb[length] < pc[length]) {
        *smaller = candidate;
        smaller = pair + 1;
        candidate = *smaller;
        smallerLength = length;
      } else {
        *larger = candidate;
        larger = pair;
        candidate = *larger;
        largerLength = length;
      }
    }
  }

 private:
  static std::uint32_t Hash(const std::uint8_t* p) {
    std::uint32_t v = static_cast<std::uint32_t>(p[0]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 | p[2];
    return (v * 2654435761u) >> (32 - kHashBits);
  }

  std::span<const std::uint8_t> text_;
  std::vector<std::uint32_t> head_;
  std::vector<std::uint32_t> son_;
};

// The longest match of a position too near the end for the tree.
Match TailMatch(std::span<const std::uint8_t> text, std::size_t cur) {
  const std::size_t limit = text.size() - cur;
  Match best;
  for (std::size_t back = 1; back <= kMaxDistance; ++back) {
    std::size_t length = 0;
    while (length < limit && text[cur - back + length] == text[cur + length]) ++length;
    if (length > best.length) best = {static_cast<std::uint8_t>(length), static_cast<std::uint16_t>(back)};
  }
  return best;
}

// Parse steps that pick the cheapest stream: each item costs its bytes plus
// a flag byte per started group, and the last group is padded to eight
// items with one-byte literals. The state is the number of items already in
// the current group; the cost of the rest depends on nothing else.
std::vector<std::uint8_t> OptimalParse(std::span<const Match> matches) {
  constexpr std::size_t kStates = kItemsPerGroup;
  constexpr std::size_t kRing = 256;  // more than one longest match ahead
  static_assert(kRing > kMaxLength);
  const std::size_t n = matches.size();
  std::vector<std::uint32_t> ring(kRing * kStates);
  auto cost = [&](std::size_t pos, std::size_t state) -> std::uint32_t& {
    return ring[(pos % kRing) * kStates + state];
  };
  std::vector<std::uint8_t> choice(n * kStates);
  for (std::size_t state = 0; state < kStates; ++state)
    cost(n, state) = static_cast<std::uint32_t>(state == 0 ? 0 : kItemsPerGroup - state);

  for (std::size_t pos = n; pos-- > 0;) {
    const std::size_t length = matches[pos].length;
    const bool reachesEnd = length > 0 && length == n - pos;
    const std::size_t fitting = kSteps.fitting[length];
    for (std::size_t state = 0; state < kStates; ++state) {
      const std::size_t next = (state + 1) % kStates;
      const std::uint32_t flag = state == 0 ? 1 : 0;
      std::uint32_t best = flag + 1 + cost(pos + 1, next);
      std::uint8_t step = kLiteral;
      for (std::size_t index = 0; index < fitting; ++index) {
        std::uint32_t c = flag + 2 + cost(pos + kLengthTable[index], next);
        if (c <= best) best = c, step = static_cast<std::uint8_t>(index);
      }
      if (reachesEnd && flag + 2 + cost(n, next) < best) {
        best = flag + 2 + cost(n, next);
        step = kSteps.covering[length];
      }
      cost(pos, state) = best;
      choice[pos * kStates + state] = step;
    }
  }

  std::vector<std::uint8_t> steps;
  for (std::size_t pos = 0, state = 0; pos < n; state = (state + 1) % kStates) {
    const std::uint8_t step = choice[pos * kStates + state];
    steps.push_back(step);
    pos = step == kLiteral ? pos + 1 : std::min(n, pos + kLengthTable[step]);
  }
  return steps;
}

std::vector<std::uint8_t> GreedyParse(std::span<const Match> matches) {
  const std::size_t n = matches.size();
  std::vector<std::uint8_t> steps;
  for (std::size_t pos = 0; pos < n;) {
    const std::size_t length = matches[pos].length;
    std::uint8_t step = kLiteral;
    if (length > 0 && length == n - pos)
      step = kSteps.covering[length];
    else if (length >= kMinLength)
      step = static_cast<std::uint8_t>(kSteps.fitting[length] - 1);
    steps.push_back(step);
    pos = step == kLiteral ? pos + 1 : std::min(n, pos + kLengthTable[step]);
  }
  return steps;
}

// Appends items in groups of eight behind their flag byte.
class GroupWriter {
 public:
  explicit GroupWriter(std::vector<std::uint8_t>& out) : out_(out) {}

  void Literal(std::uint8_t value) {
    Begin(false);
    out_.push_back(value);
  }
  void Reference(std::size_t index, std::size_t distance) {
    Begin(true);
    out_.push_back(static_cast<std::uint8_t>((distance & 15) << 4 | index));
    out_.push_back(static_cast<std::uint8_t>(distance >> 4));
  }
  // The decoder always reads one whole group, even for empty data.
  void Finish() {
    while (items_ == 0 || items_ % kItemsPerGroup != 0) Literal(0);
  }

 private:
  void Begin(bool reference) {
    if (items_ % kItemsPerGroup == 0) {
      flagAt_ = out_.size();
      out_.push_back(0);
    }
    if (reference) out_[flagAt_] |= static_cast<std::uint8_t>(0x80 >> items_ % kItemsPerGroup);
    ++items_;
  }

  std::vector<std::uint8_t>& out_;
  std::size_t flagAt_ = 0;
  std::size_t items_ = 0;
};

}  // namespace

std::vector<Match> FindLongestMatches(std::span<const std::uint8_t> data) {
  const std::size_t n = data.size();
  std::vector<std::uint8_t> text(kWindowSize);
  text.insert(text.end(), data.begin(), data.end());
  std::vector<Match> matches(n);

  // Distance 0, from the end backwards: the byte a window earlier.
  std::size_t run = 0;
  for (std::size_t pos = n; pos-- > 0;) {
    run = text[kWindowSize + pos] == text[pos] ? std::min(run + 1, kMaxLength) : 0;
    matches[pos].length = static_cast<std::uint8_t>(run);
  }

  MatchTree tree(text);
  for (std::size_t cur = kWindowSize - kMaxDistance; cur < text.size(); ++cur) {
    const std::size_t limit = std::min(kMaxLength, text.size() - cur);
    Match found;
    if (limit >= kMinLength)
      found = tree.Insert(static_cast<std::uint32_t>(cur), limit);
    else if (cur >= kWindowSize)
      found = TailMatch(text, cur);
    if (cur < kWindowSize) continue;
    Match& match = matches[cur - kWindowSize];
    if (found.length > match.length) match = found;
    // A short match serves only to finish the data.
    if (match.length < kMinLength && match.length != limit) match = {};
  }
  return matches;
}

std::vector<std::uint8_t> Encode(std::span<const std::uint8_t> data, Parse parse) {
  if (data.size() > kMaxDecodedSize) throw std::length_error("the picture data is too long for a PRS file");
  const std::vector<Match> matches = FindLongestMatches(data);
  const std::vector<std::uint8_t> steps =
      parse == Parse::kOptimal ? OptimalParse(matches) : GreedyParse(matches);

  const auto size = static_cast<std::uint32_t>(data.size());
  std::vector<std::uint8_t> out = {'P',
                                   'R',
                                   static_cast<std::uint8_t>(size),
                                   static_cast<std::uint8_t>(size >> 8),
                                   static_cast<std::uint8_t>(size >> 16),
                                   0,
                                   0,
                                   0};
  out.reserve(kHeaderSize + data.size() + data.size() / kItemsPerGroup + 2 * kItemsPerGroup + 1);
  GroupWriter writer(out);
  std::size_t pos = 0;
  for (std::uint8_t step : steps) {
    if (step == kLiteral) {
      writer.Literal(data[pos++]);
    } else {
      writer.Reference(step, matches[pos].distance);
      pos = std::min(data.size(), pos + kLengthTable[step]);
    }
  }
  writer.Finish();
  return out;
}

}  // namespace formats
