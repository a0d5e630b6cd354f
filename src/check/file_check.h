// The check of the game folder's own files: that what the scripts name is
// there under the name the engine asks for, and that every picture decodes
// as the engine decodes it.
#pragma once

#include <vector>

#include "base/game_files.h"
#include "check/finding.h"
#include "check/script_check.h"

namespace check {

// A finding for each named file that is missing, or found only in other
// letter case, at the line that names it.
std::vector<Finding> CheckNamedFiles(const std::vector<NamedFile>& named, const base::GameFiles& files);

// A finding for each PRS file in GRA\A and GRA\B that does not decode to a
// valid bitmap, named by its file.
std::vector<Finding> CheckPictureFiles(const base::GameFiles& files);

}  // namespace check
