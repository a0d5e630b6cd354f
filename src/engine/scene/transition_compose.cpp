#include "engine/scene/transition_compose.h"

namespace engine::scene {

using render::CopyMode;

void CopyRects(Surface& image, const Surface& screen, std::span<const Rect> rects) {
  for (const Rect& r : rects) image.CopyRect(r, screen, r);
}

void DrawCardFrame(Surface& image, const Surface& picture, int width) {
  const int left = (kScreenWidth - width) / 2;
  // The squeezed picture covers its columns from top to bottom, so only the
  // bands beside it are cleared to black.
  const render::Brush black = render::SolidBrush(render::clBlack);
  image.FillRect({0, 0, left, kScreenHeight}, black);
  image.FillRect({left + width, 0, kScreenWidth, kScreenHeight}, black);
  image.StretchDraw({left, 0, left + width, kScreenHeight}, picture);
}

void FillDitherMask(Surface& mask, Surface& tile, const Surface& dither, int level) {
  tile.CopyRect({0, 0, 8, 8}, dither, {8 * level, 0, 8 * level + 8, 8});
  mask.FillRect(kFullScreen, render::Brush{.pattern = &tile});
}

void DissolveThroughMask(Surface& image, Surface& mask, const Surface& screen) {
  image.CopyRect(kFullScreen, mask, kFullScreen, CopyMode::cmSrcAnd);
  mask.CopyRect(kFullScreen, mask, kFullScreen, CopyMode::cmDstInvert);
  mask.CopyRect(kFullScreen, screen, kFullScreen, CopyMode::cmSrcAnd);
  image.CopyRect(kFullScreen, mask, kFullScreen, CopyMode::cmSrcPaint);
}

void BuildDitherRamp(Surface& ramp, Surface& inverse, const Surface& dither) {
  for (int y = 0; y < ramp.Height(); y += 8) ramp.Draw(0, y, dither);
  inverse.Draw(0, 0, ramp, CopyMode::cmNotSrcCopy);
}

void DrawBand(Surface& image, Surface& temp, const Surface& ramp, const Surface& inverse,
              const Surface& screen, int left) {
  const Rect band{left, 0, left + kBandWidth, kScreenHeight};
  const Rect local{0, 0, kBandWidth, kScreenHeight};
  image.CopyRect(band, inverse, local, CopyMode::cmSrcAnd);
  temp.CopyRect(local, screen, band);
  temp.CopyRect(local, ramp, local, CopyMode::cmSrcAnd);
  image.CopyRect(band, temp, local, CopyMode::cmSrcPaint);
}

void DrawFallingBlocks(Surface& image, const Surface& screen, const Surface& old,
                       std::span<const BlockCopy> blocks) {
  image.Draw(0, 0, screen);
  for (const BlockCopy& b : blocks) image.CopyRect(b.to, old, b.from);
}

void DrawFadeFrame(Surface& image, Surface& current, const Surface& target) {
  for (int y = 0; y < current.Height(); ++y) FadeRow(current.ScanLine(y), target.ScanLine(y));
  image.Draw(0, 0, current);
}

}  // namespace engine::scene
