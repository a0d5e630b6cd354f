// The choice menu of the select command: a column of bars over the picture,
// drawn straight onto the window's picture, and the jump to the chosen
// branch. The choice texts are the lines after the select line; the menu
// reads them where the script stands without moving it.
#include <algorithm>
#include <string>

#include "base/file_io.h"
#include "engine/engine.h"
#include "engine/text_tables.h"

namespace engine {

using engine::menus::MenuMode;

using render::CopyMode;
using render::Rect;

namespace {

constexpr int kBarWidth = 276, kBarHeight = 36, kMenuLeft = 16, kMenuTop = 16;
constexpr int kTextInset = 10;
// The branch label carries one digit.
constexpr int32_t kMaxChoices = 9;
constexpr size_t kMaxChoiceBytes = 31;
constexpr render::TColor kSilver = render::RGB(192, 192, 192);

// The choice text that starts at `pos`: whole characters up to 31 bytes.
// `pos` moves past the line's zero byte, so a longer line never lends its
// rest to the next choice.
std::string TakeChoiceText(std::span<const uint8_t> lines, size_t& pos) {
  const size_t start = std::min(pos, lines.size());
  const size_t zero = static_cast<size_t>(std::find(lines.begin() + start, lines.end(), 0) - lines.begin());
  size_t end = start;
  while (end < zero) {
    const size_t step = engine::IsSingleByte(lines[end]) ? 1 : 2;
    if (end + step - start > kMaxChoiceBytes || end + step > zero) break;
    end += step;
  }
  pos = std::min(zero + 1, lines.size());
  return std::string(reinterpret_cast<const char*>(lines.data()) + start, end - start);
}

// One pass of a bar's letters onto the window: the text on a field of
// `field` in `ink`, combined by `mode`.
void BlendText(render::Surface& target, render::Surface& layer, int top, const std::string& text,
               render::TColor field, render::TColor ink, CopyMode mode) {
  layer.FillRect(Rect{0, 0, kBarWidth, kBarHeight}, render::SolidBrush(field));
  layer.font.color = ink;
  layer.TextOut(kTextInset, kTextInset, text, field);
  target.Draw(kMenuLeft, top, layer, mode);
}

}  // namespace

void Engine::DrawChoiceMenu(int highlight) {
  // A longer list would ask for a branch label without its digit.
  menus_.SetItemCount(std::min(menus.menuItemCount, kMaxChoices));
  pictures.bmpMenu->SetSize(kBarWidth, kBarHeight);
  menus_.SetMode(MenuMode::Choice);
  const std::span<const uint8_t> lines(script.scriptBuffer.data(), static_cast<size_t>(script.scriptLength));
  size_t pos = static_cast<size_t>(std::max(script.scriptPos, 0));
  for (int j = 0; j < menus.menuItemCount; ++j) {
    // A translated choice is cut the same way.
    const std::string* translated = TranslatedLine(static_cast<int32_t>(pos));
    std::string choice = TakeChoiceText(lines, pos);
    if (translated) {
      size_t from = 0;
      choice = TakeChoiceText(base::BytesOf(*translated), from);
    }
    const int top = kMenuTop + kBarHeight * j;
    windowPicture.Draw(kMenuLeft, top, *pictures.bmpMenuBack);
    if (highlight != j + 1) {
      // Black letters cut into the bar, then filled with silver.
      BlendText(windowPicture, *pictures.bmpMenu, top, choice, render::clWhite, render::clBlack,
                CopyMode::cmSrcAnd);
      BlendText(windowPicture, *pictures.bmpMenu, top, choice, render::clBlack, kSilver,
                CopyMode::cmSrcPaint);
    } else {
      BlendText(windowPicture, *pictures.bmpMenu, top, choice, render::clBlack, render::clWhite,
                CopyMode::cmSrcPaint);
    }
  }
  scene_.RequestRepaint();
  menus_.SetHover(0);
}

void Engine::TakeChoice() {
  const std::string label = "CASE" + std::string(1, static_cast<char>('0' + menus.menuHover));
  const int p = FindLabelAfter(label);
  if (p != -1) script.scriptPos = p;
  script.caseState = engine::script::CaseState::ChoiceBranch;
  script.needLine = true;
}

}  // namespace engine
