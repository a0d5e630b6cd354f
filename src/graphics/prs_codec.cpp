#include "graphics/prs_codec.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace prs {
namespace {

constexpr std::size_t kMinGroupInput = 1 + kItemsPerGroup;
constexpr std::size_t kMaxGroupInput = 1 + 2 * kItemsPerGroup;
constexpr std::size_t kMaxGroupOutput = kItemsPerGroup * kLengthTable.back();
// Wide copies may write and read this many bytes past the end of a
// reference; the bytes written there are overwritten by the items that
// follow or dropped.
constexpr std::size_t kCopySlack = 16;
// Literals move as eight-byte words, which may read this far past a group.
constexpr std::size_t kReadSlack = 8;

// A group near the file's end. A picture file cut short reads as zero bytes
// past its end rather than whatever lies beyond it, so that its last group
// still decodes and nothing outside the file is read.
struct CheckedInput {
  std::span<const std::uint8_t> data;
  std::size_t at;
  std::uint8_t Next() {
    std::uint8_t value = at < data.size() ? data[at] : 0;
    ++at;
    return value;
  }
};

void Move16(std::uint8_t* to, const std::uint8_t* from) {
  std::uint8_t chunk[16];
  std::memcpy(chunk, from, 16);
  std::memcpy(to, chunk, 16);
}

// For distances 1-7: the longest whole number of repeats within eight bytes.
constexpr std::array<std::uint8_t, 8> kShortRepeat = {0, 8, 8, 6, 8, 5, 6, 7};

// A distance below sixteen repeats the last `back` bytes: hold the repeat in
// a register and store it every whole number of repeats, so that nothing
// just written is read again. Each store's bytes past the repeat are
// overwritten by the next store or lie past the reference.
void RepeatPattern(std::uint8_t* op, std::size_t back, std::size_t length) {
  const std::uint8_t* src = op - back;
  if (back < 8) {
    std::uint64_t pattern;
    std::memcpy(&pattern, src, 8);
    pattern &= ~std::uint64_t{0} >> (64 - 8 * back);
    for (std::size_t shift = 8 * back; shift < 64; shift *= 2) pattern |= pattern << shift;
    const std::size_t step = kShortRepeat[back];
    for (std::size_t i = 0; i < length; i += step) std::memcpy(op + i, &pattern, 8);
  } else {
    std::uint8_t pattern[16];
    std::memcpy(pattern, src, 16);
    for (std::size_t i = 0; i < length; i += back) std::memcpy(op + i, pattern, 16);
  }
}

// The output itself is the history: `back` bytes behind the write position
// is the byte the window holds there, once that much has been written.
void CopyBack(std::uint8_t* op, std::size_t back, std::size_t length) {
  if (back < 16) return RepeatPattern(op, back, length);
  for (std::size_t i = 0; i < length; i += 16) Move16(op + i, op + i - back);
}

// Before the first window's worth of output the window still holds its
// initial zeros behind the write position.
std::uint8_t* CopyMatch(std::uint8_t* base, std::uint8_t* op, std::size_t back, std::size_t length) {
  const auto pos = static_cast<std::size_t>(op - base);
  if (pos >= back) {
    CopyBack(op, back, length);
  } else {
    for (std::size_t at = pos; at < pos + length; ++at) base[at] = at >= back ? base[at - back] : 0;
  }
  return op + length;
}

std::uint8_t* DecodeCheckedGroup(CheckedInput& in, std::uint8_t* base, std::uint8_t* op) {
  const unsigned flags = in.Next();
  for (int bit = 7; bit >= 0; --bit) {
    if ((flags >> bit & 1) == 0) {
      *op++ = in.Next();
      continue;
    }
    const unsigned b1 = in.Next();
    const unsigned b2 = in.Next();
    op = CopyMatch(base, op, BackDistance(b1 >> 4 | b2 << 4), kLengthTable[b1 & 15]);
  }
  return op;
}

// Read and write positions, passed by value so that they stay in registers:
// a store through a byte pointer could otherwise alias them.
struct Cursor {
  const std::uint8_t* ip;
  std::uint8_t* op;
};

// Where the items of a group lie, for each flag byte: the runs of literals
// before each reference and after the last one, and where each run starts
// after the flag byte. A loop over the references alone leaves the mix of
// literals and references to a table instead of branches.
struct GroupPlan {
  std::uint8_t references = 0;
  std::uint8_t inputBytes = 0;
  std::array<std::uint8_t, kItemsPerGroup + 1> literals{};
  std::array<std::uint8_t, kItemsPerGroup + 1> at{};
};
constexpr std::array<GroupPlan, 256> kPlans = [] {
  std::array<GroupPlan, 256> plans;
  for (unsigned flags = 0; flags < 256; ++flags) {
    GroupPlan& plan = plans[flags];
    unsigned offset = 0, runStart = 0, run = 0;
    for (int bit = 7; bit >= 0; --bit) {
      if ((flags >> bit & 1) == 0) {
        ++run, ++offset;
        continue;
      }
      plan.literals[plan.references] = static_cast<std::uint8_t>(run);
      plan.at[plan.references] = static_cast<std::uint8_t>(runStart);
      ++plan.references;
      offset += 2, runStart = offset, run = 0;
    }
    plan.literals[plan.references] = static_cast<std::uint8_t>(run);
    plan.at[plan.references] = static_cast<std::uint8_t>(runStart);
    plan.inputBytes = static_cast<std::uint8_t>(offset);
  }
  return plans;
}();

// A group in the middle of the file, where all of its bytes and the read
// slack are present. Each run of literals moves as one eight-byte word; a
// reference no longer than sixteen bytes and its distance is one move. Past
// the first window of output every distance reaches written output.
template <bool kPastFirstWindow>
Cursor DecodeFastGroup(Cursor at, std::uint8_t* base) {
  const GroupPlan& plan = kPlans[*at.ip];
  const std::uint8_t* items = at.ip + 1;
  std::uint8_t* op = at.op;
  for (std::size_t r = 0; r < plan.references; ++r) {
    const std::uint8_t* run = items + plan.at[r];
    std::memcpy(op, run, 8);
    op += plan.literals[r];
    const std::uint8_t* reference = run + plan.literals[r];
    const std::size_t word = reference[0] | reference[1] << 8;
    const std::size_t back = BackDistance(word >> 4);
    const std::size_t length = kLengthTable[word & 15];
    if constexpr (kPastFirstWindow) {
      if (length <= 16 && length <= back)
        Move16(op, op - back);
      else
        CopyBack(op, back, length);
      op += length;
    } else {
      op = CopyMatch(base, op, back, length);
    }
  }
  std::memcpy(op, items + plan.at[plan.references], 8);
  return {items + plan.inputBytes, op + plan.literals[plan.references]};
}

}  // namespace

