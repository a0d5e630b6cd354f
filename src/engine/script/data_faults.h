// Faults of the game's data that the engine passes over, as a script of a
// real game may hold them: a picture, voice or script that is not there, a
// jump to a label the script lacks. The engine goes on as if the line were
// not there; each fault is said once a run, naming the script and line.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "host/platform.h"

namespace engine::script {

class DataFaults {
 public:
  enum class Lookup { Opens, Missing, StillMissing };

  // `where` names the script and line that the running pass reads
  // ("main:12: "); it is asked only while a pass runs.
  DataFaults(host::Platform& platform, std::function<std::string()> where)
      : platform_(platform), where_(std::move(where)) {}

  // Whether a game file opens. While a pass runs, a file found missing is
  // remembered for the rest of the pass (StillMissing), so that a script
  // that loops over it does not search the folder on every line.
  Lookup LookUp(std::string_view enginePath);
  // Says `fault` once a run, on standard error (and headless in the errors),
  // with the script and line that met it while a pass runs.
  void Report(std::string_view fault);

  // An interpreter pass, from its first line to its end.
  void BeginPass();
  void EndPass();
  bool PassRunning() const { return passRunning_; }
  // What a pass has learnt is forgotten: at its start and end, and when a
  // dialog may have changed the files in the middle of one.
  void Forget();
  // Changes whenever the memos are forgotten, for the memos other parts of
  // the engine keep for one pass.
  uint64_t MemoGeneration() const { return generation_; }

 private:
  host::Platform& platform_;
  std::function<std::string()> where_;
  std::set<std::string, std::less<>> reported_;
  std::set<std::string, std::less<>> missingThisPass_;
  bool passRunning_ = false;
  uint64_t generation_ = 0;
};

}  // namespace engine::script
