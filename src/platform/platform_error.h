// The one exception class of the platform layer. The top-level error handler
// shows its text in a message box and the program runs on.
#pragma once

#include <stdexcept>
#include <string>

namespace platform {

class PlatformError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;  // the text is UTF-8
};

// The reader's text for any malformed bitmap.
inline constexpr const char* kInvalidBitmapText = "ﾋﾞｯﾄﾏｯﾌﾟｲﾒｰｼﾞが不正です";

}  // namespace platform
