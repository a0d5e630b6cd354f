// The album: scene pictures made of a background and its figures, and the
// viewer's pages, with a mount for every cell the viewer takes clicks in.
#include "album.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "engine/screens/viewer_tables.h"
#include "pictures.h"
#include "words.h"

namespace demoart {

namespace {

using render::RGB;

constexpr const char* kMincho = "ＭＳ 明朝";
constexpr const char* kGothic = "ＭＳ ゴシック";

constexpr TColor kMount = RGB(236, 226, 200);
constexpr TColor kMountShade = RGB(150, 134, 110);
constexpr TColor kInk = RGB(70, 48, 36);

// The figures drawn over the background where they are not the key colour.
Surface WithFigures(Surface background, std::initializer_list<Surface (*)()> figures) {
  // Figures are laid on in list order, so a later one covers an earlier one. Only an exact match
  // with the key colour is transparent. The loops run over the full kWidth by kHeight, which
  // background and figures must both have.
  for (auto draw : figures) {
    const Surface figure = draw();
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (figure.Pixel(x, y) != kKeyColor) background.SetPixel(x, y, figure.Pixel(x, y));
  }
  return background;
}

// The picture shrunk into r, each pixel the average of the ones it covers.
void Thumbnail(Surface& s, Rect r, const Surface& picture) {
  for (int ty = 0; ty < r.Height(); ++ty)
    for (int tx = 0; tx < r.Width(); ++tx) {
      const int x0 = tx * picture.Width() / r.Width(), x1 = (tx + 1) * picture.Width() / r.Width();
      const int y0 = ty * picture.Height() / r.Height(), y1 = (ty + 1) * picture.Height() / r.Height();
      unsigned red = 0, green = 0, blue = 0, count = 0;
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x, ++count) {
          const TColor c = picture.Pixel(x, y);
          red += render::RedOf(c);
          green += render::GreenOf(c);
          blue += render::BlueOf(c);
        }
      s.SetPixel(r.left + tx, r.top + ty, RGB(red / count, green / count, blue / count));
    }
}

// The album's night-blue page with its title.
Surface AlbumPage(std::string_view title, std::string_view subtitle) {
  Surface s = NewPicture(0);
  VerticalGradient(s, {0, 0, kWidth, kHeight},
                   {{0, RGB(22, 24, 58)}, {0.7, RGB(40, 34, 78)}, {1, RGB(62, 44, 88)}});
  Random random(71);
  for (int i = 0; i < 120; ++i)
    Blend(s, random.Below(kWidth), random.Below(kHeight), RGB(220, 220, 255), 0.3);
  Glow(s, 560, 470, 200, RGB(255, 206, 110), 0.12);
  Text(s, 26, 16, Say(title), kMincho, 32, RGB(10, 8, 24));
  Text(s, 24, 14, Say(title), kMincho, 32, RGB(252, 240, 206));
  Text(s, 28, 52, Say(subtitle), kGothic, 14, RGB(200, 190, 230));
  return s;
}

void Plate(Surface& s, Rect r, TColor fill) {
  // The shadow has to be painted before the plate, which then covers all of it but a strip of
  // three pixels at the right and bottom. That strip lies outside r.
  FillRect(s, {r.left + 3, r.top + 3, r.right + 3, r.bottom + 3}, RGB(12, 10, 30));
  FillRect(s, r, fill);
  Ring(s, r, RGB(255, 250, 236), kMountShade);
}

// The exit spot, written inside its click area.
void ExitButton(Surface& s, Rect spot) {
  const Rect r = Inset(spot, 2);
  Plate(s, r, kMount);
  Text(s, r.left + (r.Width() - 48) / 2, r.top + (r.Height() - 16) / 2, Say("もどる"), kGothic, 16, kInk);
}

void PageButtons(Surface& s, int page) {
  const Rect previous = Inset({490, 436, 546, 470}, 2), next = Inset({552, 436, 606, 470}, 2);
  Plate(s, previous, kMount);
  Plate(s, next, kMount);
  const double midY = (previous.top + previous.bottom) / 2.0;
  Polygon(
      s, {{previous.left + 18.0, midY}, {previous.right - 18.0, midY - 9}, {previous.right - 18.0, midY + 9}},
      kInk);
  Polygon(s, {{next.right - 18.0, midY}, {next.left + 18.0, midY - 9}, {next.left + 18.0, midY + 9}}, kInk);
  const std::string label = std::to_string(page) + " / " + std::to_string(engine::screens::kPages);
  Text(s, 410, 444, label, kGothic, 18, RGB(230, 220, 250));
}

Rect CellRect(const engine::screens::Grid& grid, int cell) {
  const int i = cell - 1;
  const int left = i % grid.columns * grid.stepX + grid.left, top = i / grid.columns * grid.stepY + grid.top;
  return {left, top, left + grid.width, top + grid.height};
}

// A mount with the thumbnail of the cell's picture, or an empty slot where
// the demo has none.
void Mount(Surface& s, Rect mount, Rect slot, std::string_view name) {
  Plate(s, mount, kMount);
  if (auto picture = DrawNamed(name)) {
    Thumbnail(s, slot, *picture);
  } else {
    VerticalGradient(s, slot, {{0, RGB(60, 56, 80)}, {1, RGB(40, 36, 58)}});
    Text(s, (slot.left + slot.right) / 2 - 8, (slot.top + slot.bottom) / 2 - 10, Say("？"), kGothic, 20,
         RGB(120, 116, 150));
  }
  Ring(s, Inset(slot, -1), kMountShade, RGB(255, 250, 236));
}

template <size_t N>
Surface GalleryPage(const std::array<std::string_view, N>& pictures, const engine::screens::Grid& grid,
                    int page, std::string_view title, std::string_view subtitle, bool captions) {
  Surface s = AlbumPage(title, subtitle);
  ExitButton(s, {512, 14, 604, 44});
  PageButtons(s, page);
  for (int cell = 1; cell <= grid.cells; ++cell) {
    const size_t entry = static_cast<size_t>((page - 1) * grid.cells + cell - 1);
    if (entry >= N) break;  // the last page may have fewer cells
    const Rect r = CellRect(grid, cell);
    if (captions) {
      const Rect mount = Inset(r, 5);
      Mount(s, mount, {mount.left + 4, mount.top + 4, mount.right - 4, mount.top + 4 + 84}, pictures[entry]);
      Text(s, mount.left + 38, mount.top + 96, "No." + std::to_string(entry + 1), kGothic, 14, kInk);
    } else {
      const Rect mount = Inset(r, 3);
      Mount(s, mount, Inset(mount, 5), pictures[entry]);
    }
  }
  return s;
}

struct SceneTitle {
  std::string_view script, title;
};
constexpr SceneTitle kSceneTitles[] = {
    {"H2_B_A", "管理人さんの噂"},
    {"H2_k_A", "動くエレベーター"},
    {"H2_D_A", "白い猫、コハル"},
    {"H2_M_A", "ジムの夜"},
    {"H2_F_A", "夜のプール"},
    {"H2_G_A", "発電室のランプ"},
    {"H2_A_A", "バーの柱時計"},
    {"H2_L_A", "休憩室"},
    {"H2_E_A", "ロビーの見回り"},
    {"H2_H_A", "閉じたレストラン"},
    {"H2_O_A", "止まったエレベーター"},
    {"H2_J_A", "非常階段"},
    {"H2_N_A", "十階の廊下"},
    {"H2_c_M", "時計の部屋"},
    {"H2_A_M", "白い封筒"},
    {"H2_J_m", "ぜんまい仕掛け"},
    {"H2_H_M", "ひと声"},
    {"H2_E_M", "屋上へ"},
    {"H2_g_m", "町の灯り"},
    {"H2_K_M", "会いに行こう"},
    {"H2_D_M", "次の朝"},
    {"H2_M_m", "鍵の束"},
    {"H2_F_M", "階段の窓"},
    {"H2_P_M", "「10」の表示"},
    {"H2_N_m", "十一時"},
};

}  // namespace

