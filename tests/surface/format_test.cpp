// Pixel formats: stored layouts, conversions between formats, and the
// widening of 5-6-5 words that keeps white white and black black.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "base/error.h"
#include "render/surface.h"
#include "surface_test_util.h"

namespace {

using namespace surfacetest;
using render::RGB;
using enum render::PixelFormat;

constexpr std::array kAllFormats = {pf1bit, pf8bit, pf16bit, pf24bit, pfDevice};

TEST(Format, StoredLayoutOfEachFormat) {
  const TColor color = RGB(0x12, 0x34, 0x56);
  Surface device(9, 2, pfDevice), rgb(9, 2, pf24bit), word(9, 2, pf16bit), bits(9, 2, pf1bit);
  EXPECT_EQ(device.Stride(), 36);
  EXPECT_EQ(rgb.Stride(), 27);
  EXPECT_EQ(word.Stride(), 18);
  EXPECT_EQ(bits.Stride(), 2);
  device.SetPixel(1, 1, color);
  rgb.SetPixel(1, 1, color);
  word.SetPixel(1, 1, color);
  bits.SetPixel(8, 1, render::clWhite);
  EXPECT_EQ(std::vector<uint8_t>(device.ScanLine(1).begin() + 4, device.ScanLine(1).begin() + 8),
            (std::vector<uint8_t>{0x56, 0x34, 0x12, 0x00}));
  EXPECT_EQ(std::vector<uint8_t>(rgb.ScanLine(1).begin() + 3, rgb.ScanLine(1).begin() + 6),
            (std::vector<uint8_t>{0x56, 0x34, 0x12}));
  // red 0x12 >> 3 = 2, green 0x34 >> 2 = 13, blue 0x56 >> 3 = 10
  const uint16_t expected = 2 << 11 | 13 << 5 | 10;
  EXPECT_EQ(word.ScanLine(1)[2] | word.ScanLine(1)[3] << 8, expected);
  EXPECT_EQ(word.StoredValue(color), expected);
  EXPECT_EQ(bits.ScanLine(1)[1], 0x80);  // pixel 8 is the top bit of the second byte
  EXPECT_EQ(bits.ScanLine(1)[0], 0x00);
  EXPECT_EQ(BitsPerPixel(pf1bit), 1);
  EXPECT_EQ(BitsPerPixel(pfDevice), 32);
}

struct WideningCase {
  uint16_t word;
  TColor color;
};
// Widening repeats the top bits of a channel in its low bits. In 0x8410, red 16 gives 16 << 3 | 16
// >> 2 = 0x84 and green 32 gives 32 << 2 | 32 >> 4 = 0x82; a full 31 gives 248 | 7 = 255, where a
// plain shift would stop at 248.
const WideningCase kWidening[] = {
    {0xFFFF, RGB(255, 255, 255)}, {0x0000, RGB(0, 0, 0)},          {0xF800, RGB(255, 0, 0)},
    {0x07E0, RGB(0, 255, 0)},     {0x001F, RGB(0, 0, 255)},        {0x8410, RGB(0x84, 0x82, 0x84)},
    {0x0821, RGB(8, 4, 8)},       {0x7BEF, RGB(0x7B, 0x7D, 0x7B)},
};

// A 16-bit pixel reads, draws and converts as its widened colour.
TEST(Format, Widening565InEveryPath) {
  Surface word(static_cast<int>(std::size(kWidening)), 1, pf16bit);
  for (size_t i = 0; i < std::size(kWidening); ++i) {
    // The words go straight into the row, so the test does not depend on narrowing a colour to
    // 5-6-5.
    word.ScanLine(0)[2 * i] = static_cast<uint8_t>(kWidening[i].word);
    word.ScanLine(0)[2 * i + 1] = static_cast<uint8_t>(kWidening[i].word >> 8);
  }
  Surface device(word.Width(), 1, pfDevice);
  device.Draw(0, 0, word);
  Surface rgb = word;
  rgb.SetPixelFormat(pf24bit);
  Surface stretched(word.Width(), 1, pf24bit);
  stretched.StretchDraw({0, 0, word.Width(), 1}, word);
  for (size_t i = 0; i < std::size(kWidening); ++i) {
    const int x = static_cast<int>(i);
    SCOPED_TRACE(Hex(kWidening[i].word));
    EXPECT_EQ(Hex(word.Pixel(x, 0)), Hex(kWidening[i].color));
    EXPECT_EQ(Hex(device.Pixel(x, 0)), Hex(kWidening[i].color));
    EXPECT_EQ(Hex(rgb.Pixel(x, 0)), Hex(kWidening[i].color));
    EXPECT_EQ(Hex(stretched.Pixel(x, 0)), Hex(kWidening[i].color));
  }
}

// Every 5-6-5 word, through the direct copy and through a copy mode.
TEST(Format, Widening565OfEveryWord) {
  Surface words(256, 256, pf16bit);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) {
      words.ScanLine(y)[2 * static_cast<size_t>(x)] = static_cast<uint8_t>(x);
      words.ScanLine(y)[2 * static_cast<size_t>(x) + 1] = static_cast<uint8_t>(y);
    }
  Surface copied(256, 256, pfDevice), painted(256, 256, pf24bit);
  copied.Draw(0, 0, words);
  painted.Draw(0, 0, words, render::CopyMode::cmSrcPaint);  // onto black: the same colours
  int wrong = 0;
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) {
      const TColor want = render::ColorFrom565(static_cast<uint16_t>(y << 8 | x));
      wrong += copied.Pixel(x, y) != want || painted.Pixel(x, y) != want || words.Pixel(x, y) != want;
    }
  EXPECT_EQ(wrong, 0);
}

