// Picture names as scripts write them: the letter ("A" a background, "B" an
// overlay, "S" a plain colour), a number or three hex digits, and after a ","
// the transition that brings the picture on screen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// The letter and up to seven more characters.
inline constexpr size_t kPictureNameLimit = 8;

struct PictureName {
  std::string_view name;  // without its end mark and transition number
  int32_t transition = 1;
};

// The name ends at a NUL byte, "]" or ","; the scan starts at the second
// character, so the letter itself never ends it. Only a "," found within the
// eight characters gives a transition number; without one it is 1.
PictureName SplitPictureName(std::string_view text);

// The picture number: the characters after the letter read as a number.
int32_t PictureNumber(std::string_view name);

// The file an "A" or "B" name is read from: "GRA\A\" with the name's letter
// made "A", or "GRA\B\" with the name as written, then ".PRS". Empty for
// every other name.
std::string PictureFile(std::string_view name);

}  // namespace engine
