// Where a translated line runs past the right edge of the message window or
// of the full-screen page. The engine does not wrap text: what lies beyond
// the edge is cut off, so the check tells the translator.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/translation.h"

namespace engine {

// Walks the script's lines in order as the engine's cursor would go (the
// full-screen mode from a mode command to the next, continued lines, large
// letters), with each line as shown: the translation's line where `shown`
// pairs an original line number with a translation line number. Each
// translated line that reaches past the edge gives a note.
void NoteCutOffLines(const std::vector<std::string>& original, const std::vector<std::string>& translated,
                     const std::map<int, int>& shown, std::vector<Finding>& findings);

}  // namespace engine
