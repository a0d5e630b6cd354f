// quenlow-demo-art: draws the demo's pictures and writes each as a 24-bit
// BMP file, ready for the picture tool.
#include <array>
#include <cstdio>
#include <string>
#include <string_view>

#include "pictures.h"
#include "platform/bmp_codec.h"
#include "platform/file_io.h"

namespace {

struct Picture {
  std::string_view name;  // as the scripts name it
  demoart::Surface (*draw)();
};

constexpr std::array<Picture, 12> kPictures = {{
    {"A001", demoart::DrawTitle},
    {"A002", demoart::DrawDusk},
    {"A003", demoart::DrawLobby},
    {"A004", demoart::DrawCorridor},
    {"A005", demoart::DrawRoom},
    {"A006", demoart::DrawRooftop},
    {"A007", demoart::DrawMorning},
    {"A008", demoart::DrawLetter},
    {"A009", demoart::DrawStairwell},
    {"B001", demoart::DrawCaretaker},
    {"B002", demoart::DrawGirl},
    {"B003", demoart::DrawCat},
}};

const Picture* Find(std::string_view name) {
  for (const Picture& picture : kPictures)
    if (picture.name == name) return &picture;
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("Usage: quenlow-demo-art DIR NAME...\nWrites DIR/NAME.bmp for each picture named.\n", stderr);
    return 2;
  }
  const std::string dir = argv[1];
  for (int i = 2; i < argc; ++i) {
    const Picture* picture = Find(argv[i]);
    if (!picture) {
      std::fprintf(stderr, "quenlow-demo-art: no picture named %s\n", argv[i]);
      return 2;
    }
    const std::string path = dir + "/" + std::string(picture->name) + ".bmp";
    std::error_code error;
    if (!platform::WriteFileAtomically(path, platform::WriteBmp24(picture->draw()), error)) {
      std::fprintf(stderr, "quenlow-demo-art: cannot write %s: %s\n", path.c_str(), error.message().c_str());
      return 1;
    }
  }
  return 0;
}
