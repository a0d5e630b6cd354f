#include "formats/prs_codec.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace formats {

namespace {

// Repeats and steps are built in 64-bit words read from memory.
static_assert(std::endian::native == std::endian::little,
              "the decoder's wide moves assume little-endian words");

constexpr std::size_t kMinGroupInput = 1 + kItemsPerGroup;
constexpr std::size_t kMaxGroupInput = 1 + 2 * kItemsPerGroup;
constexpr std::size_t kMaxGroupOutput = kItemsPerGroup * kLengthTable.back();
// Wide copies may write and read this many bytes past the end of a
// reference; the bytes written there are overwritten by the items that
// follow or dropped.
constexpr std::size_t kCopySlack = 32;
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

// Both halves are read before either is written.
void Move32(std::uint8_t* to, const std::uint8_t* from) {
  std::uint8_t low[16], high[16];
  std::memcpy(low, from, 16);
  std::memcpy(high, from + 16, 16);
  std::memcpy(to, low, 16);
  std::memcpy(to + 16, high, 16);
}

// Sixteen bytes that stay in one register, so that a repeat is stored
// sixteen bytes at a time.
using Vector16 = std::uint64_t __attribute__((vector_size(16)));

// For each distance below sixteen: for distances 1-7 the factor that
// spreads the distance's bytes over eight bytes and where in the repeat the
// next eight bytes start; and the longest whole number of repeats that a
// store of sixteen bytes holds.
struct Repeat {
  std::uint64_t spread = 0;
  std::uint8_t phase = 0;
  std::uint8_t step = 0;
};
constexpr std::array<Repeat, 16> kRepeats = [] {
  std::array<Repeat, 16> repeats{};
  for (std::size_t back = 1; back < 16; ++back) {
    Repeat& repeat = repeats[back];
    for (std::size_t shift = 0; back < 8 && shift < 64; shift += 8 * back)
      repeat.spread |= std::uint64_t{1} << shift;
    repeat.phase = static_cast<std::uint8_t>(8 % back);
    repeat.step = static_cast<std::uint8_t>(back < 8 ? 16 - 16 % back : back);
  }
  return repeats;
}();

// A distance below sixteen repeats the last `back` bytes: hold sixteen bytes
// of the repeat in a register and store them every whole number of repeats,
// so that nothing just written is read again. Each store's bytes past the
// repeat are overwritten by the next store or lie past the reference.
void RepeatPattern(std::uint8_t* op, std::size_t back, std::size_t length) {
  const std::uint8_t* src = op - back;
  const Repeat& repeat = kRepeats[back];
  Vector16 pattern;
  if (back < 8) {
    std::uint64_t low;
    std::memcpy(&low, src, 8);
    low = (low & (~std::uint64_t{0} >> (64 - 8 * back))) * repeat.spread;
    const std::uint64_t high = low >> (8 * repeat.phase) | low << (8 * (back - repeat.phase));
    pattern = Vector16{low, high};
  } else {
    std::memcpy(&pattern, src, 16);
  }
  for (std::size_t i = 0; i < length; i += repeat.step) std::memcpy(op + i, &pattern, 16);
}

// The output itself is the history: `back` bytes behind the write position
// is the byte the window holds there, once that much has been written.
void CopyBack(std::uint8_t* op, std::size_t back, std::size_t length) {
  if (back < 16) return RepeatPattern(op, back, length);
  if (back < 32) {
    for (std::size_t i = 0; i < length; i += 16) Move16(op + i, op + i - back);
  } else {
    for (std::size_t i = 0; i < length; i += 32) Move32(op + i, op + i - back);
  }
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

// Groups in the middle of the file are decoded in batches. A first pass
// turns each group into steps, each a run of literals and the reference
// after it; the literals after a group's last reference are a step of
// their own that ends the group without a reference. A second pass carries
// out the steps of the whole batch in one loop, so how many references a
// group holds is data rather than a branch to guess.
struct Step {
  std::uint16_t run;  // where the run starts, from the batch's first flag byte
  std::uint8_t literals;
  std::uint8_t end;  // kGroupEnd in the step that ends a group
};
constexpr std::size_t kBatchGroups = 64;
constexpr std::size_t kStepsPerGroup = kItemsPerGroup + 1;
constexpr std::uint8_t kGroupEnd = 16;
static_assert(sizeof(Step) == 4 && kBatchGroups * kMaxGroupInput <= 0xFFFF);

// For each flag byte: the group's steps, from its flag byte.
struct GroupPlan {
  std::array<Step, kStepsPerGroup> steps{};
  std::uint8_t stepCount = 0;
};
constexpr std::array<GroupPlan, 256> kPlans = [] {
  std::array<GroupPlan, 256> plans;
  for (unsigned flags = 0; flags < 256; ++flags) {
    GroupPlan& plan = plans[flags];
    unsigned offset = 1, runStart = 1, run = 0, count = 0;
    for (int bit = 7; bit >= 0; --bit) {
      if ((flags >> bit & 1) == 0) {
        ++run, ++offset;
        continue;
      }
      plan.steps[count++] = {static_cast<std::uint16_t>(runStart), static_cast<std::uint8_t>(run), 0};
      offset += 2, runStart = offset, run = 0;
    }
    if (run != 0)
      plan.steps[count++] = {static_cast<std::uint16_t>(runStart), static_cast<std::uint8_t>(run), kGroupEnd};
    plan.stepCount = static_cast<std::uint8_t>(count);
  }
  return plans;
}();

// A group's size by its flag byte, apart from the plans: finding the next
// group is the one chain through a batch, and this keeps it to two loads.
constexpr std::array<std::uint8_t, 256> kGroupInput = [] {
  std::array<std::uint8_t, 256> sizes{};
  for (std::size_t flags = 0; flags < 256; ++flags)
    sizes[flags] = static_cast<std::uint8_t>(kMinGroupInput + std::popcount(flags));
  return sizes;
}();

struct Batch {
  const std::uint8_t* end;  // the input after the batch's groups
  std::size_t steps;
};

// The steps of `groups` groups from `ip`. Every group writes all of its
// plan's steps; those past its own are overwritten by the next group's.
Batch ParseBatch(const std::uint8_t* ip, std::size_t groups, Step* steps) {
  const std::uint8_t* const start = ip;
  Step* out = steps;
  for (std::size_t g = 0; g < groups; ++g) {
    const GroupPlan& plan = kPlans[*ip];
    const auto offset = static_cast<std::uint16_t>(ip - start);
    // Two steps at a time as a 64-bit word: no run's sum carries out of it.
    const std::uint64_t lanes = std::uint64_t{offset} * 0x0000000100000001;
    for (std::size_t r = 0; r + 1 < kStepsPerGroup; r += 2) {
      std::uint64_t two;
      std::memcpy(&two, &plan.steps[r], 8);
      two += lanes;
      std::memcpy(out + r, &two, 8);
    }
    out[kStepsPerGroup - 1] = plan.steps[kStepsPerGroup - 1];
    out[kStepsPerGroup - 1].run = static_cast<std::uint16_t>(out[kStepsPerGroup - 1].run + offset);
    out += plan.stepCount;
    ip += kGroupInput[*ip];
  }
  return {ip, static_cast<std::size_t>(out - steps)};
}

// A step's length by (kGroupEnd for a group's end | low four bits of the
// reference's first byte): a group's end moves nothing, and a length past
// 32 is marked above every distance.
constexpr std::size_t kLongLength = 0x10000;
constexpr std::array<std::uint32_t, 32> kStepLength = [] {
  std::array<std::uint32_t, 32> lengths{};
  for (std::size_t i = 0; i < 16; ++i) lengths[i] = kLengthTable[i] > 32 ? kLongLength : kLengthTable[i];
  return lengths;
}();

// Carries out the steps from `start`, the batch's first flag byte. Each run
// of literals moves as one eight-byte word, and a reference no longer than
// 32 bytes and its distance as one move. Past the first window of output
// every distance reaches written output.
template <bool kPastFirstWindow>
std::uint8_t* RunSteps(const Step* steps, std::size_t count, const std::uint8_t* start, std::uint8_t* op,
                       std::uint8_t* base) {
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* run = start + steps[i].run;
    const std::size_t literals = steps[i].literals;
    std::memcpy(op, run, 8);
    op += literals;
    const std::size_t groupEnd = steps[i].end;
    const std::uint8_t* reference = run + literals;
    const std::size_t word = reference[0] | reference[1] << 8;
    if constexpr (kPastFirstWindow) {
      // A group's end reads the two bytes after it as a reference of length
      // 0. Distance 0 takes the long way.
      const std::size_t distance = word >> 4;
      const std::size_t length = kStepLength[groupEnd | (word & 15)];
      if (length <= distance) [[likely]] {
        Move32(op, op - distance);
        op += length;
      } else {
        CopyBack(op, BackDistance(distance), kLengthTable[word & 15]);
        op += kLengthTable[word & 15];
      }
    } else {
      op = CopyMatch(base, op, BackDistance(word >> 4), groupEnd != 0 ? 0 : kLengthTable[word & 15]);
    }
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
  std::array<Step, kBatchGroups * kStepsPerGroup> steps;
  do {
    const auto produced = static_cast<std::size_t>(op - base);
    if (ip + kMaxGroupInput + kReadSlack <= payload.size()) {
      // A batch holds groups whose bytes and read slack the input has, and
      // every group of it but the last ends before the size.
      const std::size_t bySize = produced < size ? (size - produced - 1) / kMaxGroupOutput + 1 : 1;
      const std::size_t byInput = (payload.size() - ip - kMaxGroupInput - kReadSlack) / kMaxGroupInput + 1;
      const std::uint8_t* start = payload.data() + ip;
      const Batch batch = ParseBatch(start, std::min({kBatchGroups, bySize, byInput}), steps.data());
      ip = static_cast<std::size_t>(batch.end - payload.data());
      op = produced >= kWindowSize ? RunSteps<true>(steps.data(), batch.steps, start, op, base)
                                   : RunSteps<false>(steps.data(), batch.steps, start, op, base);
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

}  // namespace formats
