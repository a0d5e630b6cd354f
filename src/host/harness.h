// What a headless run keeps for its harness: the engine's probe, which
// answers for the state JSON, the shots and the waits; every operation on the
// media players; every message the top-level error handler showed. Only the
// headless back end keeps such a record; the engine asks its platform for it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace render {
class Surface;
}

namespace host {

// What the headless harness asks of the engine; the engine knows its fields.
class EngineProbe {
 public:
  virtual ~EngineProbe() = default;
  virtual std::string StateJson() = 0;
  // The surface a shot names: image, screen, text, background, float, editor,
  // settings; nullptr when there is none.
  virtual const render::Surface* ShotSource(std::string_view which) = 0;
  // The engine waits for the player, or no script runs.
  virtual bool WaitsForPlayer() = 0;
  // The last interpreter pass ended at its line limit: the script loops
  // without ever waiting, and no time makes it wait by itself.
  virtual bool PassRanAway() = 0;
};

class HarnessRecord {
 public:
  void SetProbe(EngineProbe* probe) { probe_ = probe; }
  EngineProbe* Probe() const { return probe_; }

  // Every operation on the two players since start, as "music open ...".
  const std::vector<std::string>& AudioLog() const { return audioLog_; }
  void LogAudio(std::string entry) { audioLog_.push_back(std::move(entry)); }
  // Every message the top-level error handler showed, in order.
  const std::vector<std::string>& ShownErrors() const { return shownErrors_; }
  void LogError(std::string_view utf8) { shownErrors_.emplace_back(utf8); }

 private:
  EngineProbe* probe_ = nullptr;
  std::vector<std::string> audioLog_;
  std::vector<std::string> shownErrors_;
};

}  // namespace host
