#include "render/image_list.h"

#include <algorithm>

#include "render/raster_blit.h"

namespace render {

void ImageList::Clear() { images_.clear(); }

void ImageList::SetSize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == width_ && height == height_) return;
  // Pictures of the old size no longer fit the list.
  images_.clear();
  width_ = width;
  height_ = height;
}

int ImageList::AddMasked(const Surface& image, TColor maskColor) {
  Entry entry{Surface(width_, height_, image.GetPixelFormat()), {}};
  entry.image.SetPalette(image.Palette());
  entry.image.Draw(0, 0, image);
  // Pixels the picture does not cover (the list is larger) stay transparent.
  entry.transparent.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), true);
  const int width = std::min(width_, image.Width()), height = std::min(height_, image.Height());
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      entry.transparent[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] =
          image.Pixel(x, y) == (maskColor & 0xFFFFFF);
  images_.push_back(std::move(entry));
  return Count() - 1;
}

void ImageList::Draw(Surface& destination, int x, int y, int index) const {
  if (index < 0 || index >= Count()) return;
  const Entry& entry = images_[static_cast<size_t>(index)];
  raster::BlitMasked(destination, x, y, entry.image, entry.transparent);
}

}  // namespace render
