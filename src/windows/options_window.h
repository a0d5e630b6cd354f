// OptionsWindow: the reader's options of our own ("Quenlow の設定"), on the
// control kit of the settings dialog. Three radio groups (a click while a
// page is typed, what fast skip passes, window or full screen) and four
// values with a "－" and a "＋" button each (auto-advance delay, music and
// voice volume, window scale). Every click is stored at once in the settings
// store's own section for these options; the engine takes them over when
// the window has closed. The close box closes it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/translation_interface.h"
#include "formats/reader_options.h"
#include "formats/settings_store.h"
#include "host/platform.h"
#include "windows/controls.h"

namespace windows {

// Every text the window shows, from the engine's table.
struct OptionsTexts {
  std::string caption;
  struct Group {
    formats::ReaderOption option;
    std::string caption;
    std::vector<std::string> items;  // for the values 0, 1
  };
  std::vector<Group> groups;
  struct Value {
    formats::ReaderOption option;
    std::string label;
    int step;
    std::string zeroText;  // shown for 0 instead of the number, when not empty
  };
  std::vector<Value> values;
  std::string less, more;  // the buttons' captions
  // The message boxes' words before the store's file.
  std::string cannotRead, cannotWrite;
};
// The texts in `words`; the default ones are the originals.
OptionsTexts OptionsTextsIn(const engine::InterfaceWords& words);
const OptionsTexts& DefaultOptionsTexts();

class OptionsWindow {
 public:
  // `texts` stays with the window for its whole life.
  explicit OptionsWindow(host::Platform& platform, const OptionsTexts& texts = DefaultOptionsTexts());
  host::Window& Window() { return *window_; }

  // Shows the window and returns when the player has closed it.
  void ShowModal();
  // The options as the window last stored or read them.
  const formats::ReaderOptions& Options() const { return options_; }

  // The controls' names: the option's name in the store for a group and a
  // value's box, with "Less" and "More" after it for its buttons.
  static std::string NameOf(formats::ReaderOption option);

 private:
  void Show();
  void Store(formats::ReaderOption option, int value);
  void ShowValues();

  host::Platform& platform_;
  const OptionsTexts& texts_;
  std::unique_ptr<host::Window> window_;
  windows::ControlPanel panel_;
  std::optional<formats::RegIniFile> store_;
  formats::ReaderOptions options_;
};

}  // namespace windows
