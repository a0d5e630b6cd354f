// The overlay holder: pixels of exactly the mask colour are left out when the
// picture is drawn.
#include "render/image_list.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "render/raster_pixels.h"
#include "surface_test_util.h"

namespace {

using namespace surfacetest;
using render::ImageList;
using render::RGB;
using enum render::PixelFormat;

constexpr TColor kScreen = RGB(10, 20, 30);

// A 16-bit overlay whose border has the mask colour of its top-left pixel
// and whose inside holds that colour's nearest 5-6-5 neighbours.
struct Overlay {
  Surface picture{5, 4, pf16bit};
  TColor mask = render::ColorFrom565(0x07E0);  // pure green
  Overlay() {
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 5; ++x) picture.SetPixel(x, y, mask);
    picture.SetPixel(1, 1, render::ColorFrom565(0x07E1));  // one blue step away
    picture.SetPixel(2, 1, render::ColorFrom565(0x07C0));  // one green step away
    picture.SetPixel(3, 2, render::clWhite);
    picture.SetPixel(1, 2, render::clBlack);
  }
  bool Opaque(int x, int y) const { return picture.Pixel(x, y) != mask; }
};

TEST(ImageList, DrawLeavesExactlyTheMaskColourOut) {
  const Overlay overlay;
  ImageList list;
  list.SetSize(5, 4);
  EXPECT_EQ(list.AddMasked(overlay.picture, overlay.picture.Pixel(0, 0)), 0);
  EXPECT_EQ(list.Count(), 1);
  for (PixelFormat format : {pf16bit, pfDevice, pf24bit}) {
    SCOPED_TRACE(FormatName(format));
    Surface screen = Filled(8, 6, format, kScreen);
    const TColor back = screen.Pixel(0, 0);
    list.Draw(screen, 2, 1, 0);
    int drawn = 0;
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 8; ++x) {
        const int px = x - 2, py = y - 1;
        const bool covered = px >= 0 && px < 5 && py >= 0 && py < 4 && overlay.Opaque(px, py);
        drawn += covered;
        EXPECT_EQ(Hex(screen.Pixel(x, y)), Hex(covered ? overlay.picture.Pixel(px, py) : back))
            << x << "," << y;
      }
    EXPECT_EQ(drawn, 4);
  }
}

// In every format of the picture: a palette with the mask colour in two
// entries, and a mask colour that a 5-6-5 picture cannot hold, so none of its
// pixels is left out.
TEST(ImageList, MaskColourIsFoundInEveryFormat) {
  struct Case {
    PixelFormat format;
    TColor mask;
    int leftOut;
  };
  const TColor mask = render::ColorFrom565(0x2209);  // a 5-6-5 colour
  for (const Case& c : {Case{pf8bit, mask, 6}, Case{pf1bit, render::clWhite, 6}, Case{pf16bit, mask, 6},
                        Case{pf16bit, mask ^ 1, 0}, Case{pf24bit, mask, 6},
                        Case{pfDevice, mask, 6}}) {
    SCOPED_TRACE(std::string(FormatName(c.format)) + " mask " + Hex(c.mask));
    Surface picture(4, 3, c.format);
    std::vector<TColor> palette(256, render::clBlack);
    palette[1] = palette[7] = c.mask;
    palette[2] = mask ^ 1;
    if (c.format == pf8bit) picture.SetPalette(palette);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 4; ++x) {
        const bool masked = (x + y) % 2 == 0;
        if (c.format == pf8bit)
          render::raster::StoreStored(picture, x, y, masked ? (x == 0 ? 1 : 7) : 2);
        else
          picture.SetPixel(x, y, masked ? (c.format == pf1bit ? render::clWhite : mask) : render::clBlack);
      }
    ImageList list;
    list.SetSize(4, 3);
    list.AddMasked(picture, c.mask);
    Surface screen = Filled(4, 3, pfDevice, kScreen);
    list.Draw(screen, 0, 0, 0);
    int leftOut = 0;
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 4; ++x) {
        const bool out = picture.Pixel(x, y) == c.mask;
        leftOut += out;
        EXPECT_EQ(Hex(screen.Pixel(x, y)), Hex(out ? kScreen : picture.Pixel(x, y))) << x << "," << y;
      }
    EXPECT_EQ(leftOut, c.leftOut);
  }
}

TEST(ImageList, PictureIsCutOrPaddedToTheListSize) {
  const Overlay overlay;
  ImageList list;
  list.SetSize(3, 6);                             // narrower and taller than the picture
  list.AddMasked(overlay.picture, RGB(1, 1, 1));  // a colour it does not hold
  Surface screen = Filled(6, 8, pfDevice, kScreen);
  list.Draw(screen, 0, 0, 0);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 6; ++x) {
      const bool covered = x < 3 && y < 4;
      EXPECT_EQ(Hex(screen.Pixel(x, y)), Hex(covered ? overlay.picture.Pixel(x, y) : kScreen))
          << x << "," << y;
    }
}

TEST(ImageList, DrawClipsAndIgnoresMissingPictures) {
  const Overlay overlay;
  ImageList list;
  list.SetSize(5, 4);
  list.AddMasked(overlay.picture, overlay.mask);
  Surface screen = Filled(4, 3, pfDevice, kScreen);
  list.Draw(screen, -2, -1, 0);  // picture pixels (2, 1) and (3, 2) land on (0, 0) and (1, 1)
  EXPECT_EQ(Hex(screen.Pixel(0, 0)), Hex(overlay.picture.Pixel(2, 1)));
  EXPECT_EQ(Hex(screen.Pixel(1, 1)), Hex(render::clWhite));
  for (auto [x, y] : {std::pair{INT_MIN, INT_MIN}, {INT_MAX, 0}, {0, INT_MAX}, {INT_MIN, 0}})
    list.Draw(screen, x, y, 0);
  for (int index : {1, -1, INT_MAX}) list.Draw(screen, 0, 0, index);
  int changed = 0;
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) changed += screen.Pixel(x, y) != kScreen;
  EXPECT_EQ(changed, 2);

  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  Surface untouched = Filled(4, 3, pfDevice, kScreen);
  list.Draw(untouched, 0, 0, 0);
  EXPECT_EQ(untouched.Pixel(1, 1), kScreen);
}

TEST(ImageList, NewSizeEmptiesTheList) {
  const Overlay overlay;
  ImageList list;
  list.SetSize(5, 4);
  list.AddMasked(overlay.picture, overlay.mask);
  list.SetSize(5, 4);
  EXPECT_EQ(list.Count(), 1);
  list.SetSize(640, 480);
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.Width(), 640);
}

}  // namespace
