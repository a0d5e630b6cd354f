#include "host/platform.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>

#include "base/error.h"

namespace host {

namespace {

// Written whole: a zero byte in a file name does not end the line.
void WriteErrorLine(std::string_view utf8, std::string_view detail) {
  std::string line = "quenlow: " + std::string(utf8);
  if (!detail.empty()) line += " (" + std::string(detail) + ")";
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace

void Platform::ReportError(std::string_view utf8, std::string_view detail) {
  WriteErrorLine(utf8, detail);
  ShowMessageBox(utf8);
}

void Platform::ReportErrorOnce(std::string_view utf8, std::string_view detail) {
  if (reportedOnce_.emplace(utf8).second) ReportError(utf8, detail);
}

void Platform::ReportDataFault(std::string_view utf8) { WriteErrorLine(utf8, {}); }

void Platform::Dispatch(const std::function<void()>& handler) {
  if (!handler) return;
  try {
    handler();
  } catch (const base::PlatformError& error) {
    ReportError(error.what(), error.Detail());
  } catch (const std::exception& error) {
    ReportError(error.what());
  }
}

}  // namespace host
