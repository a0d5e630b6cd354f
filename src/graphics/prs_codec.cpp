#include "graphics/prs_codec.h"

#include <algorithm>
#include <bit>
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

// A group near the file's end: a file that ends early reads as zero bytes
// past its end, so a short last group still decodes.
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

// For distances 1-15: the longest whole number of repeats that fits into
// sixteen bytes.
constexpr std::array<std::uint8_t, 16> kPatternStep = {0, 16, 16, 15, 16, 15, 12, 14, 16, 9, 10, 11, 12, 13, 14, 15};

// A distance below sixteen repeats the last `back` bytes: build sixteen
// bytes of the repeat in step with the write position and store them every
// whole number of repeats, so that nothing just written is read again.
void RepeatPattern(std::uint8_t* op, std::size_t back, std::size_t length) {
  const std::uint8_t* src = op - back;
  std::uint8_t pattern[32];
  if (back < 8) {
    std::uint64_t first;
    std::memcpy(&first, src, 8);
    first &= ~std::uint64_t{0} >> (64 - 8 * back);
    for (std::size_t shift = 8 * back; shift < 64; shift *= 2) first |= first << shift;
    const std::size_t phase = 8 % back;
    const std::uint64_t second = first >> (8 * phase) | first << (8 * (back - phase));
    std::memcpy(pattern, &first, 8);
    std::memcpy(pattern + 8, &second, 8);
  } else {
    std::memcpy(pattern, src, 16);
    std::memcpy(pattern + back, src, 16);
  }
  const std::size_t step = kPatternStep[back];
  for (std::size_t i = 0; i < length; i += step) std::memcpy(op + i, pattern, 16);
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

// Whole groups from the middle of the file past the first window of output,
// while the next group and the read slack lie before `fastEnd` and the
// output has not reached `stopAt`; every distance then reaches written
// output. Each step moves a run of literals as one eight-byte word and then
// takes either a reference or, at the end of a group, the next flag byte.
// The two are chosen by masks rather than branches, because their mix
// follows the picture and would defeat branch prediction; only a reference
// longer than sixteen bytes or than its distance branches off.
Cursor DecodeFastGroups(Cursor at, const std::uint8_t* fastEnd, const std::uint8_t* stopAt) {
  const std::uint8_t* ip = at.ip;
  std::uint8_t* op = at.op;
  std::uint32_t flags = std::uint32_t{*ip++} << 24;
  std::size_t left = kItemsPerGroup;
  for (;;) {
    const auto literals = std::min<std::size_t>(left, static_cast<std::size_t>(std::countl_zero(flags)));
    std::memcpy(op, ip, 8);
    op += literals;
    ip += literals;
    left -= literals;
    flags <<= literals;
    const std::size_t reference = (left + kItemsPerGroup - 1) / kItemsPerGroup;  // 0 at the group's end
    if (((1 - reference) & (std::size_t{op >= stopAt} | std::size_t{ip > fastEnd})) != 0) break;

    // Sign bits of wrapped differences instead of comparisons, which the
    // compiler would turn back into branches.
    const std::size_t word = ip[0] | ip[1] << 8;
    const std::size_t distance = word >> 4;
    const std::size_t back = distance + ((distance - 1) >> 63 << 14);
    const std::size_t length = kLengthTable[word & 15];
    if ((reference & ((16 - length) >> 63 | (back - length) >> 63)) != 0) {
      CopyBack(op, back, length);
      op += length;
      ip += 2;
      flags <<= 1;
      --left;
      continue;
    }
    // At a group's end the move writes past the output without advancing it.
    Move16(op, op - back);
    const std::size_t mask = 0 - reference;
    op += length & mask;
    ip += 1 + reference;
    flags = static_cast<std::uint32_t>((flags << 1 & mask) | (word << 24 & ~mask));
    left = ((left - 1) & mask) | (kItemsPerGroup & ~mask);
  }
  return {ip, op};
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
  // with the data. Every group but the last reads at least kMinGroupInput bytes, which
  // bounds the output whatever the header says.
  const std::size_t groups = std::max<std::size_t>(1, (payload.size() + kMinGroupInput - 1) / kMinGroupInput);
  const std::size_t reach = std::min(size + kMaxGroupOutput - 1, groups * kMaxGroupOutput);
  if (out.size() < reach + kCopySlack) out.resize(reach + kCopySlack);

  std::uint8_t* const base = out.data();
  std::uint8_t* op = base;
  std::size_t ip = 0;
  do {
    if (ip + kMaxGroupInput + kReadSlack <= payload.size() && static_cast<std::size_t>(op - base) >= kWindowSize) {
      const Cursor next = DecodeFastGroups({payload.data() + ip, op},
                                           payload.data() + payload.size() - kMaxGroupInput - kReadSlack,
                                           base + std::min(size, reach));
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
