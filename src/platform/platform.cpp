#include "platform/platform.h"

#include <algorithm>
#include <exception>

namespace platform {

void Platform::ReportError(std::string_view utf8) {
  shownErrors_.emplace_back(utf8);
  ShowMessageBox(utf8);
}

void Platform::ReportErrorOnce(std::string_view utf8) {
  if (std::find(shownErrors_.begin(), shownErrors_.end(), utf8) == shownErrors_.end()) ReportError(utf8);
}

void Platform::Dispatch(const std::function<void()>& handler) {
  if (!handler) return;
  try {
    handler();
  } catch (const std::exception& error) {
    ReportError(error.what());
  }
}

}  // namespace platform
