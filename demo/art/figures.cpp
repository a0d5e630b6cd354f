// The characters, drawn on the overlays' key colour. Their outer edges are
// hard (a pixel is the figure's or the key's), so the key never tints them.
#include <cmath>

#include "pictures.h"

namespace demoart {

namespace {

using render::RGB;

constexpr TColor kOutline = RGB(52, 40, 48);

// Draws the outline as a disc two pixels larger and then the fill over it, so a two-pixel rim
// remains. Where blobs overlap, the later one also covers the earlier one's rim, which is why
// callers go from back to front.
void Blob(Surface& s, double cx, double cy, double rx, double ry, TColor fill, TColor outline = kOutline) {
  KeyedDisc(s, cx, cy, rx + 2, ry + 2, outline, kKeyColor);
  KeyedDisc(s, cx, cy, rx, ry, fill, kKeyColor);
}

// Fills the polygon and then strokes its edges; the modulo joins the last point back to the first,
// so callers don't repeat it. The stroke is centred on the edge and so reaches about 1.5 pixels
// beyond the points.
void Shape(Surface& s, const std::vector<Point>& points, TColor fill, TColor outline = kOutline) {
  Polygon(s, points, fill);
  for (size_t i = 0; i < points.size(); ++i) Line(s, points[i], points[(i + 1) % points.size()], 3, outline);
}

// A thick stroke through the points, with an outline.
void Stroke(Surface& s, const std::vector<Point>& points, double width, TColor fill) {
  // Outlines for the whole path come before the fill, or each new segment's outline would cut
  // across the fill of the one before. Discs round off the joints and the end, but not the first
  // point. Testing i + 1 keeps an empty list from wrapping around in size_t.
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    Line(s, points[i], points[i + 1], width + 4, kOutline);
    KeyedDisc(s, points[i + 1].x, points[i + 1].y, width / 2 + 2, width / 2 + 2, kOutline, kKeyColor);
  }
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    Line(s, points[i], points[i + 1], width, fill);
    KeyedDisc(s, points[i + 1].x, points[i + 1].y, width / 2, width / 2, fill, kKeyColor);
  }
}

// Stacks iris, pupil and highlight, the pupil slightly low and the highlight to the upper left.
// For radii 8 and 11 the pupil sits 2.2 lower and the highlight 4.4 higher.
void Eye(Surface& s, double cx, double cy, double rx, double ry, TColor iris) {
  Ellipse(s, cx, cy, rx, ry, iris);
  Ellipse(s, cx, cy + ry * 0.2, rx * 0.55, ry * 0.6, RGB(24, 16, 20));
  Disc(s, cx - rx * 0.35, cy - ry * 0.4, rx * 0.35, RGB(255, 255, 255));
}

}  // namespace

Surface DrawCaretaker() {
  Surface s = NewPicture(kKeyColor);
  const TColor skin = RGB(244, 210, 182), navy = RGB(44, 58, 100), grey = RGB(196, 196, 204);
  Blob(s, 404, 330, 34, 36, navy);
  Blob(s, 536, 330, 34, 36, navy);
  Shape(s, {{396, 300}, {544, 300}, {580, 480}, {360, 480}}, navy);
  FillRect(s, {456, 262, 486, 304}, skin);
  Shape(s, {{440, 298}, {500, 298}, {470, 346}}, RGB(244, 244, 248));
  Shape(s, {{464, 304}, {476, 304}, {482, 380}, {470, 392}, {458, 380}}, RGB(150, 40, 50));
  for (int y : {360, 398, 436}) Disc(s, 512, y, 4.5, RGB(230, 190, 90));
  Line(s, {470, 346}, {470, 480}, 2, RGB(30, 40, 70));
  // Head, ears, the grey hair at the sides, the cap.
  Blob(s, 418, 228, 10, 15, skin);
  Blob(s, 522, 228, 10, 15, skin);
  // The head follows the ears and covers their inner halves, as its edge at 470 - 52 = 418 runs
  // through the left ear's centre.
  Blob(s, 470, 222, 52, 60, skin);
  Ellipse(s, 422, 204, 10, 22, grey);
  Ellipse(s, 518, 204, 10, 22, grey);
  Shape(s, {{416, 176}, {524, 176}, {514, 134}, {426, 134}}, navy);
  Shape(s, {{410, 176}, {530, 176}, {540, 188}, {400, 188}}, RGB(30, 40, 72));
  Disc(s, 470, 152, 8, RGB(230, 190, 90));
  // Glasses, eyes, brows, moustache and a smile.
  for (double x : {448.0, 492.0}) {
    Disc(s, x, 226, 15, RGB(70, 60, 60));
    Disc(s, x, 226, 12.5, Mix(skin, RGB(255, 255, 255), 0.3));
    Ellipse(s, x, 228, 3.5, 4.5, RGB(40, 30, 30));
    Line(s, {x - 10, 204}, {x + 10, 206}, 3, grey);
  }
  // The bridge joins the rims exactly: 448 + 15 = 463 and 492 - 15 = 477.
  Line(s, {463, 226}, {477, 226}, 2.5, RGB(70, 60, 60));
  Ellipse(s, 470, 258, 22, 7, grey);
  Line(s, {460, 270}, {480, 270}, 2, RGB(150, 90, 80));
  // The cheeks are translucent and need the face beneath them; mixed with the bare key colour they
  // would give a tint that is no longer the key.
  Ellipse(s, 432, 250, 9, 5, RGB(240, 150, 140), 0.35);
  Ellipse(s, 508, 250, 9, 5, RGB(240, 150, 140), 0.35);
  return s;
}

