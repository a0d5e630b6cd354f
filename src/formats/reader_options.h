// The reader's options of our own, in a section of the settings store apart
// from the original settings: what a click does while a page is typed, what
// fast skip passes over, the auto-advance delay, the music and voice volumes,
// the window's scale and full screen. Each option is an integer with a
// default and a range; a stored value outside the range reads as the nearest
// end, a missing or non-numeric one as the default.
#pragma once

#include <array>
#include <string_view>

#include "formats/settings_store.h"

namespace formats {

inline constexpr std::string_view kReaderSection = "Quenlow";

enum class ReaderOption {
  ClickCompletesPage,  // 0: a click while a page is typed is lost, as ever; 1: it shows the page at once
  SkipEverything,      // 0: fast skip stops at the first page not read before; 1: it passes every page
  AutoAdvanceDelay,    // hundredths of a second per character of the page
  MusicVolume,         // percent
  VoiceVolume,         // percent
  WindowScale,         // 0: the largest that fits the desktop
  FullScreen,          // 0 or 1
};
inline constexpr size_t kReaderOptionCount = 7;

struct ReaderOptionRule {
  ReaderOption option;
  std::string_view ident;  // its name in the store
  int defaultValue;
  int least;
  int most;
};

inline constexpr std::array<ReaderOptionRule, kReaderOptionCount> kReaderOptionRules{{
    {ReaderOption::ClickCompletesPage, "ClickCompletesPage", 0, 0, 1},
    {ReaderOption::SkipEverything, "SkipEverything", 0, 0, 1},
    {ReaderOption::AutoAdvanceDelay, "AutoAdvanceDelay", 5, 1, 20},
    {ReaderOption::MusicVolume, "MusicVolume", 100, 0, 100},
    {ReaderOption::VoiceVolume, "VoiceVolume", 100, 0, 100},
    {ReaderOption::WindowScale, "WindowScale", 0, 0, 8},
    {ReaderOption::FullScreen, "FullScreen", 0, 0, 1},
}};

const ReaderOptionRule& RuleOf(ReaderOption option);

class ReaderOptions {
 public:
  // The defaults.
  ReaderOptions();
  // The options as `store` holds them.
  explicit ReaderOptions(const RegIniFile& store);

  int Get(ReaderOption option) const { return values_[static_cast<size_t>(option)]; }
  // Kept within the option's range.
  void Set(ReaderOption option, int value);
  bool operator==(const ReaderOptions&) const = default;

 private:
  std::array<int, kReaderOptionCount> values_{};
};

// Writes one option into the store, within its range; false when the store
// cannot be written.
bool WriteReaderOption(RegIniFile& store, ReaderOption option, int value);

}  // namespace formats
