/*
 * Picks single values out of the state JSON by text search, without parsing it as a whole. ValueOf
 * finds the first "key": at whatever depth it stands and hands back the rest of the text; the
 * public readers then check the opening character and decode just as much as they need. A missing
 * key gives 0 or an empty result, not an error.
 */
#include "state_reader.h"

#include <cstdlib>

#include "test_support.h"

namespace demotest {

namespace {

// A JSON string at the start of `text` (which begins with its quote); the
// escapes the state writes for plain text are undone.
std::string ReadString(std::string_view text, size_t* length) {
  std::string out;
  size_t i = 1;
  for (; i < text.size() && text[i] != '"'; ++i) {
    // Skipping the backslash keeps the next character as it is, so an escaped quote does not end
    // the string.
    if (text[i] == '\\' && i + 1 < text.size()) ++i;
    out += text[i];
  }
  *length = i + 1;
  return out;
}

}  // namespace

State State::Read(const std::string& path) {
  const auto bytes = testsupport::ReadFileBytes(path);
  return State(std::string(bytes.begin(), bytes.end()));
}

std::string_view State::ValueOf(std::string_view key) const {
  const std::string quoted = "\"" + std::string(key) + "\":";
  // The colon must follow the key directly, which keeps a string value with the same text from
  // matching.
  const size_t at = text_.find(quoted);
  if (at == std::string::npos) return {};
  return std::string_view(text_).substr(at + quoted.size());
}

long State::Number(std::string_view key) const {
  // strtol needs a terminated string; 24 characters hold a 64-bit number without copying the whole
  // rest.
  const std::string value(ValueOf(key).substr(0, 24));
  return std::strtol(value.c_str(), nullptr, 10);
}

std::string State::String(std::string_view key) const {
  std::string_view value = ValueOf(key);
  size_t length = 0;
  return value.starts_with('"') ? ReadString(value, &length) : std::string();
}

std::vector<long> State::Numbers(std::string_view key) const {
  std::string_view value = ValueOf(key);
  std::vector<long> numbers;
  if (!value.starts_with('[')) return numbers;
  const std::string list(value.substr(1, value.find(']') - 1));
  for (const char* p = list.c_str(); *p;) {
    char* end = nullptr;
    numbers.push_back(std::strtol(p, &end, 10));
    // Without this, text that is no number would keep the loop on the same spot.
    if (end == p) break;
    p = *end == ',' ? end + 1 : end;
  }
  return numbers;
}

std::vector<std::string> State::Strings(std::string_view key) const {
  std::string_view value = ValueOf(key);
  std::vector<std::string> strings;
  if (!value.starts_with('[')) return strings;
  value.remove_prefix(1);
  while (value.starts_with('"')) {
    size_t length = 0;
    strings.push_back(ReadString(value, &length));
    value.remove_prefix(length);
    if (value.starts_with(',')) value.remove_prefix(1);
  }
  return strings;
}

std::map<long, long> State::Bank(std::string_view key) const {
  std::string_view value = ValueOf(key);
  std::map<long, long> bank;
  if (!value.starts_with('{')) return bank;
  // Cut at the first closing brace, so the values must be plain numbers: {"3":7,"12":40} becomes
  // "3":7,"12":40.
  value = value.substr(1, value.find('}') - 1);
  while (value.starts_with('"')) {
    size_t length = 0;
    const long index = std::atol(ReadString(value, &length).c_str());
    value.remove_prefix(length + 1);  // the string and its ":"
    const std::string number(value.substr(0, value.find(',')));
    bank[index] = std::atol(number.c_str());
    const size_t comma = value.find(',');
    if (comma == std::string_view::npos) break;
    value.remove_prefix(comma + 1);
  }
  return bank;
}

}  // namespace demotest
