// The state JSON that a headless run writes with `state FILE`, read with a
// JSON parser so that tests compare values, not text.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace testsupport {

using Json = nlohmann::json;

// Fails the test (and gives null) when the file is no JSON.
Json ReadStateJson(const std::string& path);
// The same for the text of a state.
Json ParseStateJson(const std::string& text);

}  // namespace testsupport
