// The tables of the message window and the full-screen text mode: the tags
// with their argument positions, the markers, the text colours, where a
// character goes on its surface and how long the text waits after it.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/command_table.h"
#include "engine/text/text_tables.h"

namespace engine {

// The text tables' places, markers and colours, as the engine's own.
using namespace text;

struct Context;

// The two ways text is shown: in the message window, or on the full-screen
// page of the full-screen text mode.
enum class TextMode { Window, FullScreen };

// A tag "[word argument]": the argument follows the word after one separator
// byte and ends at the "]" (or the line's end).
struct Tag {
  std::string_view word;  // compared for its own length, letters ignoring case
  int argument;           // where the argument starts, counted from the byte after "["; -1 none
  bool endsPass;          // the wait tag: the interpreter's pass ends after it
  bool inWindow, onPage;  // the text modes that know the tag
  void (*run)(const Context& engine, std::string_view argument);

  constexpr bool KnownIn(TextMode mode) const { return mode == TextMode::Window ? inWindow : onPage; }
};

// Every tag of both text modes, in the order they are tried.
std::span<const Tag> TagTable();
// The full-screen text mode's own commands ("*" lines), in the order tried.
std::span<const engine::Command> NovelCommandTable();

// The first tag of the mode whose word `text` (the bytes after the "[")
// begins with.
const Tag* FindTag(TextMode mode, std::string_view text);
// The first command of the full-screen text mode that the line (its "*" at
// index 0) begins with; nullptr for every other command line.
const engine::Command* FindNovelCommand(std::string_view line);

}  // namespace engine
