#include "windows/game_chooser.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "windows/options_window.h"

namespace windows {

namespace {

using T = formats::EngineText;
namespace fs = std::filesystem;

constexpr int kMargin = 10, kRowTop = 34, kRowHeight = 26, kButtonHeight = 24;
constexpr int kMessageTop = kRowTop + GameChooser::kRows * kRowHeight + 6;
constexpr int kButtonTop = GameChooser::kHeight - kMargin - kButtonHeight;

render::Font ChooserFont() {
  render::Font font;
  font.name = "ＭＳ Ｐゴシック";
  font.height = 14;
  return font;
}

render::Rect ButtonAt(int left, int width) {
  return {left, kButtonTop, left + width, kButtonTop + kButtonHeight};
}

// The folders inside `folder`, hidden ones left out, by name.
std::vector<std::string> Subfolders(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (!name.empty() && name[0] != '.' && entry.is_directory(error)) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string FullPath(const std::string& folder) {
  std::error_code error;
  const fs::path full = fs::weakly_canonical(fs::absolute(folder, error), error);
  return error ? folder : full.string();
}

}  // namespace

GameChooser::GameChooser(host::Platform& platform, std::vector<std::string> recent,
                         std::optional<std::string> demo, std::string browseFrom,
                         engine::InterfaceWords words)
    : platform_(platform),
      words_(std::move(words)),
      optionsTexts_(OptionsTextsIn(words_)),
      window_(platform.CreateWindow(host::WindowRole::Main)),
      panel_(*window_, ChooserFont()),
      heading_(&panel_.Add<Label>("Heading", render::Rect{kMargin, 8, kWidth - kMargin, 26}, "")),
      messageLine_(&panel_.Add<Label>(
          "Message", render::Rect{kMargin, kMessageTop, kWidth - kMargin, kMessageTop + 18}, "")),
      previous_(&panel_.Add<Button>("Previous", ButtonAt(kMargin, 32), "<")),
      next_(&panel_.Add<Button>("Next", ButtonAt(kMargin + 40, 32), ">")),
      openThis_(&panel_.Add<Button>("OpenThis", ButtonAt(kWidth - kMargin - 240, 140),
                                    std::string(words_.Utf8(T::kChooserOpenThisFolder)))),
      back_(&panel_.Add<Button>("Back", ButtonAt(kWidth - kMargin - 90, 90),
                                std::string(words_.Utf8(T::kChooserBack)))),
      options_(&panel_.Add<Button>("Options", ButtonAt(kWidth - kMargin - 90, 90),
                                   std::string(words_.Utf8(T::kChooserOptions)))),
      recent_(std::move(recent)),
      demo_(std::move(demo)),
      browseFrom_(std::move(browseFrom)) {
  window_->SetBorderStyle(host::BorderStyle::bsSingle);
  window_->SetCaption("Quenlow");
  window_->SetClientWidth(kWidth);
  window_->SetClientHeight(kHeight);
  window_->SetLeft((platform.ScreenWidth() - window_->Width()) / 2);
  window_->SetTop((platform.ScreenHeight() - window_->Height()) / 2);
  for (int i = 0; i < kRows; ++i) {
    const int top = kRowTop + i * kRowHeight;
    Button& button =
        panel_.Add<Button>("Row" + std::to_string(i + 1),
                           render::Rect{kMargin, top, kWidth - kMargin, top + kRowHeight - 2}, "");
    button.onClick = [this, i] {
      const size_t at = static_cast<size_t>(page_ * kRows + i);
      if (at < rows_.size()) rows_[at].pick();
    };
    rowButtons_[static_cast<size_t>(i)] = &button;
  }
  const auto turn = [this](int by) {
    return [this, by] {
      const int pages = static_cast<int>((rows_.size() + kRows - 1) / kRows);
      page_ = (page_ + by + pages) % pages;
      Lay(!browsing_.empty());
    };
  };
  previous_->onClick = turn(-1);
  next_->onClick = turn(1);
  openThis_->onClick = [this] { Try(browsing_); };
  back_->onClick = [this] { ShowGames(); };
  options_->onClick = [this] { OptionsWindow(platform_, optionsTexts_).ShowModal(); };
  ShowGames();
}

std::optional<std::string> GameChooser::Run() {
  platform_.RunModal(*window_);
  window_->Hide();
  return chosen_;
}

void GameChooser::ShowGames() {
  browsing_.clear();
  page_ = 0;
  rows_.clear();
  for (const std::string& folder : recent_) rows_.push_back({folder, [this, folder] { Try(folder); }});
  if (demo_) rows_.push_back({std::string(words_.Utf8(T::kChooserDemo)) + *demo_, [this] { Try(*demo_); }});
  rows_.push_back({std::string(words_.Utf8(T::kChooserOpenFolder)), [this] { Browse(browseFrom_); }});
  heading_->SetCaption(std::string(words_.Utf8(T::kChooserHeading)));
  Lay(false);
}

void GameChooser::Browse(const std::string& folder) {
  page_ = 0;
  browsing_ = FullPath(folder);
  rows_.clear();
  const fs::path here(browsing_);
  if (here.has_parent_path() && here.parent_path() != here)
    rows_.push_back({"..", [this, up = here.parent_path().string()] { Browse(up); }});
  for (const std::string& name : Subfolders(browsing_))
    rows_.push_back({name + "/", [this, inner = (here / name).string()] { Browse(inner); }});
  heading_->SetCaption(std::string(words_.Utf8(T::kChooserFolderHeading)) + browsing_);
  Lay(true);
}

void GameChooser::Lay(bool browsing) {
  for (int i = 0; i < kRows; ++i) {
    const size_t at = static_cast<size_t>(page_ * kRows + i);
    Button& button = *rowButtons_[static_cast<size_t>(i)];
    button.hidden = at >= rows_.size();
    if (!button.hidden) button.SetCaption(rows_[at].label);
  }
  const bool pages = rows_.size() > static_cast<size_t>(kRows);
  previous_->hidden = next_->hidden = !pages;
  openThis_->hidden = back_->hidden = !browsing;
  options_->hidden = browsing;
  messageLine_->SetCaption(message_);
  panel_.Paint();
}

void GameChooser::Try(const std::string& folder) {
  const std::string full = FullPath(folder);
  std::error_code error;
  if (fs::is_regular_file(fs::path(full) / "mg_data.stf", error)) {
    chosen_ = full;
    window_->Hide();
    return;
  }
  message_ = std::string(words_.Utf8(T::kChooserNoArchive)) + full;
  Lay(!browsing_.empty());
}

}  // namespace windows
