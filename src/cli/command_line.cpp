#include "cli/command_line.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdlib>
#include <string_view>

#include "cli/cli_parser.h"

namespace cli {

namespace {

constexpr const char* kUsage =
    "Usage: quenlow [--game DIR] [--config-dir DIR] [--save-dir DIR] [--scale N] [--fullscreen]\n"
    "               [--soundfont FILE] [--translation DIR]\n"
    "       quenlow --headless [--game DIR] [--config-dir DIR] [--save-dir DIR] [--screen WxH] --events "
    "FILE\n"
    "       quenlow --check [--game DIR] [--translation DIR]\n"
    "\n"
    "Plays the game in DIR (default: the current folder), which holds mg_data.stf.\n"
    "Without --game, in a folder that holds none, a window offers the games opened\n"
    "before, the demo and the folders to choose one from.\n"
    "\n"
    "  --game DIR         the game folder\n"
    "  --config-dir DIR   the folder of the settings store (default $XDG_CONFIG_HOME/quenlow)\n"
    "  --save-dir DIR     the folder of the save files (default: the game folder, or\n"
    "                     $XDG_DATA_HOME/quenlow/GAME when that cannot be written)\n"
    "  --scale N          window scale factor (default: the largest that fits the desktop)\n"
    "  --fullscreen       start in full screen; Alt+Enter toggles it\n"
    "  --soundfont FILE   the SoundFont for MIDI music\n"
    "  --translation DIR  show the text of the translation in DIR (one NAME.txt a script,\n"
    "                     as quenlow-stf unpack writes them) instead of the scripts' own\n"
    "  --headless         run without window, sound or real clock, driven by an event script\n"
    "  --screen WxH       the desktop size a headless run reports (default 1920x1080)\n"
    "  --events FILE      the event script of a headless run (- for standard input)\n"
    "  --check            report what is wrong with the game folder (its archive, every\n"
    "                     script line, the files the scripts name, every picture) without\n"
    "                     playing it; exit status 0 when nothing is, 1 when something is;\n"
    "                     with --translation, the translation too (lines that do not line\n"
    "                     up with the scripts, text code page 932 cannot hold, lines cut off)\n"
    "  --help, --version  print this text or the version and exit\n"
    "\n"
    "Keys while playing, beside the mouse:\n"
    "  Enter, Space       a left click where the pointer is\n"
    "  Escape             a right click (the system menu)\n"
    "  Ctrl               skip mode while it is held down\n"
    "  F12                a screenshot, a PNG in $XDG_PICTURES_DIR (else ~/Pictures)\n"
    "  Alt+Enter          full screen and back\n"
    "\n"
    "The backlog, at a click wait: the wheel up, Page Up or the Up arrow pages back\n"
    "through the text read so far; the wheel down, Page Down or the Down arrow pages\n"
    "forward and, past the newest page, closes it, as a click or Escape does; a\n"
    "click on a page's note mark plays its voice again.\n";

bool ParseInt(std::string_view text, int& value) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

bool ParseScreen(std::string_view text, int& width, int& height) {
  size_t x = text.find('x');
  return x != std::string_view::npos && ParseInt(text.substr(0, x), width) &&
         ParseInt(text.substr(x + 1), height) && width > 0 && height > 0;
}

// The first fault of the values that the command line gave, or nothing. Reads
// the scale and the screen size into `options`.
std::string CheckValues(const CLI::App& app, const std::string& scale, const std::string& screen,
                        Options& options) {
  for (const char* path :
       {"--game", "--config-dir", "--save-dir", "--soundfont", "--translation", "--events"})
    if (app.count(path) > 0 && app.get_option(path)->as<std::string>().empty())
      return std::string(path) + " needs a value";
  if (app.count("--scale") > 0 &&
      (!ParseInt(scale, options.scale) || options.scale < 1 || options.scale > 16))
    return "--scale needs a whole number from 1 to 16";
  if (app.count("--screen") > 0 && !ParseScreen(screen, options.screenWidth, options.screenHeight))
    return "--screen needs a size such as 1024x768";
  if (options.check)
    for (const char* other : {"--headless", "--config-dir", "--save-dir", "--scale", "--fullscreen",
                              "--soundfont", "--screen", "--events"})
      if (app.count(other) > 0)
        return std::string("--check takes only --game and --translation, not ") + other;
  if (options.headless && options.eventsPath.empty()) return "--headless needs --events FILE";
  if (!options.headless && app.count("--events") > 0) return "--events is for --headless runs";
  if (!options.headless && app.count("--screen") > 0) return "--screen is for --headless runs";
  return {};
}

}  // namespace

std::string DefaultConfigDir() {
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) return std::string(xdg) + "/quenlow";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/.config/quenlow";
}

ParseResult ParseCommandLine(int argc, const char* const* argv) {
  ParseResult result;
  Options& options = result.options;
  CLI::App app("", "quenlow");
  cli::SetHelp(app, kUsage);
  app.set_version_flag("--version", std::string("quenlow ") + QUENLOW_VERSION);
  std::string scale, screen;
  CLI::Option* game = cli::AddValue(app, "--game", options.gameDir);
  cli::AddValue(app, "--config-dir", options.configDir);
  cli::AddValue(app, "--save-dir", options.saveDir);
  cli::AddValue(app, "--scale", scale);
  app.add_flag("--fullscreen", options.fullscreen);
  cli::AddValue(app, "--soundfont", options.soundFont);
  cli::AddValue(app, "--translation", options.translationDir);
  app.add_flag("--headless", options.headless);
  cli::AddValue(app, "--screen", screen);
  cli::AddValue(app, "--events", options.eventsPath);
  app.add_flag("--check", options.check);
  result.exit = cli::Parse(app, argc, argv);
  if (result.exit) return result;
  if (std::string fault = CheckValues(app, scale, screen, options); !fault.empty())
    result.exit = cli::BadUsage(app, fault);
  if (options.configDir.empty()) options.configDir = DefaultConfigDir();
  options.gameNamed = game->count() > 0;
  return result;
}

}  // namespace cli