std::uint32_t HeaderSize(std::span<const std::uint8_t> file) {
  auto byte = [&](std::size_t i) -> std::uint32_t { return i < file.size() ? file[i] : 0; };
  return byte(2) | byte(3) << 8 | byte(4) << 16;
}

DecodeResult Decode(std::span<const std::uint8_t> file, std::vector<std::uint8_t>& out) {
  DecodeResult result;
  result.headerSize = HeaderSize(file);
  const std::size_t size = result.headerSize;
  const auto payload = file.subspan(std::min(file.size(), kHeaderSize));

  // Decoding stops after the group that reaches the size and after the group
  // in which the input runs out, so a size above what the data can give ends
  // with the data. The first group always runs, and every group but the
  // last reads at least kMinGroupInput bytes: that bounds the output
  // whatever the header says.
  const std::size_t groups = std::max<std::size_t>(1, (payload.size() + kMinGroupInput - 1) / kMinGroupInput);
  const std::size_t reach =
      std::min(std::max<std::size_t>(size, 1) + kMaxGroupOutput - 1, groups * kMaxGroupOutput);
  if (out.size() < reach + kCopySlack) out.resize(reach + kCopySlack);

  std::uint8_t* const base = out.data();
  std::uint8_t* op = base;
  std::size_t ip = 0;
  do {
    if (ip + kMaxGroupInput + kReadSlack <= payload.size()) {
      const Cursor at{payload.data() + ip, op};
      const Cursor next = static_cast<std::size_t>(op - base) >= kWindowSize
                              ? DecodeFastGroup<true>(at, base)
                              : DecodeFastGroup<false>(at, base);
      ip = static_cast<std::size_t>(next.ip - payload.data());
      op = next.op;
    } else {
      CheckedInput in{payload, ip};
      op = DecodeCheckedGroup(in, base, op);
      ip = in.at;
    }
  } while (static_cast<std::size_t>(op - base) < size && ip < payload.size());

  const auto produced = static_cast<std::size_t>(op - base);
  result.complete = produced >= size;
  result.streamBytes = ip;
  out.resize(std::min(produced, size));
  return result;
}

}  // namespace prs
