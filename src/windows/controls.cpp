#include "windows/controls.h"

#include <array>
#include <utility>

#include "base/code_page.h"
#include "render/text_render.h"

namespace windows {

namespace {

constexpr int kRadioSize = 12;
// From the left of a radio item to its text.
constexpr int kRadioTextGap = 17;

// The radio button: o the outer ring, i the inner ring, w the white inside.
// The rings are dark towards the top left and light towards the bottom right,
// so the button looks sunk into the face.
constexpr std::array<std::string_view, kRadioSize> kRadioShape{
    "....oooo....", "..ooiiiioo..", ".oiiwwwwiio.", ".oiwwwwwwio.", "oiwwwwwwwwio", "oiwwwwwwwwio",
    "oiwwwwwwwwio", "oiwwwwwwwwio", ".oiwwwwwwio.", ".oiiwwwwiio.", "..ooiiiioo..", "....oooo....",
};
// The dot of the selected item, 4x4 without its corners, in the middle.
constexpr int kDotFirst = 4, kDotLast = 7;

void Fill(render::Surface& surface, render::Rect rect, render::TColor color) {
  surface.FillRect(rect, render::SolidBrush(color));
}

// A one-pixel frame just inside `rect`.
void Frame(render::Surface& surface, render::Rect r, render::TColor color) {
  Fill(surface, {r.left, r.top, r.right, r.top + 1}, color);
  Fill(surface, {r.left, r.bottom - 1, r.right, r.bottom}, color);
  Fill(surface, {r.left, r.top, r.left + 1, r.bottom}, color);
  Fill(surface, {r.right - 1, r.top, r.right, r.bottom}, color);
}

// A one-pixel frame just inside `r`, light towards the top left and dark
// towards the bottom right (or the other way round, for a sunken look).
void Bevel(render::Surface& surface, render::Rect r, render::TColor topLeft, render::TColor bottomRight) {
  Fill(surface, {r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
  Fill(surface, {r.right - 1, r.top, r.right, r.bottom}, bottomRight);
  Fill(surface, {r.left, r.top, r.right - 1, r.top + 1}, topLeft);
  Fill(surface, {r.left, r.top, r.left + 1, r.bottom - 1}, topLeft);
}

render::Rect Inset(render::Rect r, int by) { return {r.left + by, r.top + by, r.right - by, r.bottom - by}; }

void DrawText(render::Surface& surface, int x, int y, std::string_view utf8, const render::Font& font,
              render::TColor color = clWindowText) {
  surface.font = font;
  surface.font.color = color;
  surface.TextOut(x, y, base::Utf8ToSjis(utf8), render::kNoTextBox);
}

render::TColor RadioPixel(char part, int x, int y, bool dot) {
  const bool topLeft = x + y < kRadioSize - 1;
  if (dot && x >= kDotFirst && x <= kDotLast && y >= kDotFirst && y <= kDotLast &&
      !((x == kDotFirst || x == kDotLast) && (y == kDotFirst || y == kDotLast)))
    return clWindowText;
  switch (part) {
    case 'o':
      return topLeft ? clBtnShadow : clBtnHighlight;
    case 'i':
      return topLeft ? cl3DDkShadow : cl3DLight;
    default:
      return render::clWhite;
  }
}

void RadioButton(render::Surface& surface, int left, int top, bool selected) {
  for (int y = 0; y < kRadioSize; ++y)
    for (int x = 0; x < kRadioSize; ++x)
      if (char part = kRadioShape[y][x]; part != '.')
        surface.SetPixel(left + x, top + y, RadioPixel(part, x, y, selected));
}

bool Contains(const render::Rect& r, int x, int y) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

}  // namespace

RadioGroup::RadioGroup(std::string name, render::Rect bounds, std::string caption,
                       std::vector<std::string> items, int columns, int captionHeight)
    : Control(std::move(name), bounds),
      caption_(std::move(caption)),
      items_(std::move(items)),
      columns_(columns < 1 ? 1 : columns),
      captionHeight_(captionHeight) {}

// The items fill the space below the caption in equal rows, column by
// column; what the rows leave over is shared above and below them.
std::optional<render::Rect> RadioGroup::ItemRect(int item) const {
  const int count = static_cast<int>(items_.size());
  if (item < 0 || item >= count) return std::nullopt;
  const render::Rect& b = Bounds();
  const int perColumn = (count + columns_ - 1) / columns_;
  const int width = (b.Width() - 10) / columns_;
  const int space = b.Height() - captionHeight_ - 5;
  const int height = space / perColumn;
  const int topMargin = captionHeight_ + 1 + space % perColumn / 2;
  const int left = b.left + item / perColumn * width + 8;
  const int top = b.top + item % perColumn * height + topMargin;
  return render::Rect{left, top, left + width, top + height};
}

void RadioGroup::Paint(render::Surface& picture, const render::Font& font) const {
  const render::Rect& b = Bounds();
  // The etched frame runs through the middle of the caption's row.
  const int frameTop = b.top + captionHeight_ / 2 - 1;
  Frame(picture, {b.left + 1, frameTop + 1, b.right, b.bottom}, clBtnHighlight);
  Frame(picture, {b.left, frameTop, b.right - 1, b.bottom - 1}, clBtnShadow);
  if (!caption_.empty()) {
    picture.font = font;
    const int width = picture.TextWidth(base::Utf8ToSjis(caption_));
    Fill(picture, {b.left + 6, b.top, b.left + 10 + width, b.top + captionHeight_}, clBtnFace);
    DrawText(picture, b.left + 8, b.top, caption_, font);
  }
  for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
    const render::Rect r = *ItemRect(i);
    RadioButton(picture, r.left, r.top + (r.Height() - kRadioSize) / 2, i == itemIndex_);
    DrawText(picture, r.left + kRadioTextGap, r.top + (r.Height() - font.height) / 2, items_[i], font);
  }
}

bool RadioGroup::Press(host::MouseButton button, int x, int y) {
  if (button != host::MouseButton::mbLeft) return false;
  for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
    if (!Contains(*ItemRect(i), x, y)) continue;
    if (i == itemIndex_) return false;  // clicking the selected item changes nothing
    itemIndex_ = i;
    if (onClick) onClick();
    return true;
  }
  return false;
}

Button::Button(std::string name, render::Rect bounds, std::string caption)
    : Control(std::move(name), bounds), caption_(std::move(caption)) {}

void Button::Paint(render::Surface& picture, const render::Font& font) const {
  const render::Rect& b = Bounds();
  Fill(picture, b, clBtnFace);
  // Raised: a white edge and a dark one outside, a light and a grey one
  // inside; held down the edges swap and the caption moves by a pixel.
  Bevel(picture, b, held_ ? cl3DDkShadow : clBtnHighlight, held_ ? clBtnHighlight : cl3DDkShadow);
  Bevel(picture, Inset(b, 1), held_ ? clBtnShadow : cl3DLight, held_ ? cl3DLight : clBtnShadow);
  picture.font = font;
  const int shift = held_ ? 1 : 0;
  const int width = picture.TextWidth(base::Utf8ToSjis(caption_));
  DrawText(picture, b.left + (b.Width() - width) / 2 + shift, b.top + (b.Height() - font.height) / 2 + shift,
           caption_, font);
}

bool Button::Press(host::MouseButton button, int, int) {
  if (button != host::MouseButton::mbLeft) return false;
  held_ = true;
  return true;
}

bool Button::Release(int x, int y) {
  if (!held_) return false;
  held_ = false;
  if (Contains(Bounds(), x, y) && onClick) onClick();
  return true;
}

std::optional<render::Rect> Button::ItemRect(int item) const {
  return item == 0 ? std::optional<render::Rect>(Bounds()) : std::nullopt;
}

Label::Label(std::string name, render::Rect bounds, std::string caption)
    : Control(std::move(name), bounds), caption_(std::move(caption)) {}

void Label::Paint(render::Surface& picture, const render::Font& font) const {
  DrawText(picture, Bounds().left, Bounds().top, caption_, font);
}

void Edit::Paint(render::Surface& picture, const render::Font& font) const {
  const render::Rect& b = Bounds();
  Fill(picture, b, render::clWhite);
  Bevel(picture, b, clBtnShadow, clBtnHighlight);
  Bevel(picture, Inset(b, 1), cl3DDkShadow, cl3DLight);
  DrawText(picture, b.left + 4, b.top + (b.Height() - font.height) / 2, text_, font,
           enabled_ ? clWindowText : clGrayText);
}

render::Surface& Image::Picture() {
  picture_.SetSize(Bounds().Width(), Bounds().Height());
  return picture_;
}

void Image::Paint(render::Surface& picture, const render::Font&) const {
  picture.Draw(Bounds().left, Bounds().top, picture_);
}

bool Image::Press(host::MouseButton button, int x, int y) {
  if (onMouseDown) onMouseDown(button, x - Bounds().left, y - Bounds().top);
  return false;  // the owner shows what the press changed
}

std::optional<render::Rect> Image::ItemRect(int item) const {
  return item == 0 ? std::optional<render::Rect>(Bounds()) : std::nullopt;
}

ControlPanel::ControlPanel(host::Window& window, render::Font font)
    : window_(window), font_(std::move(font)) {
  window_.mouse.down = [this](host::MouseButton button, int x, int y) {
    for (auto& control : controls_) {
      if (control->hidden || !Contains(control->Bounds(), x, y)) continue;
      pressed_ = control.get();
      if (control->Press(button, x, y)) Paint();
      return;
    }
  };
  window_.mouse.up = [this](host::MouseButton, int x, int y) {
    Control* control = std::exchange(pressed_, nullptr);
    if (control && control->Release(x, y)) Paint();
  };
  window_.findItem = [this](std::string_view name, int item) -> std::optional<render::Rect> {
    Control* control = Find(name);
    return control && !control->hidden ? control->ItemRect(item) : std::nullopt;
  };
}

Control* ControlPanel::Find(std::string_view name) const {
  for (const auto& control : controls_)
    if (control->Name() == name) return control.get();
  return nullptr;
}

void ControlPanel::Paint() {
  render::Surface& picture = window_.Picture();
  if (picture.Width() != window_.ClientWidth() || picture.Height() != window_.ClientHeight())
    picture.SetSize(window_.ClientWidth(), window_.ClientHeight());
  Fill(picture, {0, 0, picture.Width(), picture.Height()}, clBtnFace);
  for (const auto& control : controls_)
    if (!control->hidden) control->Paint(picture, font_);
  window_.Update();
}

}  // namespace windows
