// The full-screen text mode: text written page by page over the whole
// picture in a large Mincho font, with its own few commands and tags.
#include <array>

#include "engine/context.h"
#include "engine/engine.h"
#include "engine/text/glyph_drawing.h"
#include "engine/text_step.h"
#include "engine/text_tables.h"
#include "formats/archive_names.h"

namespace engine {

using engine::Marker;
using engine::Pass;
using engine::TagEnd;

namespace {

constexpr const char* kPageFont = "ＭＳ 明朝";

Pass CommandGra(const Context& e, std::string_view argument) { return e.ops.LoadPicture(argument), Pass::GoesOn; }
Pass CommandMusic(const Context& e, std::string_view argument) {
  return e.Sound().PlayMusic(engine::ReadNumber(argument)), Pass::GoesOn;
}

// In a called script the mode stays on for the caller.
Pass CommandEnd(const Context& e, std::string_view) {
  if (e.script.inCall == 1) {
    e.ops.ReturnFromCall();
  } else {
    e.script.novelMode = 0;
  }
  return Pass::Ends;
}

Pass CommandMode(const Context& e, std::string_view) {
  e.script.novelMode = 0;
  return Pass::Ends;
}

constexpr std::array<engine::Command, 4> kNovelCommands{{
    {"gra", 5, CommandGra},
    {"music", 7, CommandMusic},
    {"end", -1, CommandEnd},
    {"mode", -1, CommandMode},
}};

// Reads lines up to the next text line; false when the pass ends first.
bool ReadTextLine(const Context& e) {
  for (;;) {
    e.script.linePos = 0;
    if (!e.ops.ReadLine()) {
      // The end of a called script's data returns to the caller in the
      // normal mode; the end of any other script stops the engine.
      if (e.script.inCall == 1) {
        e.ops.ReturnFromCall();
        e.script.novelMode = 0;
      } else {
        e.script.scriptActive = 0;
      }
      return false;
    }
    const std::string_view line = engine::LineFrom(e.script, 0);
    if (line.empty()) {
      e.MessageWindow().RowDown();
      continue;
    }
    // Labels end neither a choice branch nor a message sub-script here.
    if (line[0] == ':' || line[0] == ';') continue;
    if (line[0] == '*') {
      const engine::Command* command = engine::FindNovelCommand(line);
      if (!command) continue;
      const std::string_view argument = command->argument < 0
                                            ? std::string_view()
                                            : line.substr(std::min<size_t>(command->argument, line.size()));
      if (command->run(e, argument) == Pass::Ends) return false;  // end and mode end the pass
      continue;
    }
    e.script.needLine = false;
    e.ops.NoteTextLine();
    return true;
  }
}

// One character onto bmpScreen, and into the backlog.
void DrawPageCharacter(const Context& e) {
  const engine::Character character = engine::CharacterAt(e.script);
  e.MessageWindow().DrawPageCharacter(character.bytes, character.twoByte);
  e.script.linePos += static_cast<int32_t>(character.bytes.size());
}

void ShowPage(const Context& e) {
  e.windowPicture.Draw(0, 0, *e.pictures.bmpScreen);
  e.Scene().RequestRepaint();
}

// With the fast text setting a line is drawn whole and unshown; it is shown
// at its end and before the engine waits, so that the page is seen. At delay
// 0 the page stays unseen until something else shows the frame.
void ShowFastLine(const Context& e) {
  if (e.message.fastText == 0 && e.message.textDelay == 1) ShowPage(e);
}

bool EndLine(const Context& e) {
  e.script.needLine = true;
  engine::ApplyDelayRule(e.message, e.timing);
  return false;
}

// The text step of the mode at linePos: true when the pass goes on with
// the next line, false when it ends.
bool RunPageStep(const Context& e) {
  for (;;) {
    const uint8_t c = engine::LineByte(e.script, e.script.linePos),
                  d = engine::LineByte(e.script, int64_t{e.script.linePos} + 1);
    if (c == '[') {
      const TagEnd end = engine::RunTag(e, TextMode::FullScreen);
      if (end == TagEnd::Wait) {
        ShowFastLine(e);
        return false;
      }
      if (end == TagEnd::LineEnd) {
        e.script.needLine = true;
        return true;
      }
      continue;
    }
    if (c == 0) {
      ShowFastLine(e);
      e.MessageWindow().NextRow();
      return EndLine(e);
    }
    if (c == '\\' && d == 0) return EndLine(e);
    switch (engine::MarkerOf(c, d)) {
      case Marker::PageWait:
        ShowFastLine(e);
        e.timing.clickWait = ClickWait::PageWait;  // the click wipes the page
        return EndLine(e);
      case Marker::NewPage:
        // The wiped page shows with the next character.
        e.pictures.bmpScreen->Draw(0, 0, *e.pictures.bmpBackground);
        e.MessageWindow().Home();
        engine::text::EndBacklogPage(e.backlog);
        return EndLine(e);
      case Marker::LineWait:
        ShowFastLine(e);
        e.timing.clickWait = ClickWait::LineWait;
        return EndLine(e);
      default:
        break;  // the blank and the heart are characters like any other here
    }
    DrawPageCharacter(e);
    // Fast skip and a click that completes the page draw it whole as well.
    if (engine::DrawsWholeLine(e.message.textDelay, e.message.fastText) || e.reader.fastSkip || e.reader.pageAtOnce)
      continue;
    ShowPage(e);
    engine::ApplyDelayRule(e.message, e.timing);
    return false;
  }
}

}  // namespace

std::span<const engine::Command> NovelCommandTable() { return kNovelCommands; }

const engine::Command* FindNovelCommand(std::string_view line) {
  if (line.empty()) return nullptr;
  for (const engine::Command& command : kNovelCommands)
    if (formats::StartsWithIgnoringLetterCase(line.substr(1), command.word)) return &command;
  return nullptr;
}

void Engine::RunNovelMode() {
  // The message window keeps the normal style from here on.
  pictures.bmpText->font.bold = false;
  pictures.bmpGlyph->font.name = kPageFont;
  for (;;) {
    if (script.needLine && !ReadTextLine(*this)) return;
    if (!RunPageStep(*this)) return;
  }
}

}  // namespace engine
