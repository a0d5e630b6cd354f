#include "host/file_dialog.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "base/code_page.h"
#include "render/text_render.h"

namespace host {

namespace {

constexpr render::TColor kFace = render::RGB(212, 208, 200);
constexpr render::TColor kShadow = render::RGB(128, 128, 128);
constexpr render::TColor kSelection = render::RGB(0, 0, 128);
constexpr render::TColor kDisabled = render::RGB(160, 160, 160);

constexpr int kMargin = 8, kRowHeight = 20;
constexpr render::Rect kList{kMargin, 32, FileDialog::kWidth - kMargin,
                             32 + FileDialog::kRowsPerPage* kRowHeight};
constexpr int kButtonTop = kList.bottom + 12, kButtonHeight = 24;
constexpr render::Rect kPreviousButton{kMargin, kButtonTop, kMargin + 72, kButtonTop + kButtonHeight};
constexpr render::Rect kNextButton{kMargin + 80, kButtonTop, kMargin + 152, kButtonTop + kButtonHeight};
constexpr render::Rect kCancelButton{FileDialog::kWidth - kMargin - 96, kButtonTop,
                                     FileDialog::kWidth - kMargin, kButtonTop + kButtonHeight};

bool Inside(const render::Rect& r, int x, int y) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

std::string Lowered(std::string name) {
  for (char& c : name)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return name;
}

// The regular files of a host folder, hidden ones left out.
std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), closedir);
  if (!dir) return names;
  while (dirent* entry = readdir(dir.get())) {
    std::string name = entry->d_name;
    struct stat info;
    if (name.empty() || name[0] == '.' || stat((folder + "/" + name).c_str(), &info) != 0) continue;
    if (S_ISREG(info.st_mode)) names.push_back(base::Utf8ToSjis(name));
  }
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return std::pair(Lowered(a), a) < std::pair(Lowered(b), b);
  });
  return names;
}

void Bevel(render::Surface& picture, const render::Rect& r, render::TColor light, render::TColor dark) {
  picture.FillRect({r.left, r.top, r.right, r.top + 1}, render::SolidBrush(light));
  picture.FillRect({r.left, r.top, r.left + 1, r.bottom}, render::SolidBrush(light));
  picture.FillRect({r.left, r.bottom - 1, r.right, r.bottom}, render::SolidBrush(dark));
  picture.FillRect({r.right - 1, r.top, r.right, r.bottom}, render::SolidBrush(dark));
}

}  // namespace

FileDialogTexts FileDialogTextsOf(const std::function<std::string_view(formats::EngineText)>& say) {
  using T = formats::EngineText;
  const auto text = [&say](T t) { return std::string(say(t)); };
  return {text(T::kFileDialogCaption), text(T::kFileDialogFilesOf),  text(T::kFileDialogFilesEnd),
          text(T::kFileDialogNoFiles), text(T::kFileDialogPrevious), text(T::kFileDialogNext),
          text(T::kFileDialogCancel)};
}

FileDialog::FileDialog(const base::GameFiles& files, std::string_view folder, FileDialogTexts texts)
    : texts_(std::move(texts)), folder_(folder) {
  if (auto host = files.Resolve(folder)) names_ = FilesIn(*host);
}

int FileDialog::Pages() const {
  return std::max(1, (static_cast<int>(names_.size()) + kRowsPerPage - 1) / kRowsPerPage);
}

FileDialog::Hit FileDialog::HitAt(int x, int y) const {
  if (Inside(kList, x, y)) {
    const int row = page_ * kRowsPerPage + (y - kList.top) / kRowHeight;
    return row < static_cast<int>(names_.size()) ? Hit{Part::Row, row} : Hit{};
  }
  if (Inside(kPreviousButton, x, y) && page_ > 0) return {Part::Previous};
  if (Inside(kNextButton, x, y) && page_ + 1 < Pages()) return {Part::Next};
  if (Inside(kCancelButton, x, y)) return {Part::Cancel};
  return {};
}

bool FileDialog::Hover(int x, int y) {
  const Hit hit = HitAt(x, y);
  if (hit == hover_) return false;
  hover_ = hit;
  return true;
}

void FileDialog::Press(int x, int y) {
  const Hit hit = HitAt(x, y);
  switch (hit.part) {
    case Part::Row:
      answer_ = folder_ + "\\" + names_[static_cast<size_t>(hit.row)];
      done_ = true;
      break;
    case Part::Previous:
      --page_;
      break;
    case Part::Next:
      ++page_;
      break;
    case Part::Cancel:
      done_ = true;
      break;
    case Part::None:
      break;
  }
  hover_ = HitAt(x, y);
}

void FileDialog::DrawButton(render::Surface& picture, Part part, const std::string& label,
                            bool enabled) const {
  const render::Rect& r = part == Part::Previous ? kPreviousButton
                          : part == Part::Next   ? kNextButton
                                                 : kCancelButton;
  picture.FillRect(r, render::SolidBrush(kFace));
  const bool pressed = hover_.part == part;
  Bevel(picture, r, pressed ? kShadow : render::clWhite, pressed ? render::clWhite : kShadow);
  picture.font.color = enabled ? render::clBlack : kDisabled;
  const std::string text = base::Utf8ToSjis(label);
  picture.TextOut(r.left + (r.Width() - picture.TextWidth(text)) / 2, r.top + 4, text, kFace);
}

void FileDialog::Draw(render::Surface& picture) const {
  picture.SetSize(kWidth, kHeight);
  picture.font = render::Font{};
  picture.FillRect({0, 0, kWidth, kHeight}, render::SolidBrush(kFace));
  picture.font.color = render::clBlack;
  picture.TextOut(kMargin, 8,
                  base::Utf8ToSjis(base::DisplayPath(folder_) + texts_.filesOf + std::to_string(page_ + 1) +
                                   "/" + std::to_string(Pages()) + texts_.filesEnd),
                  kFace);

  picture.FillRect(kList, render::SolidBrush(render::clWhite));
  Bevel(picture, kList, kShadow, render::clWhite);
  if (names_.empty()) {
    picture.font.color = kDisabled;
    picture.TextOut(kList.left + 4, kList.top + 2, base::Utf8ToSjis(texts_.noFiles), render::clWhite);
  }
  for (int i = 0; i < kRowsPerPage; ++i) {
    const int index = page_ * kRowsPerPage + i;
    if (index >= static_cast<int>(names_.size())) break;
    const render::Rect row{kList.left + 1, kList.top + 1 + i * kRowHeight, kList.right - 1,
                           kList.top + 1 + (i + 1) * kRowHeight - 1};
    const bool lit = hover_ == Hit{Part::Row, index};
    const render::TColor ground = lit ? kSelection : render::clWhite;
    picture.FillRect(row, render::SolidBrush(ground));
    picture.font.color = lit ? render::clWhite : render::clBlack;
    picture.TextOut(row.left + 4, row.top + 1, names_[static_cast<size_t>(index)], ground);
  }
  DrawButton(picture, Part::Previous, texts_.previous, page_ > 0);
  DrawButton(picture, Part::Next, texts_.next, page_ + 1 < Pages());
  DrawButton(picture, Part::Cancel, texts_.cancel, true);
}

}  // namespace host
