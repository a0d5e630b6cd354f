// The message window: the text step on a text line with its markers and
// tags, and the operations that open, clear and colour the window.
#include <array>

#include "engine/context.h"
#include "engine/text/glyph_drawing.h"
#include "engine/text_step.h"
#include "engine/text_tables.h"

namespace engine {

using engine::Marker;
using engine::TagEnd;

namespace {

constexpr const char* kWindowFont = "ＭＳ ゴシック";
constexpr int kWindowX = 32, kWindowY = 376;

// Copies the window to where the player sees it; the main picture is
// painted by the next idle pass.
void ShowTextWindow(Context e) {
  if (!e.message.floatingWindow) {
    e.engine.windowPicture.Draw(kWindowX, kWindowY, *e.pictures.bmpText);
    e.pictures.repaintPending = 1;
    return;
  }
  if (!e.engine.sideWindows) return;
  e.engine.sideWindows->FloatingPicture().Draw(0, 0, *e.pictures.bmpText);
  e.engine.sideWindows->FloatingWindow().Update();
}

// The part OpenTextWindow and ClearTextWindow share: an empty window in
// bmpText with the cursor at its start.
void PrepareTextWindow(Context e) {
  render::Surface& window = *e.pictures.bmpText;
  window.font.name = kWindowFont;
  window.font.height = kNormalTextHeight;
  window.font.color = render::clWhite;
  e.message.textWindowOpen = 1;
  e.message.textColumn = 0;
  e.message.textRow = 0;
  e.message.largeText = 0;
  e.message.textColor = 0;
  engine::text::EndBacklogPage(e.backlog);
  // The floating window shows the plain background, unshaded.
  if (!e.message.floatingWindow) e.engine.ShadeWindowArea();
  window.Draw(0, 0, *e.pictures.bmpTextBack);
}

// What the player reads goes into the backlog as it is drawn.
void Remember(Context e, std::string_view sjis, bool heart) {
  engine::text::RecordGlyph(e.backlog, engine::text::PageKind::Window, e.pictures.bmpText->font,
                            {std::string(sjis), e.message.textColumn, e.message.textRow,
                             e.message.largeText != 0, e.message.textColor, heart});
}

// One character with its black shadow, at the cursor.
void DrawCharacter(Context e) {
  const engine::Character character = engine::CharacterAt(e.script);
  e.script.linePos += static_cast<int32_t>(character.bytes.size());
  const engine::GlyphPlace place = engine::PlaceMessageGlyph(e.message.textColumn, e.message.textRow,
                                                             e.message.largeText != 0, character.twoByte);
  engine::text::DrawWindowGlyph(*e.pictures.bmpText, place, character.bytes,
                                engine::TextColorOf(e.message.textColor));
  Remember(e, character.bytes, false);
  e.message.textColumn += place.cells;
}

// The pass ends to wait for the player or the clock: what has been drawn of
// the page is shown first, also when the line was being drawn whole.
void ShowBeforeWaiting(Context e) {
  if (e.message.textWindowOpen) ShowTextWindow(e);
}

// The end of the pass at a marker that ends the line; a page that comes at
// once goes on with the next line in the same pass, as long as nothing waits.
bool EndLineAt(Context e) {
  e.script.needLine = true;
  engine::ApplyDelayRule(e.message, e.timing);
  const ReaderState& reader = e.engine.Reader();
  if (!(reader.fastSkip || reader.pageAtOnce) || e.timing.clickWait != ClickWait::None) return false;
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
      message.textColumn = 0;
      ++message.textRow;
      return EndLineAt(*this);
    }
    // A line ending in "\" goes on on the same row with the next line.
    if (c == '\\' && d == 0) return EndLineAt(*this);
    switch (engine::MarkerOf(c, d)) {
      case Marker::PageWait:
        reader_.pageAtOnce = false;
        ShowBeforeWaiting(*this);
        timing.clickWait = ClickWait::PageWait;
        return EndLineAt(*this);
      case Marker::NewPage:
        OpenTextWindow();
        return EndLineAt(*this);
      case Marker::LineWait:
        reader_.pageAtOnce = false;
        ShowBeforeWaiting(*this);
        timing.clickWait = ClickWait::LineWait;
        return EndLineAt(*this);
      case Marker::Blank:
        message.textColumn += 2;
        script.linePos += 2;
        continue;
      case Marker::Heart:
        // Shown with the next character or the line's end.
        engine::text::DrawWindowHeart(*pictures.bmpText, *pictures.bmpGlyph, *pictures.bmpHeart,
                                      message.textColumn, message.textRow);
        Remember(*this, "\x81\x9F", true);
        message.textColumn += 2;
        script.linePos += 2;
        engine::ApplyDelayRule(message, timing);
        return false;
      case Marker::None:
        break;
    }
    if (!message.textWindowOpen) OpenTextWindow();
    DrawCharacter(*this);
    ++reader_.pageCharacters;
    if (engine::DrawsWholeLine(message.textDelay, message.fastText) || reader_.pageAtOnce || reader_.fastSkip) {
      if (reader_.pageAtOnce || reader_.fastSkip) timing.waitTicks = 0;
      continue;
    }
    ShowTextWindow(*this);
    pictures.repaintPending = 1;
    engine::ApplyDelayRule(message, timing);
    return false;
  }
}

void Engine::OpenTextWindow() {
  reader_.pageCharacters = 0;
  PrepareTextWindow(*this);
  if (message.floatingWindow && sideWindows) sideWindows->FloatingWindow().Show();
  ShowTextWindow(*this);
  UpdateWindow();
}

void Engine::ClearTextWindow() {
  reader_.pageCharacters = 0;
  PrepareTextWindow(*this);
  UpdateWindow();
}

void Engine::ApplyTextColor() { pictures.bmpText->font.color = engine::TextColorOf(message.textColor); }

}  // namespace engine
