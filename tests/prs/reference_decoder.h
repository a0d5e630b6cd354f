// A plain decoder for checking the fast one: the 16384-byte ring, one byte at
// a time, and counts of the kinds of items it met.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace prstest {

struct ItemCounts {
  std::size_t literals = 0;
  std::size_t references = 0;
  // Distance 0 once a whole window has been written: the byte a window back.
  std::size_t wholeWindowReferences = 0;
  // A distance above the ring's write position once a whole window has been
  // written: the source lies behind the wrap from position 0 to 16383.
  std::size_t wrappingReferences = 0;
};

struct ReferenceResult {
  std::vector<std::uint8_t> data;  // the first `size` bytes of the output
  bool complete = false;
  std::size_t streamBytes = 0;  // bytes after the header read, past the end too
  ItemCounts counts;
};

ReferenceResult ReferenceDecode(std::span<const std::uint8_t> file);

}  // namespace prstest
