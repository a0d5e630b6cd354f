#include "platform/platform.h"

#include <exception>

namespace platform {

void Platform::Dispatch(const std::function<void()>& handler) {
  if (!handler) return;
  try {
    handler();
  } catch (const std::exception& error) {
    ReportError(error.what());
  }
}

}  // namespace platform
