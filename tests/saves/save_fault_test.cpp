// A save is never torn: the engine is killed at random moments while it
// saves into one slot over and over, and the slot's file is always one whole
// save, the last or an earlier one, and never missing once it was there.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "arrange.h"
#include "formats/save_file.h"
#include "save_game.h"

using testsupport::EngineSession;
using testsupport::GameFolder;

namespace {

// Every entry of a save made with `counter`, so that a mix of two saves
// shows.
void Fill(formats::Banks& banks, int32_t counter) {
  banks.flagBits.fill(static_cast<uint8_t>(counter));
  banks.vVars.fill(counter);
  banks.sVars.fill(~counter);
}

// The counter of a whole save; -1 for anything else.
int32_t CounterOf(const std::vector<uint8_t>& file) {
  if (file.size() != formats::kSaveFileSize) return -1;
  formats::Banks banks;
  formats::DecodeSave(file, banks);
  formats::Banks want;
  Fill(want, banks.vVars[0]);
  want.flagBits[124] = banks.flagBits[124];  // flag 999 goes with the cleared mark
  return banks.flagBits == want.flagBits && banks.vVars == want.vVars && banks.sVars == want.sVars
             ? banks.vVars[0]
             : -1;
}

}  // namespace

TEST(SaveFault, AKilledSaveLeavesTheOldFileOrTheNewOneWhole) {
  GameFolder game = savetest::HubGame();
  EngineSession session(game);
  engine::Engine& e = session.Engine();
  ASSERT_EQ(session.Events("until-wait\n"), 0);
  const std::string file = game.Path() + "/save1.qx";
  std::mt19937 random(20240601);
  int32_t last = 0;  // the counter of the newest whole save seen
  bool existed = false;
  int torn = 0, missing = 0, older = 0, newer = 0;
  for (int round = 0; round < 200; ++round) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
      // The child saves without end, each time a counter higher.
      close(ready[0]);
      if (write(ready[1], "r", 1) != 1) _exit(1);
      for (int32_t counter = last + 1;; ++counter) {
        // Set at once: the kill is to fall in the save, not in setting up.
        formats::Banks banks;
        Fill(banks, counter);
        testsupport::Arrange(e).Banks(banks);
        e.SaveGame(1);
      }
    }
    close(ready[1]);
    char started = 0;
    ASSERT_EQ(read(ready[0], &started, 1), 1);
    close(ready[0]);
    // The kill falls after 0 to 3 ms of saving.
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving engine ended by itself";
    if (!std::filesystem::exists(file)) {
      missing += existed;
      continue;
    }
    existed = true;
    const int32_t counter = CounterOf(testsupport::ReadFileBytes(file));
    if (counter < 0) {
      ++torn;
    } else if (counter < last) {
      ++older;
    } else {
      newer += counter > last;
      last = counter;
    }
  }
  EXPECT_EQ(torn, 0) << "saves that are not whole";
  EXPECT_EQ(missing, 0) << "times the slot's file was gone";
  EXPECT_EQ(older, 0) << "times an older save came back";
  EXPECT_GT(newer, 20) << "the kills should fall among many saves";
}
