// The parts of the text step that the message window and the full-screen
// text mode share.
#include "engine/text_step.h"

#include <algorithm>
#include <cstring>

#include "engine/context.h"
#include "engine/engine.h"
#include "formats/archive_names.h"

namespace engine {

uint8_t LineByte(const engine::script::ScriptState& script, int64_t index) {
  if (index < 0 || index >= static_cast<int64_t>(script.lineBuffer.size())) return 0;
  return script.lineBuffer[static_cast<size_t>(index)];
}

std::string_view LineFrom(const engine::script::ScriptState& script, int64_t index) {
  const int64_t size = static_cast<int64_t>(script.lineBuffer.size());
  if (index < 0 || index >= size) return {};
  const char* begin = reinterpret_cast<const char*>(script.lineBuffer.data()) + index;
  return {begin, strnlen(begin, static_cast<size_t>(size - index))};
}

Character CharacterAt(const engine::script::ScriptState& script) {
  const bool twoByte = !IsSingleByte(LineByte(script, script.linePos));
  const bool trailed = twoByte && LineByte(script, int64_t{script.linePos} + 1) != 0;
  return {LineFrom(script, script.linePos).substr(0, trailed ? 2 : 1), twoByte};
}

TagEnd RunTag(const Context& engine, TextMode mode) {
  ++engine.script.linePos;  // the tag's word starts after the "["
  const int32_t start = engine.script.linePos;
  const std::string_view rest = LineFrom(engine.script, start);
  // Where the tag ends is taken before it runs: a tag may draw and let the
  // platform handle messages, but its line stays as it is.
  const size_t close = rest.find(']');
  const bool closed = close != std::string_view::npos;
  if (const Tag* tag = FindTag(mode, rest)) {
    const std::string_view argument =
        tag->argument < 0 ? std::string_view() : rest.substr(std::min<size_t>(tag->argument, rest.size()));
    tag->run(engine, argument);
    if (tag->endsPass) {
      // A wait whose line ends before its "]" waits as if it were closed and
      // then goes on with the next line, never past the line's zero byte.
      engine.script.linePos = start + static_cast<int32_t>(closed ? close + 1 : rest.size());
      if (!closed) engine.script.needLine = true;
      return TagEnd::Wait;
    }
  }
  engine.script.linePos = start + static_cast<int32_t>((closed ? close : rest.size()) + 1);
  return closed ? TagEnd::Closed : TagEnd::LineEnd;
}

void ApplyDelayRule(const engine::text::MessageState& message, TimingState& timing) {
  timing.waitTicks = DelayTicks(message.textDelay, timing.waitTicks);
}

int32_t ReadCount(std::string_view argument) { return std::max<int32_t>(0, engine::ReadNumber(argument)); }

void Engine::PlayScriptVoice(std::string_view text) {
  if (reader.fastSkip) return;  // fast skip cuts the voices
  if (const std::optional<std::string> played = sound_.PlayVoice(text))
    engine::text::RecordVoice(
        backlog, script.novelMode ? engine::text::PageKind::FullScreen : engine::text::PageKind::Window,
        *played);
}

}  // namespace engine
