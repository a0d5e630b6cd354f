// The harness's view of a running game: the state JSON, the pictures a shot
// can name and whether the engine waits for the player, read from the
// engine and the windows beside it. While it lives, the headless back end
// asks it for them.
#pragma once

#include <string>
#include <string_view>

#include "engine/engine.h"
#include "host/harness.h"
#include "windows/side_windows.h"

namespace harness {

class Probe final : public host::EngineProbe {
 public:
  // `windows` may be null: a game without the windows beside the picture.
  Probe(const engine::Engine& engine, windows::SideWindows* windows);
  ~Probe() override;
  Probe(const Probe&) = delete;
  Probe& operator=(const Probe&) = delete;

  std::string StateJson() override;
  const render::Surface* ShotSource(std::string_view which) override;
  bool WaitsForPlayer() override;
  bool PassRanAway() override { return engine_.PassRanAway(); }

 private:
  const engine::Engine& engine_;
  windows::SideWindows* windows_;
};

}  // namespace harness
