#include "engine/text/message_window.h"

#include <string>

#include "engine/text/glyph_drawing.h"
#include "engine/text/text_tables.h"

namespace engine::text {

using render::PixelFormat;
using render::Rect;
using render::Surface;

namespace {
constexpr const char* kWindowFont = "ＭＳ ゴシック";
}  // namespace

MessageWindow::MessageWindow(MessageState& state, BacklogState& backlog, scene::Scene& scene)
    : state_(state), backlog_(backlog), scene_(scene) {}

void MessageWindow::SetLargeText(bool large) {
  state_.largeText = large ? 1 : 0;
  scene_.Surfaces().bmpText->font.height = large ? kLargeTextHeight : kNormalTextHeight;
}

void MessageWindow::ApplyColor() { scene_.Surfaces().bmpText->font.color = TextColorOf(state_.textColor); }

void MessageWindow::Prepare() {
  scene::PictureSurfaces& surfaces = scene_.Surfaces();
  Surface& window = *surfaces.bmpText;
  window.font.name = kWindowFont;
  window.font.height = kNormalTextHeight;
  window.font.color = render::clWhite;
  state_.textWindowOpen = 1;
  state_.textColumn = 0;
  state_.textRow = 0;
  state_.largeText = 0;
  state_.textColor = 0;
  EndBacklogPage(backlog_);
  // The floating window shows the plain background, unshaded.
  if (!state_.floatingWindow) Shade();
  window.Draw(0, 0, *surfaces.bmpTextBack);
}

void MessageWindow::Shade() {
  if (state_.floatingWindow) return;
  scene::PictureSurfaces& surfaces = scene_.Surfaces();
  // The part of the frame under the window's inner area, darkened to half and
  // tinted blue.
  Surface shade(564, 84, PixelFormat::pf24bit);
  shade.CopyRect(Rect{0, 0, 564, 84}, *surfaces.bmpScreen, Rect{38, 382, 602, 466});
  for (int y = 0; y < shade.Height(); ++y) {
    auto row = shade.ScanLine(y);
    for (size_t i = 0; i + 2 < row.size(); i += 3) {
      row[i] = static_cast<uint8_t>(row[i] >> 1 | 0x80);
      row[i + 1] = static_cast<uint8_t>(row[i + 1] >> 1);
      row[i + 2] = static_cast<uint8_t>(row[i + 2] >> 1);
    }
  }
  surfaces.bmpTextBack->Draw(6, 6, shade);
  surfaces.bmpText->Draw(0, 0, *surfaces.bmpTextBack);
}

void MessageWindow::MoveTo(int32_t column, int32_t row) {
  state_.textColumn = column;
  state_.textRow = row;
}

// What the player reads goes into the backlog as it is drawn.
void MessageWindow::Remember(std::string_view sjis, bool heart) {
  RecordGlyph(backlog_, PageKind::Window, scene_.Surfaces().bmpText->font,
              {std::string(sjis), state_.textColumn, state_.textRow, state_.largeText != 0, state_.textColor, heart});
}

void MessageWindow::DrawCharacter(std::string_view sjis, bool twoByte) {
  const GlyphPlace place = PlaceMessageGlyph(state_.textColumn, state_.textRow, state_.largeText != 0, twoByte);
  DrawWindowGlyph(*scene_.Surfaces().bmpText, place, sjis, TextColorOf(state_.textColor));
  Remember(sjis, false);
  state_.textColumn += place.cells;
}

// Shown with the next character or the line's end.
void MessageWindow::DrawHeart() {
  scene::PictureSurfaces& surfaces = scene_.Surfaces();
  DrawWindowHeart(*surfaces.bmpText, *surfaces.bmpGlyph, *surfaces.bmpHeart, state_.textColumn, state_.textRow);
  Remember("\x81\x9F", true);
  state_.textColumn += 2;
}

void MessageWindow::DrawPageCharacter(std::string_view sjis, bool twoByte) {
  scene::PictureSurfaces& surfaces = scene_.Surfaces();
  const NovelCell place = PlaceNovelGlyph(state_.textColumn, state_.textRow, twoByte);
  DrawPageGlyph(*surfaces.bmpScreen, *surfaces.bmpGlyph, place, sjis);
  RecordGlyph(backlog_, PageKind::FullScreen, surfaces.bmpGlyph->font,
              {std::string(sjis), state_.textColumn, state_.textRow});
  state_.textColumn += place.columns;
}

}  // namespace engine::text
