// The message window: the text step on a text line with its markers and
// tags, and the operations that open, clear and colour the window.
#include <array>

#include "engine/context.h"
#include "engine/engine.h"
#include "engine/text_step.h"
#include "engine/text_tables.h"

namespace engine {

using engine::Marker;
using engine::TagEnd;

namespace {

constexpr int kWindowX = 32, kWindowY = 376;

// Copies the window to where the player sees it; the main picture is
// painted by the next idle pass.
void ShowTextWindow(const Context& e) {
  if (!e.message.floatingWindow) {
    e.windowPicture.Draw(kWindowX, kWindowY, *e.pictures.bmpText);
    e.Scene().RequestRepaint();
    return;
  }
  if (!e.sideWindows) return;
  e.sideWindows->FloatingPicture().Draw(0, 0, *e.pictures.bmpText);
  e.sideWindows->FloatingWindow().Update();
}

// One character with its black shadow, at the cursor.
void DrawCharacter(const Context& e) {
  const engine::Character character = engine::CharacterAt(e.script);
  e.script.linePos += static_cast<int32_t>(character.bytes.size());
  e.MessageWindow().DrawCharacter(character.bytes, character.twoByte);
}

// The pass ends to wait for the player or the clock: what has been drawn of
// the page is shown first, also when the line was being drawn whole.
void ShowBeforeWaiting(const Context& e) {
  if (e.message.textWindowOpen) ShowTextWindow(e);
}

// The end of the pass at a marker that ends the line; a page that comes at
// once goes on with the next line in the same pass, as long as nothing waits.
bool EndLineAt(const Context& e) {
  e.script.needLine = true;
  engine::ApplyDelayRule(e.message, e.timing);
  if (!(e.reader.fastSkip || e.reader.pageAtOnce) || e.timing.clickWait != ClickWait::None) return false;
  e.timing.waitTicks = 0;
  return true;
}

}  // namespace

bool Engine::RunTextStep() {
  if (script.linePos == 0) NoteTextLine();
  for (;;) {
    const uint8_t c = engine::LineByte(script, script.linePos),
                  d = engine::LineByte(script, int64_t{script.linePos} + 1);
    if (c == '[') {
      const TagEnd end = engine::RunTag(*this, TextMode::Window);
      if (end == TagEnd::Wait) {
        ShowBeforeWaiting(*this);
        return false;
      }
      if (end == TagEnd::LineEnd) {
        script.needLine = true;
        return true;
      }
      continue;
    }
    if (c == 0) {
      if (message.textWindowOpen) ShowTextWindow(*this);
      messageWindow_.NextRow();
      return EndLineAt(*this);
    }
    // A line ending in "\" goes on on the same row with the next line.
    if (c == '\\' && d == 0) return EndLineAt(*this);
    switch (engine::MarkerOf(c, d)) {
      case Marker::PageWait:
        reader.pageAtOnce = false;
        ShowBeforeWaiting(*this);
        timing.clickWait = ClickWait::PageWait;
        return EndLineAt(*this);
      case Marker::NewPage:
        OpenTextWindow();
        return EndLineAt(*this);
      case Marker::LineWait:
        reader.pageAtOnce = false;
        ShowBeforeWaiting(*this);
        timing.clickWait = ClickWait::LineWait;
        return EndLineAt(*this);
      case Marker::Blank:
        messageWindow_.Skip(2);
        script.linePos += 2;
        continue;
      case Marker::Heart:
        messageWindow_.DrawHeart();
        script.linePos += 2;
        engine::ApplyDelayRule(message, timing);
        return false;
      case Marker::None:
        break;
    }
    if (!message.textWindowOpen) OpenTextWindow();
    DrawCharacter(*this);
    ++reader.pageCharacters;
    if (engine::DrawsWholeLine(message.textDelay, message.fastText) || reader.pageAtOnce || reader.fastSkip) {
      if (reader.pageAtOnce || reader.fastSkip) timing.waitTicks = 0;
      continue;
    }
    ShowTextWindow(*this);
    scene_.RequestRepaint();
    engine::ApplyDelayRule(message, timing);
    return false;
  }
}

void Engine::OpenTextWindow() {
  reader.pageCharacters = 0;
  messageWindow_.Prepare();
  if (message.floatingWindow && sideWindows) sideWindows->FloatingWindow().Show();
  ShowTextWindow(*this);
  UpdateWindow();
}

void Engine::ClearTextWindow() {
  reader.pageCharacters = 0;
  messageWindow_.Prepare();
  UpdateWindow();
}

void Engine::ApplyTextColor() { messageWindow_.ApplyColor(); }

}  // namespace engine
