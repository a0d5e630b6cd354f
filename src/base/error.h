// The one exception class of the platform layer. The top-level error handler
// shows its text in a message box and the program runs on.
#pragma once

#include <stdexcept>
#include <string>

namespace base {

class PlatformError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;  // the text is UTF-8
  // `detail` says in English what is wrong (and with which file); it joins
  // the text on standard error, while the message box shows the text alone.
  PlatformError(const std::string& text, std::string detail)
      : std::runtime_error(text), detail_(std::move(detail)) {}
  const std::string& Detail() const { return detail_; }

 private:
  std::string detail_;
};

// The reader's text for any malformed bitmap.
inline constexpr const char* kInvalidBitmapText = "ﾋﾞｯﾄﾏｯﾌﾟｲﾒｰｼﾞが不正です";

}  // namespace base
