// The commands of quenlow-save. Each returns the exit status (0 done, 1 bad
// data, nothing written then) and reports faults on standard error.
#pragma once

#include <optional>
#include <string>

#include "record_json.h"

namespace savetool {

inline constexpr int kExitOk = 0;
inline constexpr int kExitBadData = 1;
inline constexpr int kExitBadUsage = 2;

// Prints the file at `path` as JSON on standard output. Its size tells its
// kind; `as` reads a file of another size as that kind, the way the engine
// would.
int Dump(const std::string& path, std::optional<Kind> as);

// Writes the file that the JSON at `jsonPath` (- for standard input)
// describes to `path`, or nothing when the JSON does not fit or `path` is
// the JSON itself (status 2).
int Load(const std::string& jsonPath, const std::string& path);

}  // namespace savetool
