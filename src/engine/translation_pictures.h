// Pictures of a translation: a PNG, BMP or PRS file in the translation
// folder under the game picture's relative name ("GRA/A/A001.png" for
// "GRA\A\A001.PRS") is shown in its place, when it has the game picture's
// size; the overlay's transparent colour is its top-left pixel, as for the
// game's. A file that would lie outside the folder (through a link) is none.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/game_files.h"
#include "engine/translation.h"

namespace engine {

// The file kinds, in the order they are looked for.
inline constexpr std::array<std::string_view, 3> kPictureExtensions = {".png", ".bmp", ".prs"};
// Larger than any picture file of 640x480 can be, in any of the kinds.
inline constexpr uint64_t kMaxPictureFile = 64 << 20;

// The host path of the translation's file for the game picture `enginePath`;
// nullopt when the folder has none.
std::optional<std::string> ReplacementFile(const std::string& folder, std::string_view enginePath);

// A picture file of any of the three kinds as the BMP file that the picture
// load reads; throws PlatformError, as the readers do, for one that is no
// picture.
std::vector<uint8_t> PictureAsBmp(const std::string& path);

// What the engine keeps of the translation's pictures.
class PictureReplacements {
 public:
  void Open(std::string folder) { folder_ = std::move(folder); }
  bool Empty() const { return folder_.empty(); }
  // The translation's picture for `enginePath` as a BMP file, when it has the
  // size of the game's picture `originalBmp` (a BMP file); otherwise nullopt,
  // and the first time a file is refused a line on standard error says why.
  std::optional<std::vector<uint8_t>> For(std::string_view enginePath, std::span<const uint8_t> originalBmp);

 private:
  std::string folder_;
  std::set<std::string> refused_;  // host paths, said once
};

// The check of the folder's pictures: each picture file that replaces no
// picture of the game (in `game`), that another file of the same name
// replaces first, that cannot be read, or whose size differs from the game
// picture's; and, as a note, an overlay whose top-left pixel (its
// transparent colour) differs from the game overlay's.
void CheckPictures(const Folder& folder, const base::GameFiles& game,
                   const std::function<void(FileFinding)>& found);

}  // namespace engine
