#include "platform/controls.h"

#include <array>

#include "platform/text_render.h"

namespace platform {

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

void Fill(Surface& surface, Rect rect, TColor color) {
  surface.brush = Brush{color, BrushStyle::bsSolid, nullptr};
  surface.FillRect(rect);
}

// A one-pixel frame just inside `rect`.
void Frame(Surface& surface, Rect r, TColor color) {
  Fill(surface, {r.left, r.top, r.right, r.top + 1}, color);
  Fill(surface, {r.left, r.bottom - 1, r.right, r.bottom}, color);
  Fill(surface, {r.left, r.top, r.left + 1, r.bottom}, color);
  Fill(surface, {r.right - 1, r.top, r.right, r.bottom}, color);
}

void Text(Surface& surface, int x, int y, std::string_view utf8, const Font& font) {
  surface.font = font;
  surface.font.color = clWindowText;
  surface.brush.style = BrushStyle::bsClear;
  surface.TextOut(x, y, Utf8ToSjis(utf8));
}

TColor RadioPixel(char part, int x, int y, bool dot) {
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
      return clWhite;
  }
}

void RadioButton(Surface& surface, int left, int top, bool selected) {
  for (int y = 0; y < kRadioSize; ++y)
    for (int x = 0; x < kRadioSize; ++x)
      if (char part = kRadioShape[y][x]; part != '.')
        surface.SetPixel(left + x, top + y, RadioPixel(part, x, y, selected));
}

bool Contains(const Rect& r, int x, int y) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

}  // namespace

RadioGroup::RadioGroup(std::string name, Rect bounds, std::string caption, std::vector<std::string> items,
                       int columns, int captionHeight)
    : Control(std::move(name), bounds),
      caption_(std::move(caption)),
      items_(std::move(items)),
      columns_(columns < 1 ? 1 : columns),
      captionHeight_(captionHeight) {}

// The items fill the space below the caption in equal rows, column by
// column; what the rows leave over is shared above and below them.
std::optional<Rect> RadioGroup::ItemRect(int item) const {
  const int count = static_cast<int>(items_.size());
  if (item < 0 || item >= count) return std::nullopt;
  const Rect& b = Bounds();
  const int perColumn = (count + columns_ - 1) / columns_;
  const int width = (b.Width() - 10) / columns_;
  const int space = b.Height() - captionHeight_ - 5;
  const int height = space / perColumn;
  const int topMargin = captionHeight_ + 1 + space % perColumn / 2;
  const int left = b.left + item / perColumn * width + 8;
  const int top = b.top + item % perColumn * height + topMargin;
  return Rect{left, top, left + width, top + height};
}

void RadioGroup::Paint(Surface& picture, const Font& font) const {
  const Rect& b = Bounds();
  // The etched frame runs through the middle of the caption's row.
  const int frameTop = b.top + captionHeight_ / 2 - 1;
  Frame(picture, {b.left + 1, frameTop + 1, b.right, b.bottom}, clBtnHighlight);
  Frame(picture, {b.left, frameTop, b.right - 1, b.bottom - 1}, clBtnShadow);
  if (!caption_.empty()) {
    picture.font = font;
    const int width = picture.TextWidth(Utf8ToSjis(caption_));
    Fill(picture, {b.left + 6, b.top, b.left + 10 + width, b.top + captionHeight_}, clBtnFace);
    Text(picture, b.left + 8, b.top, caption_, font);
  }
  for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
    const Rect r = *ItemRect(i);
    RadioButton(picture, r.left, r.top + (r.Height() - kRadioSize) / 2, i == itemIndex_);
    Text(picture, r.left + kRadioTextGap, r.top + (r.Height() - font.height) / 2, items_[i], font);
  }
}

bool RadioGroup::Press(int x, int y) {
  for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
    if (!Contains(*ItemRect(i), x, y)) continue;
    if (i == itemIndex_) return false;  // clicking the selected item changes nothing
    itemIndex_ = i;
    if (onClick) onClick();
    return true;
  }
  return false;
}

ControlPanel::ControlPanel(Window& window, Font font) : window_(window), font_(std::move(font)) {
  window_.mouse.down = [this](MouseButton button, int x, int y) {
    if (button != MouseButton::mbLeft) return;
    for (auto& control : controls_) {
      if (Contains(control->Bounds(), x, y) && control->Press(x, y)) {
        Paint();
        return;
      }
    }
  };
  window_.findItem = [this](std::string_view name, int item) -> std::optional<Rect> {
    Control* control = Find(name);
    return control ? control->ItemRect(item) : std::nullopt;
  };
}

Control* ControlPanel::Find(std::string_view name) const {
  for (const auto& control : controls_)
    if (control->Name() == name) return control.get();
  return nullptr;
}

void ControlPanel::Paint() {
  Surface& picture = window_.Picture();
  if (picture.Width() != window_.ClientWidth() || picture.Height() != window_.ClientHeight())
    picture.SetSize(window_.ClientWidth(), window_.ClientHeight());
  Fill(picture, {0, 0, picture.Width(), picture.Height()}, clBtnFace);
  for (const auto& control : controls_) control->Paint(picture, font_);
  window_.Update();
}

}  // namespace platform
