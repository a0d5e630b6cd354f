// One top-level window: its border, place, client size and visibility, its
// picture (the TImage that fills the client area), its mouse handlers and
// the handlers of the few keys the game answers.
// The geometry follows the desktop platform the engine was written for: the
// outer size includes the frame that the border style gives.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "render/surface.h"

namespace host {

enum class MouseButton { mbLeft, mbRight, mbMiddle };
enum class BorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow };

// Which of the program's windows this is; the back end may treat them apart
// (the main window is scaled, closing it ends the program).
enum class WindowRole { Main, FloatingText, Settings, Options, VariableEditor, FileDialog };

struct MouseHandlers {
  std::function<void(MouseButton, int x, int y)> down;
  std::function<void(int x, int y)> move;
  std::function<void(MouseButton, int x, int y)> up;
  // Notches of the wheel: positive turned away from the player (up).
  std::function<void(int steps, int x, int y)> wheel;
};

// The keys a player may use beside the mouse; the back ends pass on no other
// key (Alt+Enter, full screen, stays with the back end).
enum class Key { Enter, Space, Escape, Control, F12, PageUp, PageDown, Up, Down, A, H, F1, Tab };
inline constexpr size_t kKeyCount = 13;

// A key's press and release, once each: held keys do not repeat. X and Y are
// where the pointer is on the window's picture, moved onto its nearest pixel
// when it lies outside.
struct KeyHandlers {
  std::function<void(Key, int x, int y)> down;
  std::function<void(Key, int x, int y)> up;
};

// A small mark the window shows over a corner of its picture while a reader's
// mode is on; it is the window's alone, never part of the picture.
enum class CornerMark { None, FastSkip, AutoAdvance };

class Window {
 public:
  explicit Window(WindowRole role) : role_(role) {}
  virtual ~Window() = default;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  WindowRole Role() const { return role_; }

  void SetBorderStyle(BorderStyle style);
  BorderStyle GetBorderStyle() const { return borderStyle_; }
  void SetCaption(std::string utf8);
  const std::string& Caption() const { return caption_; }

  // Outer place and size.
  void SetLeft(int left);
  void SetTop(int top);
  void SetWidth(int width);
  void SetHeight(int height);
  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return ClientWidth() + FrameWidth(); }
  int Height() const { return ClientHeight() + FrameHeight(); }
  // Setting the client size changes the outer size and keeps left and top.
  void SetClientWidth(int width);
  void SetClientHeight(int height);
  int ClientWidth() const { return clientWidth_; }
  int ClientHeight() const { return clientHeight_; }

  // What the frame of the border style adds to the client size.
  int FrameWidth() const;
  int FrameHeight() const;

  void Show();
  void Hide();
  // Puts a shown window in front of the others.
  virtual void BringToFront() {}
  bool Visible() const { return visible_; }
  // Closing the main window ends the message loop.
  void Close();
  bool Closed() const { return closed_; }

  // The picture shown in the client area at (0, 0); the engine sizes it.
  render::Surface& Picture() { return picture_; }
  const render::Surface& Picture() const { return picture_; }
  void SetCornerMark(CornerMark mark);
  CornerMark GetCornerMark() const { return cornerMark_; }
  // Where the mark shows on the picture.
  static constexpr render::Rect kCornerMarkArea{608, 4, 636, 20};
  // Shows the picture `rows` lower in the client area (higher when
  // negative), the edge it uncovers black, from the next paint on; the
  // window itself stays where it is.
  void SetPictureShift(int rows) { pictureShift_ = rows; }
  int PictureShift() const { return pictureShift_; }

  // Paints the picture at once.
  virtual void Update() = 0;
  // Paints only the part `area` of the picture at once, for a small change
  // that comes often (the blinking wait marker).
  virtual void UpdateArea(const render::Rect& area) = 0;

  MouseHandlers mouse;
  KeyHandlers keys;
  // Moves while a button is held on the window reach it also beyond its
  // picture, in its coordinates, as for a control that captures the mouse:
  // a drag goes on when the pointer runs ahead of the window.
  bool capturesMouse = false;
  std::function<void()> onClose;
  // Where item `item` of the control named `name` lies on the picture, for
  // windows made of controls (the dialogs): the harness clicks it there.
  std::function<std::optional<render::Rect>(std::string_view name, int item)> findItem;

 protected:
  // The back end follows changes of place, size, border and visibility here.
  virtual void Changed() {}

 private:
  WindowRole role_;
  BorderStyle borderStyle_ = BorderStyle::bsSizeable;
  std::string caption_;
  int left_ = 0, top_ = 0, clientWidth_ = 0, clientHeight_ = 0;
  int pictureShift_ = 0;
  bool visible_ = false, closed_ = false;
  CornerMark cornerMark_ = CornerMark::None;
  render::Surface picture_;
};

}  // namespace host
