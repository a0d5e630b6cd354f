// The controls of the program's windows (radio groups, buttons, labels, edit
// boxes and pictures), drawn in the look of the desktop the game was made
// for: a grey face, etched group frames, round radio buttons, raised buttons
// and sunken edit boxes. A ControlPanel makes a window's client area of them.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/window.h"
#include "render/surface.h"

namespace windows {

constexpr render::TColor clBtnFace = render::RGB(192, 192, 192);
constexpr render::TColor clBtnShadow = render::RGB(128, 128, 128);
constexpr render::TColor clBtnHighlight = render::clWhite;
constexpr render::TColor cl3DDkShadow = render::RGB(64, 64, 64);
constexpr render::TColor cl3DLight = render::RGB(223, 223, 223);
constexpr render::TColor clWindowText = render::clBlack;
constexpr render::TColor clGrayText = render::RGB(128, 128, 128);

class Control {
 public:
  // `bounds` in the window's client coordinates.
  Control(std::string name, render::Rect bounds) : name_(std::move(name)), bounds_(bounds) {}
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  const std::string& Name() const { return name_; }
  const render::Rect& Bounds() const { return bounds_; }
  // A hidden control is not drawn and takes no presses.
  bool hidden = false;

  // Draws the control onto the window's picture in `font`.
  virtual void Paint(render::Surface& picture, const render::Font& font) const = 0;
  // A press of a mouse button at (x, y) of the window; true when it changed
  // what the control shows.
  virtual bool Press(host::MouseButton button, int x, int y) = 0;
  // The release of the button that was pressed on this control, wherever
  // the pointer is now; true when it changed what the control shows.
  virtual bool Release(int /*x*/, int /*y*/) { return false; }
  // Where item `item` lies in the window; nullopt when there is none.
  virtual std::optional<render::Rect> ItemRect(int item) const = 0;

 private:
  std::string name_;
  render::Rect bounds_;
};

// A framed group of radio buttons with a caption, the items arranged in
// columns top to bottom. No item or one is selected.
class RadioGroup final : public Control {
 public:
  // Texts in UTF-8; `captionHeight` is the height of the font's cell, from
  // which the items' rows are laid out.
  RadioGroup(std::string name, render::Rect bounds, std::string caption, std::vector<std::string> items,
             int columns, int captionHeight);

  // The selected item, or -1. Any other index selects nothing and is kept, so
  // a stored value outside the items shows no item until one is clicked.
  int ItemIndex() const { return itemIndex_; }
  void SetItemIndex(int index) { itemIndex_ = index; }
  const std::string& Caption() const { return caption_; }
  const std::vector<std::string>& Items() const { return items_; }

  void Paint(render::Surface& picture, const render::Font& font) const override;
  bool Press(host::MouseButton button, int x, int y) override;
  std::optional<render::Rect> ItemRect(int item) const override;

  // Runs when a click selects another item.
  std::function<void()> onClick;

 private:
  std::string caption_;
  std::vector<std::string> items_;
  int columns_;
  int captionHeight_;
  int itemIndex_ = -1;
};

// A push button with a caption: it sinks while the left button is held on
// it, and a release over it clicks it.
class Button final : public Control {
 public:
  Button(std::string name, render::Rect bounds, std::string caption);

  void Paint(render::Surface& picture, const render::Font& font) const override;
  bool Press(host::MouseButton button, int x, int y) override;
  bool Release(int x, int y) override;
  // Item 0 is the button itself.
  std::optional<render::Rect> ItemRect(int item) const override;

  void SetCaption(std::string caption) { caption_ = std::move(caption); }

  std::function<void()> onClick;

 private:
  std::string caption_;
  bool held_ = false;
};

// A line of text on the face; it takes no clicks.
class Label final : public Control {
 public:
  Label(std::string name, render::Rect bounds, std::string caption);
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption) { caption_ = std::move(caption); }

  void Paint(render::Surface& picture, const render::Font& font) const override;
  bool Press(host::MouseButton, int, int) override { return false; }
  std::optional<render::Rect> ItemRect(int) const override { return std::nullopt; }

 private:
  std::string caption_;
};

// A one-line edit box that shows a text; grey text while disabled. Nothing
// here takes typing: the program only shows values in it.
class Edit final : public Control {
 public:
  Edit(std::string name, render::Rect bounds) : Control(std::move(name), bounds) {}

  const std::string& Text() const { return text_; }
  void SetText(std::string utf8) { text_ = std::move(utf8); }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }

  void Paint(render::Surface& picture, const render::Font& font) const override;
  bool Press(host::MouseButton, int, int) override { return false; }
  std::optional<render::Rect> ItemRect(int) const override { return std::nullopt; }

 private:
  std::string text_;
  bool enabled_ = true;
};

// A picture of its own, drawn by its owner and shown at its place; a press
// of any button on it goes to its owner in the picture's coordinates.
class Image final : public Control {
 public:
  Image(std::string name, render::Rect bounds) : Control(std::move(name), bounds) {}

  // The picture of the control's size, made at its first use: a window that
  // is never shown holds none.
  render::Surface& Picture();
  const render::Surface& Picture() const { return picture_; }

  void Paint(render::Surface& picture, const render::Font& font) const override;
  bool Press(host::MouseButton button, int x, int y) override;
  // Item 0 is the whole picture.
  std::optional<render::Rect> ItemRect(int item) const override;

  std::function<void(host::MouseButton, int x, int y)> onMouseDown;

 private:
  render::Surface picture_;
};

// A window's client area made of controls on the face colour: paints them
// into the window's picture, hands a press to the control under it and its
// release to the same control, and lets the harness find the controls' items
// by name.
class ControlPanel {
 public:
  ControlPanel(host::Window& window, render::Font font);
  ControlPanel(const ControlPanel&) = delete;
  ControlPanel& operator=(const ControlPanel&) = delete;

  template <class T, class... Args>
  T& Add(Args&&... args) {
    auto control = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *control;
    controls_.push_back(std::move(control));
    return added;
  }
  Control* Find(std::string_view name) const;
  const render::Font& GetFont() const { return font_; }

  // Draws the whole client area and shows it.
  void Paint();

 private:
  host::Window& window_;
  render::Font font_;
  std::vector<std::unique_ptr<Control>> controls_;
  Control* pressed_ = nullptr;  // the control a held button went down on
};

}  // namespace windows
