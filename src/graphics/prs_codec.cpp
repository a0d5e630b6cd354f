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
// Reads of whole eight-byte words of literals may look this far past a group.
constexpr std::size_t kReadSlack = 8;

// A group read from the middle of the file, where all of its bytes and the
// read slack are present.
struct FastInput {
  static constexpr bool kFast = true;
  const std::uint8_t* at;
  std::uint8_t Next() { return *at++; }
};

// A group near the file's end: a file that ends early reads as zero bytes
// past its end, so a short last group still decodes.
struct CheckedInput {
  static constexpr bool kFast = false;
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
  } else if (back == 1) {
    std::memset(op, op[-1], length);
  } else {
    const std::uint8_t* src = op - back;
    for (std::size_t i = 0; i < length; ++i) op[i] = src[i];
  }
  return op + length;
}

template <class Input>
std::uint8_t* DecodeGroup(Input& in, std::uint8_t* base, std::uint8_t* op) {
  unsigned flags = in.Next();
  if constexpr (Input::kFast) {
    if (flags == 0) {
      std::memcpy(op, in.at, kItemsPerGroup);
      in.at += kItemsPerGroup;
      return op + kItemsPerGroup;
    }
  }
  for (std::size_t item = 0; item < kItemsPerGroup; ++item, flags <<= 1) {
    if ((flags & 0x80) == 0) {
      *op++ = in.Next();
      continue;
    }
    unsigned b1 = in.Next();
    unsigned b2 = in.Next();
    op = CopyMatch(base, op, BackDistance(b1 >> 4 | b2 << 4), kLengthTable[b1 & 15]);
  }
  return op;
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
      FastInput in{payload.data() + ip};
      op = DecodeGroup(in, base, op);
      ip = static_cast<std::size_t>(in.at - payload.data());
    } else {
      CheckedInput in{payload, ip};
      op = DecodeGroup(in, base, op);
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
