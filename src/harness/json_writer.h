// A small writer of one JSON object, enough for the harness's state dump.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace harness {

class JsonWriter {
 public:
  JsonWriter& BeginObject(std::string_view key = {});
  JsonWriter& EndObject();
  JsonWriter& BeginArray(std::string_view key = {});
  JsonWriter& EndArray();
  JsonWriter& Number(std::string_view key, int64_t value);
  JsonWriter& Number(int64_t value) { return Number({}, value); }
  JsonWriter& Bool(std::string_view key, bool value);
  JsonWriter& String(std::string_view key, std::string_view utf8);
  JsonWriter& String(std::string_view utf8) { return String({}, utf8); }
  const std::string& Text() const { return text_; }

 private:
  void Key(std::string_view key);
  void Quoted(std::string_view utf8);

  std::string text_;
  bool first_ = true;
};

}  // namespace harness
