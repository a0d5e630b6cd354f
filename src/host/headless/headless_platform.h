// The headless back end: no window, no sound device, no real clock. A
// virtual clock starts at 0 when start-up is complete; an event script says
// what the player does. The same script on the same data always gives the
// same result. It keeps the harness's record of the run: what the players
// did and which errors were shown.
#pragma once

#include <cstdint>
#include <deque>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/platform.h"

namespace host::headless {

struct HeadlessOptions {
  std::string configDir;
  int screenWidth = 1920;
  int screenHeight = 1080;
  std::string eventsPath;  // "-" for standard input
  // Relative paths of shots and state files are taken from here (the game
  // folder becomes the working directory).
  std::string workingDir = ".";
};

class HeadlessWindow;

class HeadlessPlatform : public Platform {
 public:
  static constexpr int kIdleMs = 20;
  static constexpr int kTickMs = 60;
  static constexpr int kFrameMs = 16;

  explicit HeadlessPlatform(HeadlessOptions options);
  ~HeadlessPlatform() override;

  std::unique_ptr<Window> CreateWindow(WindowRole role) override;
  std::unique_ptr<MediaPlayer> CreateMediaPlayer(std::string channel) override;
  int ScreenWidth() const override { return options_.screenWidth; }
  int ScreenHeight() const override { return options_.screenHeight; }

  // Reads and runs the event script; 0 when it ran to its end (or quit), 1
  // when a command could not be carried out (reported on standard error).
  int Run(const LoopHandlers& handlers) override;
  // Goes on with the event script from inside the dialog, until a command
  // closes the dialog or the script ends.
  void RunModal(Window& window) override;
  void ProcessMessages() override;
  void Sleep(int ms) override { now_ += ms > 0 ? ms : 0; }
  void FramePause() override { now_ += kFrameMs; }
  int64_t Now() const override { return now_; }
  std::optional<std::string> OpenFileDialog(std::string_view initialDir,
                                            const FileDialogTexts& texts) override;
  void ReportDataFault(std::string_view utf8) override;
  HarnessRecord* Harness() override { return &record_; }
  const std::vector<std::string>& AudioLog() const { return record_.AudioLog(); }
  const std::vector<std::string>& ShownErrors() const { return record_.ShownErrors(); }
  // The words of the file dialog opened last.
  const FileDialogTexts& DialogTexts() const { return dialogTexts_; }

  // Takes the loop's handlers and shows the main window, as Run does first;
  // then RunScript runs event-script lines from a stream. Tests drive the
  // engine this way; Run does both.
  void Start(const LoopHandlers& handlers);
  int RunScript(std::istream& in, const std::string& sourceName);

 protected:
  void ShowMessageBox(std::string_view utf8) override;

 private:
  friend class HeadlessWindow;
  // The event script being read; modal dialogs read on from it.
  struct Input {
    std::istream* in = nullptr;
    std::string sourceName;
    int lineNumber = 0;
  };

  // Runs the next command of the script; false at its end or after a
  // command that failed.
  bool RunNextCommand();
  void Execute(const std::vector<std::string>& words);
  void AdvanceBy(int64_t ms, bool untilWait);
  void DispatchDueTicks();
  void Mouse(Window& window, const std::vector<std::string>& words, size_t first);
  bool TakesMouse(const Window& window) const;
  void Press(Window& window, MouseButton button, bool down, int x, int y);
  void ClickItem(Window& window, const std::string& name, const std::string& item);
  // CONTROL ITEM or close, in the open dialog of `role`.
  struct DialogWords {
    WindowRole role;
    std::string command;  // the event word
    std::string control;  // what its first argument names, for the usage
    std::string what;     // the dialog, for a message
  };
  void DialogCommand(const std::vector<std::string>& words, const DialogWords& dialog);
  void KeyCommand(const std::vector<std::string>& words);
  void Wheel(const std::vector<std::string>& words);
  void Editor(const std::vector<std::string>& words);
  void Shot(const std::vector<std::string>& words);
  void State(const std::vector<std::string>& words);
  Window* FindWindow(WindowRole role) const;
  std::string OutputPath(const std::string& path) const;
  bool MainClosed() const;

  EngineProbe* Probe() const { return record_.Probe(); }

  HeadlessOptions options_;
  HarnessRecord record_;
  LoopHandlers handlers_;
  int64_t now_ = 0;
  int64_t nextTick_ = kTickMs;
  bool inTick_ = false;
  std::vector<HeadlessWindow*> windows_;
  Input input_;
  bool failed_ = false;
  Window* modal_ = nullptr;
  // Where the event script last put the pointer on the main picture; keys
  // act there.
  int pointerX_ = 0, pointerY_ = 0;
  std::deque<std::optional<std::string>> dialogAnswers_;
  FileDialogTexts dialogTexts_;
};

}  // namespace host::headless
