// The command line of quenlow: playing in a window, or headless with an
// event script.
#pragma once

#include <optional>
#include <string>

#include "cli/cli_parser.h"

namespace cli {

struct Options {
  std::string gameDir = ".";
  bool gameNamed = false;  // --game was given
  std::string configDir;
  int scale = 0;  // 0: the largest that fits the desktop
  bool fullscreen = false;
  std::string soundFont;
  std::string translationDir;  // empty: the one settings.ini names, if any
  std::string saveDir;         // empty: the game folder, or a per-user one when it cannot be written
  bool headless = false;
  int screenWidth = 1920, screenHeight = 1080;
  std::string eventsPath;
  bool check = false;  // report on the game folder instead of playing it
};

struct ParseResult {
  Options options;
  // Set when the program is to stop at once: after --help or --version, or
  // for a bad command line.
  std::optional<cli::Exit> exit;
};

ParseResult ParseCommandLine(int argc, const char* const* argv);

// $XDG_CONFIG_HOME/quenlow, else ~/.config/quenlow.
std::string DefaultConfigDir();

}  // namespace cli
