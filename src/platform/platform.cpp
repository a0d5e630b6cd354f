#include "platform/platform.h"

#include <exception>

namespace platform {

void Platform::ReportError(std::string_view utf8) {
  shownErrors_.emplace_back(utf8);
  ShowMessageBox(utf8);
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
