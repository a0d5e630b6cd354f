// What the text steps of the message window and the full-screen text mode
// share: reading the line at linePos, the tags and the delay after a
// character.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "engine/script/script_state.h"
#include "engine/text/message_state.h"
#include "engine/text_tables.h"
#include "engine/timing_state.h"

namespace engine {

struct Context;

// The byte of lineBuffer at `index`; the zero byte for an index outside it.
uint8_t LineByte(const engine::script::ScriptState& script, int64_t index);

// The bytes of lineBuffer from `index` up to the line's zero byte.
std::string_view LineFrom(const engine::script::ScriptState& script, int64_t index);

// The character at linePos: one byte, or two for a two-byte character. A
// lead byte just before the line's zero byte stands alone, so that the zero
// byte still ends the line.
struct Character {
  std::string_view bytes;
  bool twoByte = false;
};
Character CharacterAt(const engine::script::ScriptState& script);

enum class TagEnd {
  Closed,   // skipped past its "]": the step goes on in the same line
  LineEnd,  // the line ended before a "]": the pass reads the next line
  Wait,     // a timed wait: the pass ends
};

// The tag at linePos (its "["): runs it and moves linePos past it.
TagEnd RunTag(const Context& engine, TextMode mode);

// waitTicks after a character or a line end, from the text's delay (see
// DelayTicks).
void ApplyDelayRule(const engine::text::MessageState& message, TimingState& timing);

// A number argument of a tag; a negative number counts as 0, since the timer
// would never bring a negative wait back to 0.
int32_t ReadCount(std::string_view argument);

}  // namespace engine
