#include "engine/scene/transition_compose.h"

namespace engine::scene {

using render::CopyMode;

void CopyRects(Surface& image, const Surface& screen, std::span<const Rect> rects) {
  for (const Rect& r : rects) image.CopyRect(r, screen, r);
}

void DrawCardFrame(Surface& image, Surface& work, const Surface& picture, int width) {
  work.SetWidth(width);
  work.StretchDraw({0, 0, width, work.Height()}, picture);
  image.FillRect(kFullScreen);
  image.Draw((kScreenWidth - width) / 2, 0, work);
}

void FillDitherMask(Surface& mask, Surface& tile, const Surface& dither, int level) {
  tile.CopyRect({0, 0, 8, 8}, dither, {8 * level, 0, 8 * level + 8, 8});
  mask.brush.pattern = &tile;
  mask.FillRect(kFullScreen);
  mask.brush.pattern = nullptr;
}

void DissolveThroughMask(Surface& image, Surface& mask, const Surface& screen) {
  image.copyMode = CopyMode::cmSrcAnd;
  image.CopyRect(kFullScreen, mask, kFullScreen);
  mask.copyMode = CopyMode::cmDstInvert;
  mask.CopyRect(kFullScreen, mask, kFullScreen);
  mask.copyMode = CopyMode::cmSrcAnd;
  mask.CopyRect(kFullScreen, screen, kFullScreen);
  image.copyMode = CopyMode::cmSrcPaint;
  image.CopyRect(kFullScreen, mask, kFullScreen);
  image.copyMode = CopyMode::cmSrcCopy;
}

void BuildDitherRamp(Surface& ramp, Surface& inverse, const Surface& dither) {
  for (int y = 0; y < ramp.Height(); y += 8) ramp.Draw(0, y, dither);
  inverse.copyMode = CopyMode::cmNotSrcCopy;
  inverse.Draw(0, 0, ramp);
}

void DrawBand(Surface& image, Surface& temp, const Surface& ramp, const Surface& inverse,
              const Surface& screen, int left) {
  const Rect band{left, 0, left + kBandWidth, kScreenHeight};
  const Rect local{0, 0, kBandWidth, kScreenHeight};
  image.copyMode = CopyMode::cmSrcAnd;
  image.CopyRect(band, inverse, local);
  temp.copyMode = CopyMode::cmSrcCopy;
  temp.CopyRect(local, screen, band);
  temp.copyMode = CopyMode::cmSrcAnd;
  temp.CopyRect(local, ramp, local);
  image.copyMode = CopyMode::cmSrcPaint;
  image.CopyRect(band, temp, local);
  image.copyMode = CopyMode::cmSrcCopy;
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
