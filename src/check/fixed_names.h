// The check of the scripts and sounds that the engine's own screens load by
// fixed names: "main" at start-up, the move menu's and the floor map's
// scripts, "SAVE" and "LOAD" after the slot menu, the scene list's scenes,
// and the two click sounds.
#pragma once

#include <string>
#include <vector>

#include "base/game_files.h"
#include "check/finding.h"
#include "formats/archive_format.h"

namespace check {

// A finding for each fixed name the game folder lacks. The move menu's and
// the map's names count when a script uses `move`, the scene list's when
// one uses `view`: a game without those screens never loads them. The
// click sounds count in a game with a wave folder.
std::vector<Finding> CheckFixedNames(formats::DirectoryView directory, const base::GameFiles& files,
                                     const std::vector<std::string>& commandsUsed);

}  // namespace check
