#include "graphics/prs_codec.h"

#include <algorithm>
#include <cstring>

namespace prs {
namespace {

constexpr std::size_t kMinGroupInput = 1 + kItemsPerGroup;
constexpr std::size_t kMaxGroupInput = 1 + 2 * kItemsPerGroup;
constexpr std::size_t kMaxGroupOutput = kItemsPerGroup * kLengthTable.back();
// Wide copies may write this many bytes past the end of a reference; the
// bytes there are overwritten by the items that follow or dropped.
constexpr std::size_t kCopySlack = 16;
// Literals move as sixteen-byte words, which may read this far past a group.
constexpr std::size_t kReadSlack = 16;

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

// Before the first window's worth of output the window still holds its
// initial zeros behind the write position.
void CopyFromStart(std::uint8_t* base, std::size_t pos, std::size_t back, std::size_t length) {
  for (std::size_t i = 0; i < length; ++i) {
    std::size_t at = pos + i;
    base[at] = at >= back ? base[at - back] : 0;
  }
}

// For distances 1-7: the smallest whole number of repeats of the pattern
// that spans eight bytes.
constexpr std::array<std::uint8_t, 8> kPatternStep = {0, 8, 8, 9, 8, 10, 12, 14};

// The output itself is the history: `back` bytes behind the write position
// is the byte the window holds there. Copies go byte by byte in effect, so a
// distance below the length repeats the last `back` bytes.
std::uint8_t* CopyMatch(std::uint8_t* base, std::uint8_t* op, std::size_t back, std::size_t length) {
  const auto pos = static_cast<std::size_t>(op - base);
  if (pos < back) {
    CopyFromStart(base, pos, back, length);
  } else if (back >= 16) {
    const std::uint8_t* src = op - back;
    for (std::size_t i = 0; i < length; i += 16) std::memcpy(op + i, src + i, 16);
  } else if (back >= 8) {
    const std::uint8_t* src = op - back;
    for (std::size_t i = 0; i < length; i += 8) std::memcpy(op + i, src + i, 8);
  } else {
    const std::uint8_t* src = op - back;
    for (std::size_t i = 0; i < 8; ++i) op[i] = src[i];
    const std::size_t step = kPatternStep[back];
    for (std::size_t i = 8; i < length; i += 8) std::memcpy(op + i, op + i - step, 8);
  }
  return op + length;
}

std::uint8_t* DecodeItem(bool reference, CheckedInput& in, std::uint8_t* base, std::uint8_t* op) {
  if (!reference) {
    *op = in.Next();
    return op + 1;
  }
  const unsigned b1 = in.Next();
  const unsigned b2 = in.Next();
  return CopyMatch(base, op, BackDistance(b1 >> 4 | b2 << 4), kLengthTable[b1 & 15]);
}

std::uint8_t* DecodeCheckedGroup(CheckedInput& in, std::uint8_t* base, std::uint8_t* op) {
  const unsigned flags = in.Next();
  for (int bit = 7; bit >= 0; --bit) op = DecodeItem((flags >> bit & 1) != 0, in, base, op);
  return op;
}

// A group in the middle of the file, where its bytes and the read slack are
// all present. Literals and short references take the same steps, a
// sixteen-byte move from the input or from the output chosen by a mask, so
// that a mix of the two costs no mispredicted branches; a reference longer
// than its distance or than sixteen bytes goes the long way.
const std::uint8_t* DecodeFastGroup(const std::uint8_t* ip, std::uint8_t* base, std::uint8_t*& op) {
  unsigned flags = *ip++;
  for (std::size_t item = 0; item < kItemsPerGroup; ++item, flags <<= 1) {
    const std::size_t reference = flags >> 7 & 1;
    const unsigned b1 = ip[0];
    const unsigned b2 = ip[1];
    const std::size_t distance = b1 >> 4 | b2 << 4;
    const std::size_t back = distance + kWindowSize * (distance == 0);
    const std::size_t length = kLengthTable[b1 & 15];
    const auto pos = static_cast<std::size_t>(op - base);
    const std::size_t shortCopy = std::min<std::size_t>(back, 16);
    if ((reference & (std::size_t{length > shortCopy} | std::size_t{pos < back})) != 0) {
      op = CopyMatch(base, op, back, length);
      ip += 2;
      continue;
    }
    const std::size_t mask = 0 - reference;
    const std::uintptr_t from = (reinterpret_cast<std::uintptr_t>(ip) & ~mask) |
                                ((reinterpret_cast<std::uintptr_t>(op) - back) & mask);
    std::uint8_t chunk[16];
    std::memcpy(chunk, reinterpret_cast<const std::uint8_t*>(from), 16);
    std::memcpy(op, chunk, 16);
    op += 1 + ((length - 1) & mask);
    ip += 1 + reference;
  }
  return ip;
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
    if (ip + kMaxGroupInput + kReadSlack <= payload.size()) {
      ip = static_cast<std::size_t>(DecodeFastGroup(payload.data() + ip, base, op) - payload.data());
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