Surface DrawRumour() { return WithFigures(DrawDusk(), {DrawCaretaker}); }
Surface DrawAtTheElevator() { return WithFigures(DrawLobby(), {DrawGirl}); }
Surface DrawDarkCorridor() { return WithFigures(DrawCorridor(), {DrawGirl}); }
Surface DrawTheLetter() { return WithFigures(DrawRoom(), {DrawGirl}); }
Surface DrawKoharu() { return WithFigures(DrawRoom(), {DrawCat}); }
Surface DrawOnTheRoof() { return WithFigures(DrawRooftop(), {DrawCat}); }
// The cat comes second and so stands in front of the girl where they overlap.
Surface DrawNextMorning() { return WithFigures(DrawMorning(), {DrawGirl, DrawCat}); }

// The number picks one of seven places and one of six casts. It must not be below
// kFirstAlbumScene, or n would be negative; AlbumScene() in art_main.cpp sees to that before
// DrawNamed() calls here.
Surface DrawAlbumScene(int number) {
  using Draw = Surface (*)();
  constexpr Draw kPlaces[] = {DrawDusk,    DrawLobby,   DrawCorridor, DrawRoom,
                              DrawRooftop, DrawMorning, DrawStairwell};
  constexpr Draw kCasts[][2] = {{DrawGirl, nullptr}, {DrawCat, nullptr},        {DrawCaretaker, nullptr},
                                {DrawGirl, DrawCat}, {DrawCaretaker, DrawGirl}, {DrawCaretaker, DrawCat}};
  const int n = number - kFirstAlbumScene;
  Surface picture = kPlaces[n % std::size(kPlaces)]();
  // Adding n / 7 moves the casts on by one more with each round of the places. Number 207 is dusk
  // with the girl; 214 has n = 7, dusk again, and cast (7 + 1) % 6 = 2, the caretaker. A null
  // second figure means a cast of one.
  for (Draw figure : kCasts[(n + n / std::size(kPlaces)) % std::size(kCasts)])
    if (figure) picture = WithFigures(std::move(picture), {figure});
  return picture;
}

