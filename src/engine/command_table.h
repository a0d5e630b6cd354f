// The command table of the line interpreter: the words in the order they are
// tried, where each command's argument starts in the line, and whether the
// interpreter's pass goes on after it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace engine {

struct Context;

// How the interpreter's pass goes on after a command.
enum class Pass {
  GoesOn,  // the next line runs in the same pass
  Ends,    // the pass ends
};

struct Command {
  std::string_view word;  // exact bytes, the blank included where there is one
  int argument;           // index in the line where the argument starts; -1 none
  // The argument is the rest of the line from `argument`.
  Pass (*run)(const Context& engine, std::string_view argument);
};

std::span<const Command> CommandTable();

// The first command whose word the line (its "*" at index 0) begins with,
// letters ignoring case; nullptr when none matches.
const Command* FindCommand(std::string_view line);

// The blank before the label of a flag jump lies at index 8 to 15 of the
// if_on line and 9 to 15 of the if_off line: in their arguments, at most this
// far from the argument's start.
inline constexpr size_t kIfOnLastBlank = 8;
inline constexpr size_t kIfOffLastBlank = 7;

// The label of an if_on or if_off argument: what follows the first blank
// after the argument's first byte, up to `lastBlank`; nullopt without one,
// when the line never jumps.
std::optional<std::string_view> FlagJumpLabel(std::string_view argument, size_t lastBlank);

// A number argument: white space skipped, an optional sign, the digits up to
// the first other byte; no digits give 0. Wraps modulo 2^32.
int32_t ReadNumber(std::string_view text);

}  // namespace engine
