// The run the engine fuzz target makes of one input: the input becomes a
// game folder's archive, and the real engine plays it headless with a few
// clicks through whatever menus and screens the scripts open. The fuzz target
// runs it on every input; the tests run it on the inputs of the corpus.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace enginefuzz {

struct RunResult {
  std::vector<std::string> errors;  // what the run's errors list holds
  int scriptActive = 0;
};

// `folder` holds the game and its config folder; an empty input runs nothing.
RunResult RunInput(std::span<const uint8_t> input, const std::string& folder);

}  // namespace enginefuzz