TEST(Format, NarrowingTo565DropsLowBits) {
  Surface rgb(2, 1, pf24bit);
  // Low bits are cut, not rounded: red 0xFF, green 0x07 and blue 0x08 become 31, 1 and 1, which is
  // 0xF821. In the second pixel red 0x07 gives 0, though rounding would give 1.
  rgb.SetPixel(0, 0, RGB(0xFF, 0x07, 0x08));
  rgb.SetPixel(1, 0, RGB(0x07, 0xFC, 0x03));
  rgb.SetPixelFormat(pf16bit);
  EXPECT_EQ(rgb.ScanLine(0)[0] | rgb.ScanLine(0)[1] << 8, 0xF821);
  EXPECT_EQ(rgb.ScanLine(0)[2] | rgb.ScanLine(0)[3] << 8, 0x07E0);
}

// White, black and grey survive every conversion to a true-colour format;
// white and black survive all of them.
TEST(Format, RoundTripsKeepWhiteBlackAndGrey) {
  struct Expect {
    TColor color;
    bool exactEverywhere;
  };
  for (const Expect e : {Expect{render::clWhite, true}, {render::clBlack, true}, {render::clGray, false}}) {
    for (PixelFormat from : kAllFormats)
      for (PixelFormat to : kAllFormats) {
        const bool paletted = from == pf1bit || from == pf8bit || to == pf1bit || to == pf8bit;
        if (!e.exactEverywhere && paletted) continue;
        SCOPED_TRACE(Hex(e.color) + " " + FormatName(from) + " -> " + FormatName(to));
        Surface surface = Filled(3, 2, from, e.color);
        surface.SetPixelFormat(to);
        EXPECT_EQ(surface.GetPixelFormat(), to);
        // Grey is not a 5-6-5 colour: it becomes its 16-bit neighbour.
        const bool viaWord = from == pf16bit || to == pf16bit;
        const TColor want = e.color == render::clGray && viaWord ? RGB(0x84, 0x82, 0x84) : e.color;
        EXPECT_EQ(Hex(surface.Pixel(2, 1)), Hex(want));
        surface.SetPixelFormat(from);
        EXPECT_EQ(Hex(surface.Pixel(0, 0)), Hex(want));
      }
  }
}

TEST(Format, PalettedPixelsConvertThroughTheirPalette) {
  Surface bits(3, 1, pf1bit);
  bits.SetPalette(std::vector<TColor>{RGB(200, 0, 0), RGB(0, 0, 200)});
  bits.SetPixel(1, 0, RGB(0, 0, 255));  // nearest to entry 1
  EXPECT_EQ(bits.ScanLine(0)[0], 0x40);
  Surface device(3, 1, pfDevice);
  device.Draw(0, 0, bits);
  EXPECT_EQ(Hex(device.Pixel(0, 0)), Hex(RGB(200, 0, 0)));
  EXPECT_EQ(Hex(device.Pixel(1, 0)), Hex(RGB(0, 0, 200)));

  Surface indexed(2, 1, pf8bit);
  indexed.SetPalette(GreyPalette());
  indexed.ScanLine(0)[0] = 0x40;
  indexed.ScanLine(0)[1] = 0xFF;
  EXPECT_EQ(indexed.Palette().size(), 256u);
  indexed.SetPixelFormat(pf16bit);
  EXPECT_TRUE(indexed.Palette().empty());
  EXPECT_EQ(Hex(indexed.Pixel(0, 0)), Hex(RGB(0x42, 0x41, 0x42)));
  EXPECT_EQ(Hex(indexed.Pixel(1, 0)), Hex(render::clWhite));
}