Surface DrawFirstGalleryPage(int page) {
  return GalleryPage(engine::screens::galleryPictures1, engine::screens::kFirstGalleryGrid, page, "アルバム",
                     "物語の場面　―　絵を選ぶと大きく見られます", true);
}

Surface DrawSecondGalleryPage(int page) {
  return GalleryPage(engine::screens::galleryPictures2, engine::screens::kSecondGalleryGrid, page, "風景",
                     "見た場所だけが開きます", false);
}

Surface DrawSceneList() {
  Surface s = AlbumPage("回想", "思い出した場面をもう一度");
  ExitButton(s, {512, 16, 604, 54});
  for (int cell = 1; cell <= engine::screens::kSceneGrid.cells; ++cell) {
    const std::string_view script = engine::screens::sceneScripts[static_cast<size_t>(cell) - 1];
    if (script.empty()) continue;  // cells that never react get no plate
    const Rect r = Inset(CellRect(engine::screens::kSceneGrid, cell), 2);
    const auto* scene = std::find_if(std::begin(kSceneTitles), std::end(kSceneTitles),
                                     [&](const SceneTitle& t) { return t.script == script; });
    const bool known = scene != std::end(kSceneTitles);
    Plate(s, r, known ? kMount : RGB(96, 90, 120));
    Text(s, r.left + 10, r.top + 10, Say(known ? scene->title : "――――"), kGothic, 16,
         known ? kInk : RGB(150, 146, 176));
  }
  return s;
}

}  // namespace demoart
