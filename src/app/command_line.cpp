#include "app/command_line.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace {

constexpr const char* kUsage =
    "Usage: quenlow [--game DIR] [--config-dir DIR] [--scale N] [--fullscreen] [--soundfont FILE]\n"
    "       quenlow --headless [--game DIR] [--config-dir DIR] [--screen WxH] --events FILE\n"
    "\n"
    "Plays the game in DIR (default: the current folder), which holds mg_data.stf.\n"
    "\n"
    "  --game DIR         the game folder\n"
    "  --config-dir DIR   the folder of the settings store (default $XDG_CONFIG_HOME/quenlow)\n"
    "  --scale N          window scale factor (default: the largest that fits the desktop)\n"
    "  --fullscreen       start in full screen; Alt+Enter toggles it\n"
    "  --soundfont FILE   the SoundFont for MIDI music\n"
    "  --headless         run without window, sound or real clock, driven by an event script\n"
    "  --screen WxH       the desktop size a headless run reports (default 1920x1080)\n"
    "  --events FILE      the event script of a headless run (- for standard input)\n"
    "  --help, --version  print this text or the version and exit\n";

ParseResult Bad(std::string message) {
  ParseResult result;
  result.exitStatus = 2;
  result.message = "quenlow: " + message + " (see quenlow --help)\n";
  return result;
}

// Succeeds only when the number takes up the whole text: "12" passes, while "12px" stops at the p
// and fails. Empty text, a leading space or plus sign, and a number too large for int fail as
// well. A false result may still have changed `value`, as "12px" leaves 12 in it.
bool ParseInt(std::string_view text, int& value) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

// Splits at the first x, so "1024x768" gives 1024 and 768. In "1024x768x2" the second part is
// "768x2", which ParseInt turns down. Zero and negative sizes fail too.
bool ParseScreen(std::string_view text, int& width, int& height) {
  size_t x = text.find('x');
  return x != std::string_view::npos && ParseInt(text.substr(0, x), width) &&
         ParseInt(text.substr(x + 1), height) && width > 0 && height > 0;
}

}  // namespace

std::string DefaultConfigDir() {
  // A variable that is set but empty counts as unset, here and for HOME below. With neither of
  // them the folder is ./.config/quenlow under the current one.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) return std::string(xdg) + "/quenlow";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/.config/quenlow";
}

ParseResult ParseCommandLine(int argc, const char* const* argv) {
  ParseResult result;
  Options& options = result.options;
  bool sawScreen = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    std::string_view inlineValue;
    bool hasInline = false;
    if (size_t equals = arg.find('='); arg.starts_with("--") && equals != std::string_view::npos) {
      inlineValue = arg.substr(equals + 1);
      arg = arg.substr(0, equals);
      hasInline = true;
    }
    auto value = [&](std::string_view& out) {
      if (hasInline) {
        out = inlineValue;
        return true;
      }
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string_view v;
    if (arg == "--help" || arg == "-h") {
      result.exitStatus = 0;
      result.message = kUsage;
      return result;
    } else if (arg == "--version") {
      result.exitStatus = 0;
      result.message = std::string("quenlow ") + QUENLOW_VERSION + "\n";
      return result;
    } else if (arg == "--fullscreen" || arg == "--headless") {
      if (hasInline) return Bad(std::string(arg) + " takes no value");
      (arg == "--headless" ? options.headless : options.fullscreen) = true;
    } else if (arg == "--game" || arg == "--config-dir" || arg == "--soundfont" || arg == "--events") {
      if (!value(v) || v.empty()) return Bad(std::string(arg) + " needs a value");
      std::string& target = arg == "--game"         ? options.gameDir
                            : arg == "--config-dir" ? options.configDir
                            : arg == "--soundfont"  ? options.soundFont
                                                    : options.eventsPath;
      target = std::string(v);
    } else if (arg == "--scale") {
      if (!value(v) || !ParseInt(v, options.scale) || options.scale < 1 || options.scale > 16)
        return Bad("--scale needs a whole number from 1 to 16");
    } else if (arg == "--screen") {
      if (!value(v) || !ParseScreen(v, options.screenWidth, options.screenHeight))
        return Bad("--screen needs a size such as 1024x768");
      sawScreen = true;
    } else {
      return Bad("unknown option " + std::string(argv[i]));
    }
  }
  if (options.headless && options.eventsPath.empty()) return Bad("--headless needs --events FILE");
  if (!options.headless && !options.eventsPath.empty()) return Bad("--events is for --headless runs");
  if (!options.headless && sawScreen) return Bad("--screen is for --headless runs");
  if (options.configDir.empty()) options.configDir = DefaultConfigDir();
  return result;
}
