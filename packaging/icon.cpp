// quenlow-icon: draws the program's icon, a tall building at night with one
// lit window near its top inside the steel-blue frame of the message window,
// and writes it as a PNG file of SIZE x SIZE pixels.
//   quenlow-icon SIZE OUT.png
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

#include "base/file_io.h"
#include "drawing/drawing.h"
#include "picture_files.h"

namespace {

using namespace drawing;
using render::RGB;

constexpr int kFloors = 7;
constexpr int kColumns = 3;

// `u` is one pixel of the 64-pixel icon: every length is drawn in these units
// so that each size is drawn afresh rather than scaled.
void DrawSky(Surface& s, double u) {
  const int size = s.Width();
  VerticalGradient(s, {0, 0, size, size},
                   {{0, render::RGB(8, 10, 34)}, {0.6, RGB(30, 28, 82)}, {1, RGB(74, 52, 112)}});
  Random random(7);
  for (int star = 0; star < 14; ++star) {
    const double x = 6 * u + random.Unit() * 50 * u, y = 6 * u + random.Unit() * 26 * u;
    Disc(s, x, y, (0.4 + 0.4 * random.Unit()) * u, RGB(230, 230, 255));
  }
  Glow(s, 17 * u, 17 * u, 12 * u, RGB(250, 236, 200), 0.35);
  Disc(s, 17 * u, 17 * u, 6 * u, RGB(252, 240, 206));
}

void DrawTower(Surface& s, double u) {
  const double left = 30 * u, right = 52 * u, top = 14 * u, ground = 58 * u;
  Polygon(s, {{left, top}, {left - 6 * u, top + 2 * u}, {left - 6 * u, ground}, {left, ground}},
          render::RGB(30, 28, 56));
  VerticalGradient(s, {int(left), int(top), int(right), int(ground)},
                   {{0, RGB(58, 56, 92)}, {1, RGB(40, 38, 70)}});
  const double floor = (ground - top - 4 * u) / kFloors, cell = (right - left) / kColumns;
  for (int f = 0; f < kFloors; ++f) {
    for (int c = 0; c < kColumns; ++c) {
      const Rect window{int(left + c * cell + cell * 0.25), int(top + 3 * u + f * floor + floor * 0.25),
                        int(left + (c + 1) * cell - cell * 0.25),
                        int(top + 3 * u + (f + 1) * floor - floor * 0.2)};
      const bool lit = f == 0 && c == kColumns / 2;
      if (lit) {
        Glow(s, (window.left + window.right) / 2.0, (window.top + window.bottom) / 2.0, 9 * u,
             RGB(255, 206, 110), 0.7);
        FillRect(s, window, RGB(255, 220, 140));
      } else {
        VerticalGradient(s, window, {{0, RGB(34, 40, 80)}, {1, RGB(20, 24, 52)}});
      }
    }
  }
  FillRect(s, {int(left - 1 * u), int(top - 1 * u), int(right + 1 * u), int(top + 1 * u)}, RGB(72, 70, 108));
  FillRect(s, {0, int(ground), s.Width(), s.Height()}, RGB(20, 18, 36));
}

// The message window's frame: a dark outline, a raised steel-blue edge and
// its body.
void DrawFrame(Surface& s, double u) {
  const int size = s.Width(), border = std::max(2, int(3 * u));
  const Rect all{0, 0, size, size};
  for (int ring = 0; ring < border; ++ring) {
    const double t = double(ring) / border;
    Ring(s, Inset(all, ring), Mix(render::RGB(182, 196, 230), RGB(124, 138, 188), t),
         Mix(RGB(40, 48, 88), RGB(64, 74, 128), t));
  }
  Ring(s, all, render::RGB(10, 12, 28), RGB(10, 12, 28));
  Ring(s, Inset(all, border), RGB(6, 8, 26), RGB(78, 90, 150));
}

Surface DrawIcon(int size) {
  Surface icon(size, size, render::PixelFormat::pf24bit);
  const double u = size / 64.0;
  DrawSky(icon, u);
  DrawTower(icon, u);
  DrawFrame(icon, u);
  return icon;
}

}  // namespace

int main(int argc, char** argv) {
  int size = 0;
  const std::string_view sizeText = argc == 3 ? argv[1] : "";
  const auto [end, error] = std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size);
  if (argc != 3 || error != std::errc() || end != sizeText.data() + sizeText.size() || size < 16 ||
      size > 1024) {
    std::fputs(
        "Usage: quenlow-icon SIZE OUT.png\nDraws the program's icon, SIZE (16 to 1024) pixels square.\n",
        stderr);
    return 2;
  }
  try {
    prstool::WriteOutputFile(argv[2], prstool::PngFile(DrawIcon(size), argv[2]));
  } catch (const prstool::ToolError& fault) {
    std::fprintf(stderr, "quenlow-icon: %s\n", fault.what());
    return 1;
  }
  return 0;
}
