#include "art/pieces.h"

#include <array>
#include <stdexcept>

#include "drawing/drawing.h"

namespace art {
namespace {

using namespace drawing;
using render::PixelFormat;
using render::RGB;

// The dissolve's ordered-dither thresholds: pattern p is white where p < T[y][x].
// Row 3 differs from row 7 in column 5; the patterns are kept exactly so, and
// they stay nested all the same.
constexpr std::array<std::array<int, 8>, 8> kThreshold = {{
    {1, 9, 3, 15, 1, 9, 3, 15},
    {13, 5, 12, 8, 13, 5, 12, 8},
    {4, 14, 2, 10, 4, 14, 2, 10},
    {16, 7, 11, 6, 16, 6, 11, 6},
    {1, 9, 3, 15, 1, 9, 3, 15},
    {13, 5, 12, 8, 13, 5, 12, 8},
    {4, 14, 2, 10, 4, 14, 2, 10},
    {16, 7, 11, 6, 16, 7, 11, 6},
}};
constexpr int kDitherPatterns = 17;

// A raised frame of `border` pixels around a sunken inner area, outside in:
// a dark outline, a raised edge, the frame's body, a thin light line and the
// sunken edge of the inner area. The body and the inner area shade from top
// to bottom. Borders of 4 pixels have no body rings.
struct BevelStyle {
  TColor outline;
  TColor lit, shade;
  TColor bodyTop, bodyBottom;
  TColor innerLine;
  TColor insetDark, insetLight;
  TColor fillTop, fillBottom;
};

void BevelPanel(Surface& surface, Rect rect, int border, const BevelStyle& style) {
  VerticalGradient(surface, rect, {{0, style.bodyTop}, {1, style.bodyBottom}});
  Ring(surface, rect, style.outline, style.outline);
  Ring(surface, Inset(rect, 1), style.lit, style.shade);
  Ring(surface, Inset(rect, border - 2), style.innerLine, style.innerLine);
  Ring(surface, Inset(rect, border - 1), style.insetDark, style.insetLight);
  VerticalGradient(surface, Inset(rect, border), {{0, style.fillTop}, {1, style.fillBottom}});
}

// The window pieces share one steel-blue frame.
constexpr BevelStyle kFrame = {
    .outline = RGB(10, 12, 28),
    .lit = RGB(182, 196, 230),
    .shade = RGB(40, 48, 88),
    .bodyTop = RGB(124, 138, 188),
    .bodyBottom = RGB(64, 74, 128),
    .innerLine = RGB(220, 228, 250),
    .insetDark = RGB(6, 8, 26),
    .insetLight = RGB(78, 90, 150),
    .fillTop = RGB(36, 42, 146),
    .fillBottom = RGB(14, 18, 112),
};

// The bag icons are copied opaquely onto the bag panel, so the panel's inner
// area and the icon's background are one colour.
constexpr TColor kBagGround = RGB(20, 26, 72);

struct Ink {
  char key;
  TColor color;
};

TColor InkOf(std::span<const Ink> inks, char key) {
  for (const Ink& ink : inks) {
    if (ink.key == key) return ink.color;
  }
  throw std::runtime_error("pixel-art key without a colour");
}

Surface DrawPixelArt(std::span<const std::string_view> rows, std::span<const Ink> inks) {
  Surface drawing(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), PixelFormat::pf24bit);
  for (int y = 0; y < drawing.Height(); ++y) {
    if (rows[y].size() != rows[0].size()) throw std::runtime_error("pixel-art rows of unequal length");
    for (int x = 0; x < drawing.Width(); ++x) drawing.SetPixel(x, y, InkOf(inks, rows[y][x]));
  }
  return ToPaletted(drawing);
}

Surface DrawDither() {
  Surface dither(8 * kDitherPatterns, 8, PixelFormat::pf1bit);
  const std::array<TColor, 2> blackWhite = {render::clBlack, render::clWhite};
  dither.SetPalette(blackWhite);
  for (int p = 0; p < kDitherPatterns; ++p) {
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        dither.SetPixel(8 * p + x, y, p < kThreshold[y][x] ? render::clWhite : render::clBlack);
      }
    }
  }
  return dither;
}

Surface DrawHeart() {
  constexpr std::array<std::string_view, 16> rows = {
      "................", "................", "....##....##....", "...####..####...",
      "..############..", ".##############.", ".##############.", ".##############.",
      ".##############.", "..############..", "...##########...", "....########....",
      ".....######.....", "......####......", ".......##.......", "................",
  };
  constexpr std::array<Ink, 2> inks = {{{'.', render::clBlack}, {'#', render::clWhite}}};
  return DrawPixelArt(rows, inks);
}

