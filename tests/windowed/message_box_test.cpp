// The message box of a start-up error ends with the program: SIGTERM and
// SIGINT end the program and the process that SDL shows the box from, and
// its window goes with them.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "test_support.h"
#include "x_display.h"

using testsupport::Background;
using testsupport::XDisplay;

namespace {

std::vector<pid_t> Children(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
  std::vector<pid_t> children;
  for (pid_t child; in >> child;) children.push_back(child);
  return children;
}

// Gone, or a zombie that nobody has reaped yet.
bool Ended(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat;
  std::getline(in, stat);
  const size_t close = stat.rfind(')');
  return stat.empty() || (close != std::string::npos && close + 2 < stat.size() && stat[close + 2] == 'Z');
}

bool AllEnded(const std::vector<pid_t>& pids) {
  for (int attempt = 0; attempt < 250; ++attempt) {
    bool ended = true;
    for (pid_t pid : pids) ended = ended && Ended(pid);
    if (ended) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

// The visible top-level windows named Quenlow. SDL's box names itself in
// UTF-8, which xdotool's name search does not read; its window name does.
std::vector<std::string> QuenlowWindows(const XDisplay& display) {
  std::string ids;
  testsupport::RunCommand(display.Env() + "xdotool search --onlyvisible --maxdepth 1 --class '' 2>/dev/null",
                          &ids);
  std::vector<std::string> named;
  for (size_t at = 0; at < ids.size();) {
    const size_t end = std::min(ids.find('\n', at), ids.size());
    const std::string id = ids.substr(at, end - at);
    at = end + 1;
    std::string name;
    testsupport::RunCommand(display.Env() + "xdotool getwindowname " + id + " 2>/dev/null", &name);
    if (name == "Quenlow\n") named.push_back(id);
  }
  return named;
}

struct BoxCase {
  const char* name;
  // The game folder: a file where the folder should be (the box before
  // SDL starts), or an empty archive (the box while the engine starts).
  bool emptyArchive;
  int signal;
};

void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }

class MessageBox : public testing::TestWithParam<BoxCase> {
 protected:
  XDisplay display;
};

TEST_P(MessageBox, EndsWithTheProgram) {
  if (!display.Ready()) GTEST_SKIP() << "no X display and no Xvfb";
  const std::string dir = testsupport::MakeTempDir("box");
  std::string game = dir + "/not-a-folder";
  testsupport::WriteFileText(game, "");
  if (GetParam().emptyArchive) {
    game = dir + "/game";
    std::filesystem::create_directories(game);
    testsupport::WriteFileText(game + "/mg_data.stf", "");
  }
  Background program(display.Env() + "SDL_AUDIODRIVER=dummy " +
                     testsupport::Quote(testsupport::QuenlowProgram()) + " --game " + game +
                     " --config-dir " + dir + "/config");
  std::vector<std::string> windows;
  for (int attempt = 0; attempt < 200 && windows.empty() && program.Running(); ++attempt) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    windows = QuenlowWindows(display);
  }
  ASSERT_FALSE(windows.empty()) << "no message box came up";
  const std::vector<pid_t> box = Children(program.Pid());
  ASSERT_FALSE(box.empty()) << "the box has no process of its own";
  ASSERT_TRUE(program.Running());
  ::kill(program.Pid(), GetParam().signal);
  program.Wait(10);
  EXPECT_FALSE(program.Running()) << "the program waits for OK";
  EXPECT_TRUE(AllEnded(box)) << "the box's process stayed behind";
  EXPECT_TRUE(QuenlowWindows(display).empty()) << "the box's window stayed";
}

const BoxCase kBoxes[] = {
    {"BeforeSdlStartsOnSigterm", false, SIGTERM},
    {"BeforeSdlStartsOnSigint", false, SIGINT},
    {"WhileTheEngineStartsOnSigterm", true, SIGTERM},
    {"WhileTheEngineStartsOnSigint", true, SIGINT},
};

INSTANTIATE_TEST_SUITE_P(StartErrors, MessageBox, testing::ValuesIn(kBoxes),
                         [](const testing::TestParamInfo<BoxCase>& paramInfo) {
                           return paramInfo.param.name;
                         });

}  // namespace
