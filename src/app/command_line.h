// The command line of quenlow: playing in a window, or headless with an
// event script.
#pragma once

#include <optional>
#include <string>

struct Options {
  std::string gameDir = ".";
  std::string configDir;
  int scale = 0;  // 0: the largest that fits the desktop
  bool fullscreen = false;
  std::string soundFont;
  bool headless = false;
  int screenWidth = 1920, screenHeight = 1080;
  std::string eventsPath;
};

struct ParseResult {
  Options options;
  // Set when the program is to stop at once: 0 after --help or --version
  // (the text to print in `message`), 2 for a bad command line.
  std::optional<int> exitStatus;
  std::string message;
};

ParseResult ParseCommandLine(int argc, const char* const* argv);

// $XDG_CONFIG_HOME/quenlow, else ~/.config/quenlow.
std::string DefaultConfigDir();
