// Games that save and load through the move menu's save button and the slot
// menu, and a child process that plays without the rights of root.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include "audio/media_files.h"
#include "engine/script/flags.h"
#include "game_fixture.h"
#include "test_support.h"

namespace savetest {

// The move menu up after `setup`; the scripts SAVE and LOAD mark which ran.
// The menus' click sounds come along, as with every game.
inline testsupport::GameFolder HubGame(const std::string& setup = "") {
  testsupport::GameFolder game;
  game.Script("main", "*gra S00F,0\n" + setup + "*move")
      .Script("SAVE", "*calc V900=1")
      .Script("LOAD", "*calc V901=1")
      .File("wave/9/90022.wav", testmedia::WavOfLength(100))
      .File("wave/9/90023.wav", testmedia::WavOfLength(100));
  return game;
}

// One entry of a bank set as a script's calc line sets it; the value wraps
// as the calc language's numbers do.
inline void Calc(engine::Engine& e, char bank, uint32_t index, uint32_t value) {
  char line[32];
  std::snprintf(line, sizeof line, "%c%03u=%u", bank, static_cast<unsigned>(index),
                static_cast<unsigned>(value));
  e.RunCalc(line);
}

// Every flag and variable of `banks` into the engine through its flag and
// calc operations, as a script would set them.
inline void SetBanks(engine::Engine& e, const formats::Banks& banks) {
  for (int32_t n = 0; n < 1024; ++n) engine::script::TestFlag(banks, n) ? e.SetFlag(n) : e.ClearFlag(n);
  for (uint32_t i = 0; i < banks.vVars.size(); ++i) Calc(e, 'V', i, static_cast<uint32_t>(banks.vVars[i]));
  for (uint32_t i = 0; i < banks.sVars.size(); ++i) Calc(e, 'S', i, static_cast<uint32_t>(banks.sVars[i]));
  for (uint32_t i = 0; i < banks.eVars.size(); ++i) Calc(e, 'E', i, static_cast<uint8_t>(banks.eVars[i]));
}

inline std::string RowY(int row) { return std::to_string(24 + 20 * (row - 1) + 10); }

// From the move menu: the save button, then the row of `slot`.
inline std::string SaveInto(int slot) {
  const std::string y = RowY(slot + 1);
  return "click 80 200\nmove 50 " + y + "\nclick 50 " + y + "\n";
}

// From a click wait: the system menu's load entry, then the row of `slot`.
inline std::string LoadFrom(int slot) {
  const std::string y = RowY(slot + 1);
  return "click 400 300 right\nmove 50 70\nclick 50 70\nmove 50 " + y + "\nclick 50 " + y + "\n";
}

// A session whose platform names `saveDir` as the folder of the saves.
inline std::unique_ptr<testsupport::EngineSession> SessionSavingIn(const testsupport::GameFolder& game,
                                                                   const std::string& saveDir,
                                                                   const std::string& configDir = {}) {
  return std::make_unique<testsupport::EngineSession>(
      game, configDir, 1920, 1080, [&](const host::headless::HeadlessOptions& options) {
        auto platform = std::make_unique<host::headless::HeadlessPlatform>(options);
        platform->SetSaveDir(saveDir);
        return platform;
      });
}

// Runs `body` in a child process as a player without the rights of root
// (as nobody when the tests run as root, who may write anywhere); true when
// its checks passed. Make every folder before: the child writes only where
// a player may.
inline bool AsPlayer(const std::function<void()>& body) {
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
    body();
    std::fflush(nullptr);
    _exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace savetest
