// The game chooser, shown when the program is started without a game: the
// games opened before, the bundled demo and "open a folder...", which
// browses the folders for one, and a button for the reader's options. A folder without the game archive is said
// so, with its full path, and the chooser stays.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/translation_interface.h"
#include "host/platform.h"
#include "windows/controls.h"
#include "windows/options_window.h"

namespace windows {

class GameChooser {
 public:
  static constexpr int kWidth = 520, kHeight = 400;
  static constexpr int kRows = 10;  // rows of a page

  // `recent`: the game folders opened before, latest first; `demo`: the
  // bundled demo's folder, if there is one; `browseFrom`: where "open a
  // folder..." starts; `words`: its texts, a translation's or the originals.
  GameChooser(host::Platform& platform, std::vector<std::string> recent, std::optional<std::string> demo,
              std::string browseFrom, engine::InterfaceWords words = {});

  // Shows the chooser until a game folder is chosen (its full path) or the
  // window is closed (nothing).
  std::optional<std::string> Run();

  host::Window& Window() { return *window_; }
  // The folder chosen, once one is.
  const std::optional<std::string>& Chosen() const { return chosen_; }
  // The line above the rows: what they are.
  const std::string& Heading() const { return heading_->Caption(); }
  // The line under the rows: why the last folder tried is no game.
  const std::string& Message() const { return message_; }
  // The folder "open a folder..." shows; empty while the games are shown.
  const std::string& Browsing() const { return browsing_; }

 private:
  struct Row {
    std::string label;
    std::function<void()> pick;
  };
  void ShowGames();
  void Browse(const std::string& folder);
  // Shows the page of rows and the buttons of the mode.
  void Lay(bool browsing);
  void Try(const std::string& folder);

  host::Platform& platform_;
  const engine::InterfaceWords words_;
  const OptionsTexts optionsTexts_;  // for the options window it opens
  std::unique_ptr<host::Window> window_;
  ControlPanel panel_;
  Label* heading_;
  std::array<Button*, kRows> rowButtons_{};
  Label* messageLine_;
  Button *previous_, *next_, *openThis_, *back_, *options_;
  std::vector<Row> rows_;
  std::vector<std::string> recent_;
  std::optional<std::string> demo_;
  std::string browseFrom_;
  std::string browsing_;
  int page_ = 0;
  std::string message_;
  std::optional<std::string> chosen_;
};

}  // namespace windows
