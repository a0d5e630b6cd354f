// The backlog on screen: a page of the message window or of the full-screen
// mode drawn again, glyph by glyph as it was, over the dimmed picture, with
// the marks of its voices and its number. The main picture as it was is put
// back when the backlog closes; nothing else of the engine changes.
#include <span>
#include <string>

#include "engine/context.h"
#include "engine/engine.h"
#include "engine/text/glyph_drawing.h"
#include "engine/text_tables.h"

namespace engine {

using engine::text::BacklogPage;
using render::PixelFormat;
using render::Surface;

namespace {

constexpr int kWindowX = 32, kWindowY = 376;
constexpr int kWindowWidth = 576, kWindowHeight = 96;
constexpr const char* kLabelFont = "ＭＳ ゴシック";
constexpr const char* kVoiceMark = "\x81\xF4";  // "♪"
constexpr int kLabelRight = 632, kLabelTop = 2;

// The scene without its text, at three eighths of its brightness, in the
// frame's own 16-bit format: a full-screen page is drawn onto it as onto the
// frame.
Surface DimmedFrame(const Context& e) {
  Surface frame(640, 480, PixelFormat::pf16bit);
  frame.Draw(0, 0, *e.pictures.bmpBackground);
  if (e.Scene().State().overlayVisible) e.overlayImages.Draw(frame, 0, 0, 0);
  for (int y = 0; y < frame.Height(); ++y) {
    const std::span<uint8_t> row = frame.ScanLine(y);
    for (size_t i = 0; i + 1 < row.size(); i += 2) {
      const render::TColor c = render::ColorFrom565(static_cast<uint16_t>(row[i] | row[i + 1] << 8));
      const uint16_t dim = render::ColorTo565(
          render::RGB(render::RedOf(c) * 3 / 8, render::GreenOf(c) * 3 / 8, render::BlueOf(c) * 3 / 8));
      row[i] = static_cast<uint8_t>(dim);
      row[i + 1] = static_cast<uint8_t>(dim >> 8);
    }
  }
  return frame;
}

// A message-window page onto a copy of the window's area, so that it is cut
// off at the window's edges as it was.
void DrawWindowPage(Surface& picture, const BacklogPage& page, const Surface& heart) {
  Surface window(kWindowWidth, kWindowHeight, PixelFormat::pf24bit);
  window.CopyRect({0, 0, kWindowWidth, kWindowHeight}, picture,
                  {kWindowX, kWindowY, kWindowX + kWindowWidth, kWindowY + kWindowHeight});
  window.font = page.font;
  Surface glyph(32, 32, PixelFormat::pfDevice);
  for (const engine::text::BacklogGlyph& g : page.glyphs) {
    if (g.heart) {
      engine::text::DrawWindowHeart(window, glyph, heart, g.column, g.row);
      continue;
    }
    window.font.height = g.large ? 30 : 16;
    const bool twoByte = !engine::IsSingleByte(static_cast<uint8_t>(g.bytes[0]));
    engine::text::DrawWindowGlyph(window, engine::PlaceMessageGlyph(g.column, g.row, g.large, twoByte),
                                  g.bytes, engine::TextColorOf(g.color));
  }
  picture.Draw(kWindowX, kWindowY, window);
}

void DrawFullScreenPage(Surface& frame, const BacklogPage& page) {
  Surface glyph(32, 32, PixelFormat::pfDevice);
  glyph.font = page.font;
  for (const engine::text::BacklogGlyph& g : page.glyphs) {
    const bool twoByte = !engine::IsSingleByte(static_cast<uint8_t>(g.bytes[0]));
    engine::text::DrawPageGlyph(frame, glyph, engine::PlaceNovelGlyph(g.column, g.row, twoByte), g.bytes);
  }
}

// The marks of the page's voices and the page's number, in the message
// window's letters on a black shadow.
void DrawMarks(Surface& picture, const BacklogPage& page, size_t number, size_t count) {
  picture.font.name = kLabelFont;
  picture.font.height = 16;
  auto label = [&](int x, int y, std::string_view sjis, render::TColor color) {
    engine::text::DrawWindowGlyph(picture, {x + 2, y + 2, x, y, 0}, sjis, color);
  };
  for (size_t k = 0; k < page.voices.size(); ++k) {
    const render::Rect box = engine::text::VoiceMarkBox(k);
    label(box.left + 2, box.top + 1, kVoiceMark, engine::TextColorOf(6));
  }
  const std::string place = std::to_string(number) + "/" + std::to_string(count);
  label(kLabelRight - picture.TextWidth(place), kLabelTop, place, render::clWhite);
}

// Onto the main picture as a plain copy.
void PutOnPicture(render::Surface& image, const Surface& picture) { image.Draw(0, 0, picture); }

}  // namespace

void Engine::DrawBacklog() {
  const BacklogPage& page = backlog.pages[static_cast<size_t>(backlog.shown)];
  Surface frame = DimmedFrame(*this);
  if (page.kind == engine::text::PageKind::FullScreen) DrawFullScreenPage(frame, page);
  Surface picture(640, 480, windowPicture.GetPixelFormat());
  picture.Draw(0, 0, frame);
  if (page.kind == engine::text::PageKind::Window) DrawWindowPage(picture, page, *pictures.bmpHeart);
  DrawMarks(picture, page, static_cast<size_t>(backlog.shown) + 1, backlog.pages.size());
  PutOnPicture(windowPicture, picture);
  UpdateWindow();
}

void Engine::BacklogBack() {
  if (backlog.Open()) {
    if (backlog.shown == 0) return;  // the oldest page stays
    --backlog.shown;
    DrawBacklog();
    return;
  }
  // Only at a click wait with nothing else open, and with a page to show.
  if (timing.clickWait == ClickWait::None || menus.menuMode != engine::menus::MenuMode::None ||
      menus.inputMode != engine::menus::InputMode::Normal || backlog.pages.empty())
    return;
  backlog.covered = std::make_unique<Surface>(windowPicture);
  backlog.shown = static_cast<int>(backlog.pages.size()) - 1;
  DrawBacklog();
}

void Engine::BacklogForward() {
  if (!backlog.Open()) return;
  if (++backlog.shown >= static_cast<int>(backlog.pages.size())) {
    CloseBacklog();
    return;
  }
  DrawBacklog();
}

void Engine::CloseBacklog() {
  if (!backlog.Open()) return;
  backlog.shown = -1;
  PutOnPicture(windowPicture, *backlog.covered);
  backlog.covered.reset();
  UpdateWindow();
}

void Engine::BacklogClick(host::MouseButton button, int x, int y) {
  if (button == host::MouseButton::mbMiddle) return;
  if (button == host::MouseButton::mbLeft) {
    const BacklogPage& page = backlog.pages[static_cast<size_t>(backlog.shown)];
    if (const int voice = engine::text::VoiceMarkAt(page, x, y); voice >= 0) {
      sound_.PlayVoice(page.voices[static_cast<size_t>(voice)]);
      return;
    }
  }
  CloseBacklog();
}

}  // namespace engine
