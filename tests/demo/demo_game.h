// The built demo game and what its scripts name, for the demo's tests.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "render/surface.h"

namespace demotest {

// The game folder the build writes (build/demo).
std::string GameDir();

struct ScriptLine {
  std::string script;  // the script's name (its file demo/scripts/NAME.txt)
  int number = 0;      // 1-based
  std::string text;    // UTF-8
};
std::vector<ScriptLine> ScriptLines();

struct PictureUse {
  std::string name;  // as written, without the transition
  int transition = 1;
  std::string where;  // script:line
};
struct Named {
  std::vector<PictureUse> pictures;  // gra, grb and the [gra] tag
  std::vector<int> tracks;           // music numbers other than 0
  std::vector<std::string> voices;   // voice commands and [voice] tags
};
Named NamedInScripts(const std::vector<ScriptLine>& lines);

// The file of a picture name, relative to the game folder, as the engine
// forms it; empty for a plain colour.
std::string PictureFile(std::string_view name);
std::string TrackFile(int track);
// The first of the two files the engine tries for a voice that exists.
std::optional<std::string> VoiceFile(std::string_view name);

// A picture of the game folder, decoded from its PRS file.
render::Surface DecodePicture(const std::string& relativePath);
render::Surface ReadShot(const std::string& path);

bool Exists(const std::string& relativePath);

}  // namespace demotest