// A small gold stud in each corner of a frame, lit from the top left.
void CornerStuds(Surface& surface, Rect rect) {
  constexpr std::array<std::string_view, 4> rows = {"llLm", "lwmd", "Lmdd", "mddD"};
  constexpr std::array<Ink, 6> inks = {{
      {'w', RGB(255, 244, 200)},
      {'L', RGB(240, 212, 132)},
      {'l', RGB(226, 192, 110)},
      {'m', RGB(190, 150, 70)},
      {'d', RGB(136, 100, 38)},
      {'D', RGB(88, 62, 20)},
  }};
  for (int cornerY : {rect.top + 1, rect.bottom - 5}) {
    for (int cornerX : {rect.left + 1, rect.right - 5}) {
      for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) surface.SetPixel(cornerX + x, cornerY + y, InkOf(inks, rows[y][x]));
      }
    }
  }
}

// The engine lays the shaded picture over the inner area; the floating
// message window shows the inner area as drawn here, a dark see-through blue.
Surface DrawTextWindow() {
  Surface drawing(576, 96, PixelFormat::pf24bit);
  BevelPanel(drawing, {0, 0, 576, 96}, 6, kFrame);
  CornerStuds(drawing, {0, 0, 576, 96});
  return ToPaletted(drawing);
}

Surface DrawChoiceBar() {
  Surface drawing(276, 36, PixelFormat::pf24bit);
  BevelPanel(drawing, {0, 0, 276, 36}, 4, kFrame);
  // A glossy bar: the upper half catches the light.
  VerticalGradient(drawing, {4, 4, 272, 18}, {{0, RGB(70, 84, 160)}, {1, RGB(46, 56, 128)}});
  VerticalGradient(drawing, {4, 18, 272, 32}, {{0, RGB(34, 42, 108)}, {1, RGB(40, 50, 120)}});
  return ToPaletted(drawing);
}

Surface DrawBag() {
  constexpr std::array<std::string_view, 20> rows = {
      "....................",  //
      ".......k.kk.k.......",  //
      "......kmklkmlk......",  //
      "......kllmlmdk......",  //
      ".......kmlmdk.......",  //
      ".......RrrrrR.......",  //
      "........kmdk........",  //
      "......kkmlmdkk......",  //
      "....kkmllmmmddkk....",  //
      "...kmllwlmmmmmddk...",  //
      "..kmllwlmmmmmmmddk..",  //
      "..kmlwlmmmggmmmmdk..",  //
      ".kmllwlmmgwgGmmmddk.",  //
      ".kmllllmmggGGmmmddk.",  //
      ".kmlllmmmmGGmmmmddk.",  //
      ".kmllmmmmmmmmmmdddk.",  //
      "..kmmmmmmmmmmmdddk..",  //
      "...kkddddddddddkk...",  //
      "....kkkkkkkkkkkk....",  //
      "....................",  //
  };
  constexpr std::array<Ink, 10> inks = {{
      {'.', kBagGround},
      {'k', RGB(52, 30, 12)},
      {'d', RGB(146, 98, 48)},
      {'m', RGB(194, 144, 82)},
      {'l', RGB(228, 192, 128)},
      {'w', RGB(250, 232, 184)},
      {'r', RGB(200, 44, 34)},
      {'R', RGB(118, 20, 16)},
      {'g', RGB(246, 208, 72)},
      {'G', RGB(172, 122, 22)},
  }};
  return DrawPixelArt(rows, inks);
}

Surface DrawBagPanel() {
  Surface drawing(88, 48, PixelFormat::pf24bit);
  BevelStyle style = kFrame;
  style.fillTop = style.fillBottom = kBagGround;
  BevelPanel(drawing, {0, 0, 88, 48}, 4, style);
  return ToPaletted(drawing);
}

Surface DrawPlate() {
  Surface drawing(100, 60, PixelFormat::pf24bit);
  BevelStyle style = kFrame;
  style.fillTop = RGB(60, 72, 148);
  style.fillBottom = RGB(24, 30, 88);
  BevelPanel(drawing, {0, 0, 100, 60}, 6, style);
  CornerStuds(drawing, {0, 0, 100, 60});
  return ToPaletted(drawing);
}

constexpr std::array<Piece, 7> kPieces = {{
    {"DIZA", DrawDither},
    {"TEXT_BG", DrawTextWindow},
    {"SELECTBG", DrawChoiceBar},
    {"HEART", DrawHeart},
    {"FUKURO", DrawBag},
    {"FWIN3", DrawBagPanel},
    {"PLATE", DrawPlate},
}};

}  // namespace

std::span<const Piece> Pieces() { return kPieces; }

}  // namespace art
