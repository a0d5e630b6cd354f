// gameclr raises the stored clear count to 1 and then 2, and writes the
// store and the seen record only when something in them changes.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "settings_fixture.h"

using settingstest::Stored;
using testsupport::EngineSession;
using testsupport::GameFolder;

namespace {

// Counts the times a file of a folder is written, from the folder's inotify
// events: a write in place closes the file, a replacement renames a file
// onto its name.
class WriteCounter {
 public:
  explicit WriteCounter(const std::string& folder) : fd_(inotify_init1(IN_NONBLOCK)) {
    if (fd_ >= 0) inotify_add_watch(fd_, folder.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO);
  }
  ~WriteCounter() {
    if (fd_ >= 0) close(fd_);
  }
  bool Ready() const { return fd_ >= 0; }
  // The writes of `name` since the last look; -1 when events were lost.
  int Take(const std::string& name) {
    std::map<std::string, int> counts;
    alignas(inotify_event) char buffer[65536];
    for (ssize_t n; (n = read(fd_, buffer, sizeof buffer)) > 0;) {
      for (char* at = buffer; at < buffer + n;) {
        auto* event = reinterpret_cast<inotify_event*>(at);
        if (event->mask & IN_Q_OVERFLOW) return -1;
        if (event->len > 0) ++counts[event->name];
        at += sizeof(inotify_event) + event->len;
      }
    }
    return counts[name];
  }

 private:
  int fd_;
};

}  // namespace

TEST(GameClr, ThreeInARowStoreOneTwoTwo) {
  GameFolder game;
  game.Script("main", "*gameclr\nあ▼\n*gameclr\nい▼\n*gameclr\nう▼");
  EngineSession session(game);
  engine::Engine& e = session.Engine();
  for (int expected : {1, 2, 2}) {
    ASSERT_EQ(session.Events("until-wait 5000\n"), 0);
    EXPECT_EQ(Stored(session, "Clear"), expected);
    EXPECT_EQ(e.State().run.records.clearCount, expected);
    EXPECT_EQ(e.State().saved.banks.vVars[777], expected);
    ASSERT_EQ(session.Events("click 100 100\n"), 0);
  }
}

// A script that loops over gameclr without ever waiting: the store is
// written when the clear count becomes 1 and 2, and then no more; the seen
// record, written at start-up, has nothing new to write.
TEST(GameClr, ALoopingScriptWritesTheFilesOnlyWhenTheyChange) {
  GameFolder game;
  game.Script("main", ":A\n*gameclr\n*go A");
  const std::string config = testsupport::MakeTempDir("config");
  WriteCounter configWrites(config), gameWrites(game.Path());
  ASSERT_TRUE(configWrites.Ready() && gameWrites.Ready());
  EngineSession session(game, config);
  EXPECT_EQ(gameWrites.Take("seen.qx"), 1) << "start-up creates the seen record";
  // Every pass runs thousands of lines of the loop.
  ASSERT_EQ(session.Events("run 100\n"), 0);
  EXPECT_EQ(Stored(session, "Clear"), 2);
  EXPECT_EQ(session.Engine().State().saved.banks.vVars[777], 2);
  EXPECT_EQ(configWrites.Take("settings.ini"), 2);
  EXPECT_EQ(gameWrites.Take("seen.qx"), 0);
}

// The store cannot be written where a folder stands for its file: the engine
// shows its own text, and the line on standard error also says why.
TEST(GameClr, AStoreThatCannotBeWrittenSaysWhy) {
  GameFolder game;
  game.Script("main", "*gameclr\n*calc V001=1");
  const std::string config = testsupport::MakeTempDir("config");
  std::filesystem::create_directories(config + "/settings.ini");
  testing::internal::CaptureStderr();
  std::vector<std::string> errors;
  {
    EngineSession session(game, config);
    ASSERT_EQ(session.Events("until-wait 5000\n"), 0);
    EXPECT_EQ(session.Engine().State().saved.banks.vVars[1], 1) << "the script goes on";
    errors = session.Platform().ShownErrors();
  }
  const std::string lines = testing::internal::GetCapturedStderr();
  const std::string shown = "設定を保存できません: " + config + "/settings.ini";
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors[0], shown);
  EXPECT_NE(lines.find("quenlow: " + shown + " (Is a directory)\n"), std::string::npos) << lines;
}
