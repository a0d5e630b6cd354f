#include "host/sdl/geometry.h"

#include <algorithm>
#include <cstring>

namespace host::sdl {

namespace {
// Division rounding towards minus infinity, for positions left of or above a
// letterboxed picture.
int FloorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return static_cast<int>(q);
}
}  // namespace

int ChooseScale(int usableWidth, int usableHeight) {
  constexpr int kClientWidth = 640, kClientHeight = 480;
  int scale = std::min((usableWidth - (kMainOuterWidth - kClientWidth)) / kClientWidth,
                       (usableHeight - (kMainOuterHeight - kClientHeight)) / kClientHeight);
  return std::max(scale, 1);
}

Borders EngineBorders(const Window& window) {
  const int side = window.FrameWidth() / 2;
  return {side, window.FrameHeight() - side, side, side};
}

Point KeepOnDesktop(Point origin, int w, int h, const Borders& borders, const PixelRect& usable) {
  const auto keep = [](int at, int size, int before, int after, int start, int length) {
    at = std::min(at, start + length - size - after);
    return std::max(at, start + before);
  };
  return {keep(origin.x, w, borders.left, borders.right, usable.x, usable.w),
          keep(origin.y, h, borders.top, borders.bottom, usable.y, usable.h)};
}

PixelRect FitClient(int outputW, int outputH, int clientW, int clientH) {
  if (outputW <= 0 || outputH <= 0 || clientW <= 0 || clientH <= 0) return {};
  // Compare outputW / clientW with outputH / clientH without rounding.
  int64_t w, h;
  if (int64_t{outputW} * clientH <= int64_t{outputH} * clientW) {
    w = outputW;
    h = int64_t{clientH} * outputW / clientW;
  } else {
    h = outputH;
    w = int64_t{clientW} * outputH / clientH;
  }
  return {static_cast<int>((outputW - w) / 2), static_cast<int>((outputH - h) / 2), static_cast<int>(w),
          static_cast<int>(h)};
}

bool IsWholeMultiple(const PixelRect& view, int clientW, int clientH) {
  if (clientW <= 0 || clientH <= 0 || view.w <= 0) return false;
  return view.w % clientW == 0 && view.h % clientH == 0 && view.w / clientW == view.h / clientH;
}

PixelRect ScalePart(const PixelRect& view, int clientW, int clientH, const PixelRect& part) {
  if (clientW <= 0 || clientH <= 0) return {};
  auto x = [&](int64_t c) { return static_cast<int>(view.x + c * view.w / clientW); };
  auto y = [&](int64_t r) { return static_cast<int>(view.y + r * view.h / clientH); };
  return {x(part.x), y(part.y), x(part.x + part.w) - x(part.x), y(part.y + part.h) - y(part.y)};
}

Point ToClient(const PixelRect& view, int clientW, int clientH, int x, int y) {
  if (view.w <= 0 || view.h <= 0) return {-1, -1};
  return {FloorDiv(int64_t{x - view.x} * clientW, view.w), FloorDiv(int64_t{y - view.y} * clientH, view.h)};
}

std::optional<Point> OnPicture(Point p, int pictureW, int pictureH, bool clamp) {
  if (pictureW <= 0 || pictureH <= 0) return std::nullopt;
  bool inside = p.x >= 0 && p.x < pictureW && p.y >= 0 && p.y < pictureH;
  if (inside) return p;
  if (!clamp) return std::nullopt;
  return Point{std::clamp(p.x, 0, pictureW - 1), std::clamp(p.y, 0, pictureH - 1)};
}

Point ClientOrigin(const Window& window) {
  int side = window.FrameWidth() / 2;
  return {window.Left() + side, window.Top() + window.FrameHeight() - side};
}

void ToDeviceRow(const render::Surface& picture, int row, int left, std::span<uint8_t> out) {
  std::fill(out.begin(), out.end(), uint8_t{0});
  if (row < 0 || row >= picture.Height() || left < 0 || left >= picture.Width()) return;
  int count = std::min(picture.Width() - left, static_cast<int>(out.size() / 4));
  if (picture.GetPixelFormat() == render::PixelFormat::pfDevice) {
    auto source = picture.ScanLine(row).subspan(static_cast<size_t>(left) * 4);
    std::memcpy(out.data(), source.data(), std::min(source.size(), static_cast<size_t>(count) * 4));
    return;
  }
  for (int x = 0; x < count; ++x) {
    render::TColor color = picture.Pixel(left + x, row);
    out[4 * x] = static_cast<uint8_t>(render::BlueOf(color));
    out[4 * x + 1] = static_cast<uint8_t>(render::GreenOf(color));
    out[4 * x + 2] = static_cast<uint8_t>(render::RedOf(color));
  }
}

}  // namespace host::sdl
