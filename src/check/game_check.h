// `quenlow --check`: a report on a game folder without playing it. It reads
// the folder the way the engine reads it (the archive's directory, every
// script's lines, the files the scripts name, every picture) and names the
// script and line, or the file, of each fault it finds.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "base/game_files.h"
#include "check/finding.h"
#include "engine/translation.h"

namespace check {

// Every finding for the game folder that `files` reads, whose archive opens:
// the archive's first, then each script's in the directory's order, then the
// pictures'.
std::vector<Finding> CheckGame(const base::GameFiles& files);

// Every finding of the translation in `folder` against the game's scripts:
// lines that do not line up or cannot be shown (the original shows there),
// lines cut off at the right edge, files that translate no script; the
// interface file's lines that are not taken, texts it leaves out or that do
// not fit their place; pictures that replace nothing or do not fit.
std::vector<Finding> CheckTranslation(const base::GameFiles& files, const engine::Folder& folder);
// The same, each finding handed to `found` as soon as it is made.
void CheckTranslation(const base::GameFiles& files, const engine::Folder& folder,
                      const std::function<void(const Finding&)>& found);

// Checks the folder `gameDir`, and the translation in `translationDir` unless
// it is empty, and prints each finding on `out`, then a line that sums them
// up. 0 when there is none, 1 with findings, 2 when a folder or the archive
// cannot be opened (said on `err`).
int RunCheck(const std::string& gameDir, const std::string& translationDir, std::ostream& out,
             std::ostream& err);

}  // namespace check