TEST(Format, ShortPalettesArePaddedWithBlack) {
  Surface indexed(1, 1, pf8bit);
  indexed.SetPalette(std::vector<TColor>{render::clWhite, RGB(1, 2, 3)});
  ASSERT_EQ(indexed.Palette().size(), 256u);
  EXPECT_EQ(indexed.Palette()[1], RGB(1, 2, 3));
  EXPECT_EQ(indexed.Palette()[255], render::clBlack);
  Surface bits(1, 1, pf1bit);
  bits.SetPalette(std::vector<TColor>(5, render::clWhite));
  EXPECT_EQ(bits.Palette().size(), 2u);
}

TEST(Format, ResizingClearsPixelsAndKeepsFormatAndPalette) {
  Surface surface = Filled(4, 3, pf8bit, render::clWhite, GreyPalette());
  surface.SetWidth(5);
  EXPECT_EQ(surface.Width(), 5);
  EXPECT_EQ(surface.GetPixelFormat(), pf8bit);
  EXPECT_EQ(surface.Palette()[200], RGB(200, 200, 200));
  for (int x = 0; x < 5; ++x) EXPECT_EQ(surface.ScanLine(2)[static_cast<size_t>(x)], 0);
  surface.SetHeight(-3);
  EXPECT_TRUE(surface.Empty());
  EXPECT_EQ(surface.Height(), 0);
  Surface device = Filled(2, 2, pfDevice, render::clWhite);
  device.SetSize(3, 1);
  EXPECT_EQ(device.Pixel(2, 0), render::clBlack);
}

TEST(Format, NewSurfaceDefaults) {
  const Surface surface(2, 2, pfDevice);
  EXPECT_EQ(Surface().GetPixelFormat(), pfDevice);
  EXPECT_EQ(surface.penColor, render::clBlack);
  EXPECT_EQ(surface.Pixel(1, 1), render::clBlack);
  EXPECT_EQ(Surface(2, 2, pf8bit).Pixel(0, 0), render::clBlack);
}

TEST(Format, AbsurdSizesAreRefused) {
  Surface surface(2, 2, pfDevice);
  EXPECT_THROW(surface.SetSize(1 << 20, 1 << 20), base::PlatformError);
  EXPECT_EQ(surface.Width(), 2);
}

TEST(Format, UnknownResourceNamesTheResource) {
  Surface surface = Filled(2, 2, pf24bit, render::clWhite);
  try {
    surface.LoadFromResourceName("NO_SUCH_ART");
    FAIL() << "no error";
  } catch (const base::PlatformError& e) {
    EXPECT_NE(std::string(e.what()).find("NO_SUCH_ART"), std::string::npos) << e.what();
  }
  EXPECT_EQ(surface.Width(), 2);
  EXPECT_EQ(surface.Pixel(1, 1), render::clWhite);
}

// Loading replaces size, format and pixels; the pen and font stay, and a
// bad file leaves the surface as it was.
TEST(Format, LoadFromStreamKeepsDrawingState) {
  Surface picture = Marked(5, 3, pf16bit);
  const std::vector<uint8_t> bmp = picture.SaveToStream();
  Surface target = Filled(2, 2, pf24bit, render::clWhite);
  target.penColor = render::clGray;
  target.font.height = 30;
  target.LoadFromStream(bmp);
  EXPECT_EQ(target.GetPixelFormat(), pf16bit);
  EXPECT_EQ(target.Width(), 5);
  EXPECT_EQ(Hex(target.Pixel(4, 2)), Hex(picture.Pixel(4, 2)));
  EXPECT_EQ(target.penColor, render::clGray);
  EXPECT_EQ(target.font.height, 30);

  std::vector<uint8_t> broken(bmp.begin(), bmp.begin() + 40);
  EXPECT_THROW(target.LoadFromStream(broken), base::PlatformError);
  EXPECT_EQ(target.Width(), 5);
  EXPECT_EQ(Hex(target.Pixel(4, 2)), Hex(picture.Pixel(4, 2)));
}

}  // namespace
