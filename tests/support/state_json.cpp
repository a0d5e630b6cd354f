/*
 * Reads a state file as raw bytes and parses it without exceptions, so bad text becomes a recorded
 * failure that quotes it, not an abort.
 */
#include "state_json.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace testsupport {

Json ReadStateJson(const std::string& path) {
  const std::vector<uint8_t> bytes = ReadFileBytes(path);
  return ParseStateJson(std::string(bytes.begin(), bytes.end()));
}

Json ParseStateJson(const std::string& text) {
  Json state = Json::parse(text, nullptr, false);
  if (state.is_discarded()) {
    ADD_FAILURE() << "no JSON: " << text;
    return nullptr;
  }
  return state;
}

}  // namespace testsupport
