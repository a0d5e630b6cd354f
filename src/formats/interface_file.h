// The interface file of a translation folder (interface.txt): the engine's
// own words in another language, one UTF-8 line a text, "original =
// translation". The text before the first " = " is the original exactly as
// the engine has it (blanks before it place it on its button, so they count),
// the text after it the translation, blanks and all. Empty lines and lines
// that start with ";" are the translator's own.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace formats {

inline constexpr std::string_view kInterfaceFile = "interface.txt";
inline constexpr std::string_view kInterfaceSeparator = " = ";
// A few hundred short texts at most: a larger file is no interface file and
// is not read; a line longer than this is no text of a menu or a window.
inline constexpr uint64_t kMaxInterfaceFile = 256 << 10;
inline constexpr size_t kMaxInterfaceLine = 1024;

struct InterfaceLine {
  int line = 0;                       // 1-based
  std::string original, translation;  // UTF-8
};

struct InterfaceFault {
  int line = 0;  // 1-based; 0 for the file as a whole
  std::string message;
};

struct InterfaceFile {
  // In the file's order; a second line for the same original is a fault and
  // not taken.
  std::vector<InterfaceLine> lines;
  std::vector<InterfaceFault> faults;
};

// A "\r" before a "\n" belongs to the line end; a UTF-8 byte-order mark at
// the start is dropped.
InterfaceFile ReadInterfaceFile(std::string_view utf8);

// One text of the template: the original and a comment that says where the
// engine shows it.
struct InterfaceTemplateText {
  std::string_view original;  // UTF-8
  std::string_view where;
};
// An interface file that translates every text into itself, each line after
// a comment naming its place.
std::string WriteInterfaceTemplate(std::span<const InterfaceTemplateText> texts);

}  // namespace formats
