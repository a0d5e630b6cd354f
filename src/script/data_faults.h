// Names in the reports of faults of the game's data.
#pragma once

#include <string>
#include <string_view>

namespace script {

// A name of a script, label or voice in double quotes, decoded from
// Shift-JIS; control bytes, quotes and backslashes written as \xNN.
std::string QuotedName(std::string_view sjis);

}  // namespace script
