#include "engine/script/data_faults.h"

namespace engine::script {

DataFaults::Lookup DataFaults::LookUp(std::string_view enginePath) {
  if (passRunning_ && missingThisPass_.contains(enginePath)) return Lookup::StillMissing;
  if (platform_.Files().CanOpen(enginePath)) return Lookup::Opens;
  if (passRunning_) missingThisPass_.emplace(enginePath);
  return Lookup::Missing;
}

void DataFaults::Report(std::string_view fault) {
  if (!reported_.emplace(fault).second) return;
  platform_.ReportDataFault((passRunning_ ? where_() : std::string()) + std::string(fault));
}

void DataFaults::BeginPass() {
  passRunning_ = true;
  Forget();
}

void DataFaults::EndPass() {
  passRunning_ = false;
  Forget();
}

void DataFaults::Forget() {
  missingThisPass_.clear();
  ++generation_;
}

}  // namespace engine::script
