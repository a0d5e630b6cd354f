#include "render/image_list.h"

#include <algorithm>
#include <optional>

#include "render/raster_blit.h"
#include "render/raster_pixels.h"

namespace render {

namespace {

// Which stored values of the picture's format stand for the mask colour: for
// a palette, the entries that hold it; for a true-colour format the one value
// whose colour it is, if any (each value stands for one colour).
class MaskMatch {
 public:
  MaskMatch(const Surface& image, TColor mask) {
    const PixelFormat format = image.GetPixelFormat();
    if (raster::IsPaletted(format)) {
      entries_.resize(size_t{1} << (format == PixelFormat::pf1bit ? 1 : 8));
      for (size_t i = 0; i < entries_.size(); ++i)
        entries_[i] = raster::ColorOfStored(format, image.Palette(), static_cast<uint32_t>(i)) == mask;
      return;
    }
    const uint32_t stored = raster::StoredOfColor(format, {}, mask);
    if (raster::ColorOfStored(format, {}, stored) == mask) value_ = stored;
  }
  bool operator()(uint32_t stored) const {
    return value_ ? stored == *value_ : stored < entries_.size() && entries_[stored];
  }

 private:
  std::vector<bool> entries_;
  std::optional<uint32_t> value_;
};

}  // namespace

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
  const MaskMatch isMask(image, maskColor & 0xFFFFFF);
  raster::WithFormat(image.GetPixelFormat(), [&](auto format) {
    for (int y = 0; y < height; ++y) {
      const uint8_t* row = image.ScanLine(y).data();
      const size_t at = static_cast<size_t>(y) * static_cast<size_t>(width_);
      for (int x = 0; x < width; ++x)
        entry.transparent[at + static_cast<size_t>(x)] =
            isMask(raster::Load<decltype(format)::value>(row, static_cast<size_t>(x)));
    }
  });
  images_.push_back(std::move(entry));
  return Count() - 1;
}

void ImageList::Draw(Surface& destination, int x, int y, int index) const {
  if (index < 0 || index >= Count()) return;
  const Entry& entry = images_[static_cast<size_t>(index)];
  raster::BlitMasked(destination, x, y, entry.image, entry.transparent);
}

}  // namespace render
