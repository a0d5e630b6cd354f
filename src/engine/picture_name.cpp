#include "engine/picture_name.h"

#include <algorithm>
#include <array>

#include "engine/command_table.h"

namespace engine {

namespace {

// "GRA\ \" with the folder letter at index 4, then the name and ".PRS".
class PicturePath {
 public:
  PicturePath(char folder, std::string_view name) {
    Append("GRA\\ \\");
    text_[4] = folder;
    Append(name);
    Append(".PRS");
  }
  // An "A" picture's file name starts with "A" whatever case the script wrote.
  void SetNameLetter(char letter) { text_[6] = letter; }
  std::string_view View() const { return {text_.data(), size_}; }

 private:
  void Append(std::string_view part) {
    const size_t n = std::min(part.size(), text_.size() - size_);
    std::copy_n(part.begin(), n, text_.begin() + static_cast<std::ptrdiff_t>(size_));
    size_ += n;
  }
  std::array<char, 6 + kPictureNameLimit + 4> text_{};
  size_t size_ = 0;
};

}  // namespace

PictureName SplitPictureName(std::string_view text) {
  PictureName picture;
  const size_t limit = std::min(text.size(), kPictureNameLimit);
  size_t end = limit;
  for (size_t i = 1; i < limit; ++i) {
    const char c = text[i];
    if (c == '\0' || c == ']' || c == ',') {
      end = i;
      if (c == ',') picture.transition = engine::ReadNumber(text.substr(i + 1));
      break;
    }
  }
  picture.name = text.substr(0, end);
  return picture;
}

int32_t PictureNumber(std::string_view name) { return name.empty() ? 0 : engine::ReadNumber(name.substr(1)); }

std::string PictureFile(std::string_view name) {
  switch (name.empty() ? '\0' : name[0]) {
    case 'A':
    case 'a': {
      PicturePath path('A', name);
      path.SetNameLetter('A');
      return std::string(path.View());
    }
    case 'B':
    case 'b':
      return std::string(PicturePath('B', name).View());
    default:
      return {};
  }
}

}  // namespace engine
