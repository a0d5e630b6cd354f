// The seen record and the settings dialog join the engine later. Until they
// do, each of these leaves the state as it is, so that a script that reaches
// one runs on, and the first time a run reaches one a line on standard error
// names what is missing.
#include <cstdio>

#include "app/engine.h"

namespace {

constexpr std::string_view kSeenRecord = "the seen record";
constexpr std::string_view kSettingsDialog = "the settings dialog";

}  // namespace

void TForm1::ReportNotBuilt(std::string_view screen) {
  if (!notBuiltReported_.emplace(screen).second) return;
  std::fprintf(stderr, "quenlow: %.*s is not built yet; the script runs on\n",
               static_cast<int>(screen.size()), screen.data());
}

void TForm1::WriteSeenRecord() { ReportNotBuilt(kSeenRecord); }
void TForm1::ReloadSettings() { ReportNotBuilt(kSettingsDialog); }
