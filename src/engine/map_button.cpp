// The buttons of the move menu and the floor map: white text with a black
// drop shadow on the plate, and the four surfaces the two screens hold while
// they are up.
#include "engine/engine.h"

namespace engine {

using render::CopyMode;
using render::Rect;
using render::Surface;
using render::TColor;

namespace {

// The text lies on the top 48 rows of the 60-row button.
constexpr Rect kTextArea{0, 0, 100, 48};

// One layer of the text: `ink` letters at (x, y) on a `field` ground in
// `scratch`, combined into `button` by `mode`.
void TextLayer(Surface& button, Surface& scratch, std::string_view text, int x, int y, TColor field,
               TColor ink, CopyMode mode) {
  scratch.FillRect(kTextArea, render::SolidBrush(field));
  scratch.font.color = ink;
  scratch.TextOut(x, y, text, field);
  button.CopyRect(kTextArea, scratch, kTextArea, mode);
}

}  // namespace

void Engine::DrawMapButton(std::string_view text, int x, int y, int fontHeight) {
  Surface& button = *pictures.bmpTemp;
  button.Draw(0, 0, *pictures.bmpWorkA);
  pictures.bmpWorkB->font.height = fontHeight;
  // The shadow cut into the plate, then the letters two pixels up and left.
  TextLayer(button, *pictures.bmpWorkB, text, 10, 18, render::clWhite, render::clBlack, CopyMode::cmSrcAnd);
  TextLayer(button, *pictures.bmpWorkB, text, 8, 16, render::clBlack, render::clWhite, CopyMode::cmSrcPaint);
  pictures.bmpWorkC->Draw(x, y, button);
}

void Engine::ReleaseMapSurfaces() {
  pictures.bmpWorkA = nullptr;
  pictures.bmpWorkB = nullptr;
  pictures.bmpWorkC = nullptr;
  pictures.bmpTemp = nullptr;
}

}  // namespace engine
