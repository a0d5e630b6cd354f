// The message window: the text step on a text line with its markers and
// tags, and the operations that open, clear and colour the window.
#include <array>

#include "app/engine.h"
#include "forms/floating_window.h"
#include "script/glyph_drawing.h"
#include "script/text_step.h"
#include "script/text_tables.h"

using platform::CopyMode;
using text::Marker;
using text::TagEnd;

namespace {

constexpr const char* kWindowFont = "ＭＳ ゴシック";
constexpr int kWindowX = 32, kWindowY = 376;
constexpr int kNormalHeight = 16, kLargeHeight = 30;

void TagGra(TForm1& e, std::string_view argument) { e.LoadPicture(argument); }

void TagNormalSize(TForm1& e, std::string_view) {
  e.message.largeText = 0;
  e.pictures.bmpText->font.height = kNormalHeight;
}

void TagLargeSize(TForm1& e, std::string_view) {
  e.message.largeText = 1;
  e.pictures.bmpText->font.height = kLargeHeight;
}

void TagClearOverlay(TForm1& e, std::string_view) {
  e.pictures.overlayVisible = 0;
  e.RefreshScreen();
}

// The window always waits at least one idle pass between characters here.
void TagDelay(TForm1& e, std::string_view argument) {
  const int32_t delay = text::ReadCount(argument);
  e.message.textDelay = delay == 0 ? 1 : delay;
}

constexpr std::array<text::Tag, 8> kMessageTags{{
    {"gra", 4, false, TagGra},
    {"1", -1, false, TagNormalSize},
    {"4", -1, false, TagLargeSize},
    {"col", 4, false, text::TagColor},
    {"wait", 5, true, text::TagWait},
    {"voice", 6, false, text::TagVoice},
    {"clrb", -1, false, TagClearOverlay},
    {"delay", 6, false, TagDelay},
}};

// Copies the window to where the player sees it; the main picture is
// painted by the next idle pass.
void ShowTextWindow(TForm1& e) {
  if (!e.message.floatingWindow) {
    e.Image1.copyMode = CopyMode::cmSrcCopy;
    e.Image1.Draw(kWindowX, kWindowY, *e.pictures.bmpText);
    e.pictures.repaintPending = 1;
    return;
  }
  if (!e.Form2) return;
  e.Form2->Image1().copyMode = CopyMode::cmSrcCopy;
  e.Form2->Image1().Draw(0, 0, *e.pictures.bmpText);
  e.Form2->Window().Update();
}

// The part OpenTextWindow and ClearTextWindow share: an empty window in
// bmpText with the cursor at its start.
void PrepareTextWindow(TForm1& e) {
  platform::Surface& window = *e.pictures.bmpText;
  window.font.name = kWindowFont;
  window.font.height = kNormalHeight;
  window.font.color = platform::clWhite;
  window.copyMode = CopyMode::cmSrcCopy;
  window.brush.style = platform::BrushStyle::bsClear;  // glyphs without a background box
  e.message.textWindowOpen = 1;
  e.message.textColumn = 0;
  e.message.textRow = 0;
  e.message.largeText = 0;
  e.message.textColor = 0;
  text::EndBacklogPage(e.backlog);
  // The floating window shows the plain background, unshaded.
  if (!e.message.floatingWindow) e.ShadeWindowArea();
  window.Draw(0, 0, *e.pictures.bmpTextBack);
}

// What the player reads goes into the backlog as it is drawn.
void Remember(TForm1& e, std::string_view sjis, bool heart) {
  text::RecordGlyph(e.backlog, text::PageKind::Window, e.pictures.bmpText->font,
                    {std::string(sjis), e.message.textColumn, e.message.textRow, e.message.largeText != 0,
                     e.message.textColor, heart});
}

// One character with its black shadow, at the cursor.
void DrawCharacter(TForm1& e) {
  const text::Character character = text::CharacterAt(e.script);
  e.script.linePos += static_cast<int32_t>(character.bytes.size());
  const text::GlyphPlace place = text::PlaceMessageGlyph(e.message.textColumn, e.message.textRow,
                                                         e.message.largeText != 0, character.twoByte);
  text::DrawWindowGlyph(*e.pictures.bmpText, place, character.bytes, text::TextColorOf(e.message.textColor));
  Remember(e, character.bytes, false);
  e.message.textColumn += place.cells;
}

// The pass ends to wait for the player or the clock: what has been drawn of
// the page is shown first, also when the line was being drawn whole.
void ShowBeforeWaiting(TForm1& e) {
  if (e.message.textWindowOpen) ShowTextWindow(e);
}

// The end of the pass at a marker that ends the line.
bool EndLineAt(TForm1& e) {
  e.script.needLine = 1;
  text::ApplyDelayRule(e.message, e.timing);
  return false;
}

}  // namespace

std::span<const text::Tag> text::MessageTagTable() { return kMessageTags; }

bool TForm1::RunTextStep() {
  for (;;) {
    const uint8_t c = text::LineByte(script, script.linePos),
                  d = text::LineByte(script, int64_t{script.linePos} + 1);
    if (c == '[') {
      const TagEnd end = text::RunTag(*this, kMessageTags);
      if (end == TagEnd::Wait) {
        ShowBeforeWaiting(*this);
        return false;
      }
      if (end == TagEnd::LineEnd) {
        script.needLine = 1;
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
    switch (text::MarkerOf(c, d)) {
      case Marker::PageWait:
        ShowBeforeWaiting(*this);
        timing.clickWait = ClickWait::PageWait;
        return EndLineAt(*this);
      case Marker::NewPage:
        OpenTextWindow();
        return EndLineAt(*this);
      case Marker::LineWait:
        ShowBeforeWaiting(*this);
        timing.clickWait = ClickWait::LineWait;
        return EndLineAt(*this);
      case Marker::Blank:
        message.textColumn += 2;
        script.linePos += 2;
        continue;
      case Marker::Heart:
        // Shown with the next character or the line's end.
        text::DrawWindowHeart(*pictures.bmpText, *pictures.bmpGlyph, *pictures.bmpHeart, message.textColumn,
                              message.textRow);
        Remember(*this, "\x81\x9F", true);
        message.textColumn += 2;
        script.linePos += 2;
        text::ApplyDelayRule(message, timing);
        return false;
      case Marker::None:
        break;
    }
    if (!message.textWindowOpen) OpenTextWindow();
    DrawCharacter(*this);
    if (text::DrawsWholeLine(message.textDelay, message.fastText)) continue;
    ShowTextWindow(*this);
    pictures.repaintPending = 1;
    text::ApplyDelayRule(message, timing);
    return false;
  }
}

void TForm1::OpenTextWindow() {
  PrepareTextWindow(*this);
  if (message.floatingWindow && Form2) Form2->Window().Show();
  ShowTextWindow(*this);
  UpdateWindow();
}

void TForm1::ClearTextWindow() {
  PrepareTextWindow(*this);
  UpdateWindow();
}

void TForm1::ApplyTextColor() { pictures.bmpText->font.color = text::TextColorOf(message.textColor); }
