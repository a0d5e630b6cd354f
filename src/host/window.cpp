#include "host/window.h"

namespace host {

namespace {
// The frame a border adds around the client area: a 4-pixel edge on each side
// and a caption bar, so a 640x480 client makes a 648x512 window.
struct Frame {
  int width, height;
};
Frame FrameOf(BorderStyle style) {
  switch (style) {
    case BorderStyle::bsNone:
      return {0, 0};
    case BorderStyle::bsToolWindow:
      return {6, 24};
    default:
      return {8, 32};
  }
}
}  // namespace

void Window::SetBorderStyle(BorderStyle style) {
  // The outer size stays; the client area gives way to the new frame.
  int width = Width(), height = Height();
  borderStyle_ = style;
  clientWidth_ = width - FrameWidth();
  clientHeight_ = height - FrameHeight();
  Changed();
}

void Window::SetCaption(std::string utf8) {
  caption_ = std::move(utf8);
  Changed();
}

void Window::SetLeft(int left) {
  left_ = left;
  Changed();
}

void Window::SetTop(int top) {
  top_ = top;
  Changed();
}

void Window::SetWidth(int width) {
  clientWidth_ = width - FrameWidth();
  Changed();
}

void Window::SetHeight(int height) {
  clientHeight_ = height - FrameHeight();
  Changed();
}

void Window::SetClientWidth(int width) {
  clientWidth_ = width;
  Changed();
}

void Window::SetClientHeight(int height) {
  clientHeight_ = height;
  Changed();
}

void Window::SetCornerMark(CornerMark mark) {
  if (mark == cornerMark_) return;
  cornerMark_ = mark;
  UpdateArea(kCornerMarkArea);  // the picture there again, with the mark or without
}

int Window::FrameWidth() const { return FrameOf(borderStyle_).width; }
int Window::FrameHeight() const { return FrameOf(borderStyle_).height; }

void Window::Show() {
  visible_ = true;
  closed_ = false;
  Changed();
}

void Window::Hide() {
  visible_ = false;
  Changed();
}

void Window::Close() {
  if (onClose) onClose();
  visible_ = false;
  closed_ = true;
  Changed();
}

}  // namespace host
