// One fault that the game check found: where it is (a script and line, or a
// file) and what it is.
#pragma once

#include <string>

namespace check {

struct Finding {
  std::string where;  // "script main, line 12", "GRA/A/A012.PRS", "mg_data.stf"
  std::string what;
  int line = 0;  // the script line, 1-based; 0 for a file
  bool operator==(const Finding&) const = default;
};

// "where: what", the line the check prints.
inline std::string Describe(const Finding& finding) { return finding.where + ": " + finding.what; }

}  // namespace check
