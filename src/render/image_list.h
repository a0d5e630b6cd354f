// The overlay holder: at most one picture at a time in the engine's use, with
// a mask colour whose pixels are left out when it is drawn.
#pragma once

#include <vector>

#include "render/surface.h"

namespace render {

class ImageList {
 public:
  void Clear();
  void SetSize(int width, int height);
  int Width() const { return width_; }
  int Height() const { return height_; }
  int Count() const { return static_cast<int>(images_.size()); }

  // Stores a copy of the surface (cut or padded to the list's size); pixels of
  // exactly the mask colour become transparent. Returns the new index.
  int AddMasked(const Surface& image, TColor maskColor);
  // Draws picture `index` at (x, y), leaving its transparent pixels out; an
  // index that holds no picture draws nothing.
  void Draw(Surface& destination, int x, int y, int index) const;

 private:
  struct Entry {
    Surface image;
    std::vector<bool> transparent;
  };
  int width_ = 16, height_ = 16;
  std::vector<Entry> images_;
};

}  // namespace render
