// Which game to play when none is named: the games opened before, kept in
// the config folder, and the demo that comes with the program.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace windows {

// The game folders opened before, latest first (config folder, games.txt).
std::vector<std::string> RecentGames(const std::string& configDir);
// Puts `folder` first in that list; a list that cannot be written stays as
// it was, and the game plays all the same.
void RememberGame(const std::string& configDir, const std::string& folder);

// The demo beside the program: installed under share/games/quenlow/demo, or
// in the build tree beside the program's folder.
std::optional<std::string> BundledDemo();

}  // namespace windows