Surface DrawGirl() {
  Surface s = NewPicture(kKeyColor);
  const TColor skin = RGB(252, 224, 204), hair = RGB(96, 60, 42), cardigan = RGB(218, 192, 150);
  // The back of the hair goes first; the smaller face drawn later leaves a band of it showing
  // around the head.
  Blob(s, 180, 226, 68, 76, hair);
  Blob(s, 116, 324, 30, 32, cardigan);
  Blob(s, 244, 324, 30, 32, cardigan);
  Shape(s, {{112, 306}, {248, 306}, {276, 480}, {84, 480}}, cardigan);
  Shape(s, {{150, 300}, {210, 300}, {196, 480}, {164, 480}}, RGB(246, 246, 250));
  FillRect(s, {166, 268, 194, 302}, skin);
  // The red scarf, wound once, one end hanging.
  Blob(s, 180, 304, 44, 14, RGB(206, 48, 60));
  Shape(s, {{196, 308}, {222, 312}, {230, 380}, {206, 384}}, RGB(206, 48, 60));
  for (int y : {330, 350, 370}) Line(s, {208, double(y)}, {226, double(y) + 2}, 2, RGB(240, 220, 200), 0.8);
  // Face, fringe, eyes.
  Blob(s, 180, 224, 50, 56, skin);
  Shape(s,
        {{126, 214},
         {136, 176},
         {180, 158},
         {226, 176},
         {234, 214},
         {216, 192},
         {192, 200},
         {168, 190},
         {146, 204}},
        hair);
  Disc(s, 222, 184, 6, RGB(250, 210, 70));
  Eye(s, 160, 230, 8, 11, RGB(110, 66, 44));
  Eye(s, 200, 230, 8, 11, RGB(110, 66, 44));
  Line(s, {150, 212}, {168, 210}, 2.5, hair);
  Line(s, {192, 210}, {210, 212}, 2.5, hair);
  Line(s, {172, 258}, {180, 262}, 2, RGB(200, 90, 100));
  Line(s, {180, 262}, {188, 258}, 2, RGB(200, 90, 100));
  Ellipse(s, 146, 250, 9, 5, RGB(250, 140, 150), 0.4);
  Ellipse(s, 214, 250, 9, 5, RGB(250, 140, 150), 0.4);
  return s;
}

Surface DrawCat() {
  Surface s = NewPicture(kKeyColor);
  const TColor fur = RGB(248, 248, 246), pink = RGB(246, 176, 184);
  std::vector<Point> tail;
  for (int i = 0; i <= 10; ++i) {
    // The angle runs from 0 to 2 radians, so the tail swings out to the right and curls back a
    // little while it climbs. It starts at (364, 366) and ends near (400, 267), with i * 2.0
    // adding 20 pixels of the rise.
    const double a = i * 0.2;
    tail.push_back({364 + 40 * std::sin(a), 366 - 56 * (1 - std::cos(a)) - i * 2.0});
  }
  Stroke(s, tail, 12, fur);
  Blob(s, 330, 330, 40, 42, fur);
  Blob(s, 314, 364, 10, 12, fur);
  Blob(s, 346, 364, 10, 12, fur);
  // The ears come before the head, which then hides their lower edges.
  Shape(s, {{302, 262}, {306, 230}, {326, 250}}, fur);
  Shape(s, {{334, 250}, {354, 230}, {358, 262}}, fur);
  Polygon(s, {{307, 254}, {309, 238}, {320, 249}}, pink);
  Polygon(s, {{340, 249}, {351, 238}, {353, 254}}, pink);
  Blob(s, 330, 272, 32, 27, fur);
  // The red collar with its bell.
  Shape(s, {{306, 296}, {354, 296}, {352, 304}, {308, 304}}, RGB(206, 48, 60));
  Disc(s, 330, 308, 6, RGB(236, 196, 80));
  Line(s, {326, 309}, {334, 309}, 1.2, RGB(120, 90, 30));
  for (double x : {318.0, 342.0}) {
    Ellipse(s, x, 270, 5.5, 7, RGB(176, 206, 70));
    Ellipse(s, x, 270, 1.6, 6, RGB(30, 30, 30));
  }
  Polygon(s, {{326, 280}, {334, 280}, {330, 285}}, RGB(230, 120, 130));
  for (int i = -1; i <= 1; ++i) {
    // The whiskers start 3 pixels apart and end 6 apart, so they spread: y 281, 284 and 287 become
    // 276, 282 and 288.
    Line(s, {312, 284.0 + i * 3}, {290, 282.0 + i * 6}, 1, RGB(150, 150, 150));
    Line(s, {348, 284.0 + i * 3}, {370, 282.0 + i * 6}, 1, RGB(150, 150, 150));
  }
  return s;
}

}  // namespace demoart
