// The read-text record: which text lines of which scripts the player has
// been shown, so that fast skip can stop at the first page not read before.
// A line is known by its script's name and the byte where it starts in the
// script. Memory and file merge by a bitwise OR, as the seen record does, so
// a line once read stays read.
//
// Layout: the four bytes "QRT1", then one entry per script: the name's
// length (1 byte, 1-64), the name, the count of mark bytes (2 bytes, little
// endian, 1-4096), the marks: bit k of byte n stands for the line that starts
// at byte 8n + k.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace formats {

inline constexpr std::string_view kReadTextMagic = "QRT1";
inline constexpr size_t kReadTextMaxName = 64;
// A script is at most 32 KB, so its lines start below byte 32768.
inline constexpr size_t kReadTextMaxMarkBytes = 4096;
inline constexpr size_t kReadTextMaxScripts = 4096;

class ReadText {
 public:
  // Names compare as the archive's do, ignoring the case of a-z.
  void MarkRead(std::string_view script, int32_t lineStart);
  bool IsRead(std::string_view script, int32_t lineStart) const;
  // ORs every mark of `other` into this record.
  void Merge(const ReadText& other);
  bool Empty() const { return scripts_.empty(); }
  bool operator==(const ReadText&) const = default;

  // Scripts in the order of their names, so equal records give equal bytes.
  std::vector<uint8_t> Encode() const;

  struct Decoded;
  // Reads as far as the bytes are sound; what follows a fault is left out.
  static Decoded Decode(std::span<const uint8_t> bytes);

 private:
  void MergeMarks(const std::string& name, std::span<const uint8_t> marks);

  std::map<std::string, std::vector<uint8_t>, std::less<>> scripts_;
};

struct ReadText::Decoded {
  ReadText record;
  // Why part of the bytes could not be read, in English; empty when all of
  // them were.
  std::string fault;
};

}  // namespace formats
