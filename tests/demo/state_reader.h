// Reads the few kinds of value the demo's tests take from the harness's state
// JSON: numbers, strings, arrays of numbers or strings, objects of numbers.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace demotest {

class State {
 public:
  static State Read(const std::string& path);
  explicit State(std::string text) : text_(std::move(text)) {}

  long Number(std::string_view key) const;
  std::string String(std::string_view key) const;
  std::vector<long> Numbers(std::string_view key) const;
  std::vector<std::string> Strings(std::string_view key) const;
  std::map<long, long> Bank(std::string_view key) const;  // {"index": value, ...}

 private:
  // The text right after "key":, empty when the key is missing.
  std::string_view ValueOf(std::string_view key) const;
  std::string text_;
};

}  // namespace demotest
