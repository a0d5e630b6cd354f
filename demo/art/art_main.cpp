// quenlow-demo-art: draws the demo's pictures and writes each as a 24-bit
// BMP file, ready for the picture tool.
#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <string_view>

#include "album.h"
#include "base/file_io.h"
#include "engine/screens/viewer_tables.h"
#include "pictures.h"
#include "render/bmp_codec.h"
#include "render/png_file.h"
#include "words.h"

namespace {

// A name and the function that draws it. The function takes no arguments, which is why the gallery
// pages are entered as template instances with the page number fixed.
struct Picture {
  std::string_view name;  // as the scripts name it
  demoart::Surface (*draw)();
};

constexpr std::array<Picture, 34> kPictures = {{
    {"A001", demoart::DrawTitle},
    {"A002", demoart::DrawDusk},
    {"A003", demoart::DrawLobby},
    {"A004", demoart::DrawCorridor},
    {"A005", demoart::DrawRoom},
    {"A006", demoart::DrawRooftop},
    {"A007", demoart::DrawMorning},
    {"A008", demoart::DrawLetter},
    {"A009", demoart::DrawStairwell},
    {"A022", demoart::DrawGym},
    {"A024", demoart::DrawPool},
    {"A025", demoart::DrawPowerRoom},
    {"A026", demoart::DrawBar},
    {"B001", demoart::DrawCaretaker},
    {"B002", demoart::DrawGirl},
    {"B003", demoart::DrawCat},
    // The album of the picture and scene viewer.
    {"A200", demoart::DrawRumour},
    {"A201", demoart::DrawAtTheElevator},
    {"A202", demoart::DrawDarkCorridor},
    {"A203", demoart::DrawTheLetter},
    {"A204", demoart::DrawKoharu},
    {"A205", demoart::DrawOnTheRoof},
    {"A206", demoart::DrawNextMorning},
    {"A511", demoart::DrawFirstGallery<1>},
    {"A512", demoart::DrawFirstGallery<2>},
    {"A513", demoart::DrawFirstGallery<3>},
    {"A514", demoart::DrawFirstGallery<4>},
    {"A515", demoart::DrawFirstGallery<5>},
    {"A611", demoart::DrawSecondGallery<1>},
    {"A612", demoart::DrawSecondGallery<2>},
    {"A613", demoart::DrawSecondGallery<3>},
    {"A614", demoart::DrawSecondGallery<4>},
    {"A615", demoart::DrawSecondGallery<5>},
    {"A531", demoart::DrawSceneList},
}};

// The first exact match wins. The pointer stays good for the whole run because the table is
// static.
const Picture* Find(std::string_view name) {
  for (const Picture& picture : kPictures)
    if (picture.name == name) return &picture;
  return nullptr;
}

// The rest of the album, "A207" to "A236".
std::optional<int> AlbumScene(std::string_view name) {
  // The length check also bounds the number to three digits, so it cannot overflow. "A207" is read
  // as 2, 20, 207; a letter among the digits gives nothing.
  if (name.size() != 4 || name[0] != 'A') return std::nullopt;
  int number = 0;
  for (const char c : name.substr(1)) {
    if (c < '0' || c > '9') return std::nullopt;
    number = number * 10 + (c - '0');
  }
  if (number < demoart::kFirstAlbumScene || number > demoart::kLastAlbumScene) return std::nullopt;
  return number;
}

bool InSecondGallery(std::string_view name) {
  return std::ranges::find(engine::screens::galleryPictures2, name) != engine::screens::galleryPictures2.end();
}

}  // namespace

std::optional<demoart::Surface> demoart::DrawNamed(std::string_view name) {
  if (const Picture* picture = Find(name)) return picture->draw();
  if (const std::optional<int> scene = AlbumScene(name)) return DrawAlbumScene(*scene);
  if (InSecondGallery(name)) return DrawLandscape(std::stoi(std::string(name.substr(1))));
  return std::nullopt;
}

int main(int argc, char** argv) {
  // In English the pictures are PNG files, as a translator would make them.
  const bool english = argc > 1 && std::string_view(argv[1]) == "--english";
  const int first = english ? 2 : 1;
  if (argc < first + 2) {
    std::fputs(
        "Usage: quenlow-demo-art [--english] DIR NAME...\n"
        "Writes DIR/NAME.bmp for each picture named, or with --english DIR/NAME.png in English.\n",
        stderr);
    return 2;
  }
  demoart::SetLanguage(english ? demoart::Language::kEnglish : demoart::Language::kJapanese);
  const std::string dir = argv[first];
  for (int i = first + 1; i < argc; ++i) {
    const std::optional<demoart::Surface> picture = demoart::DrawNamed(argv[i]);
    if (!picture) {
      std::fprintf(stderr, "quenlow-demo-art: no picture named %s\n", argv[i]);
      return 2;
    }
    const std::string path = dir + "/" + argv[i] + (english ? ".png" : ".bmp");
    std::error_code error;
    if (!base::WriteFileAtomically(path, english ? render::WritePng(*picture) : render::WriteBmp24(*picture),
                                   error)) {
      std::fprintf(stderr, "quenlow-demo-art: cannot write %s: %s\n", path.c_str(), error.message().c_str());
      return 1;
    }
  }
  return 0;
}
