// What the desktop platform gave the engine: windows, media players, the
// message loop with its idle handler and 60 ms timer, ProcessMessages, Sleep,
// message boxes and the clock. Two back ends: SDL2 and headless.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "base/game_files.h"
#include "host/file_dialog.h"
#include "host/harness.h"
#include "host/media_player.h"
#include "host/window.h"

namespace host {

struct LoopHandlers {
  std::function<void()> idle;   // called whenever the loop is idle
  std::function<void()> timer;  // every 60 ms
  // True while an idle pass would only keep time: the engine waits for the
  // player. A loop may then sleep until the next tick or input and hand the
  // passes it left out to `idleSkipped`, so that the time still counts.
  std::function<bool()> idleWaits = {};
  std::function<void(int passes)> idleSkipped = {};
};

class Platform {
 public:
  explicit Platform(std::string configDir) : configDir_(std::move(configDir)) {}
  virtual ~Platform() = default;
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;

  virtual std::unique_ptr<Window> CreateWindow(WindowRole role) = 0;
  // `channel` names the player: "music" or "voice".
  virtual std::unique_ptr<MediaPlayer> CreateMediaPlayer(std::string channel) = 0;

  virtual int ScreenWidth() const = 0;
  virtual int ScreenHeight() const = 0;

  // Runs the message loop until the main window closes (or, headless, the
  // event script ends). Returns the exit status.
  virtual int Run(const LoopHandlers& handlers) = 0;
  // Shows `window` and handles messages until it is hidden again (its close
  // box): the timer and the idle handler go on, and no other window gets
  // mouse input meanwhile.
  virtual void RunModal(Window& window) = 0;
  // Handles every pending message (mouse, timer, paint) and returns.
  virtual void ProcessMessages() = 0;
  virtual void Sleep(int ms) = 0;
  // Paces the frames of a transition at one per 16 ms.
  virtual void FramePause() = 0;
  // Milliseconds since start-up completed.
  virtual int64_t Now() const = 0;

  // The file-open dialog in `texts`; nullopt when cancelled.
  virtual std::optional<std::string> OpenFileDialog(std::string_view initialDir,
                                                    const FileDialogTexts& texts) = 0;

  // The top-level error handler: shows the text and lets the program run on.
  // The line on standard error adds `detail` (English, naming the file).
  void ReportError(std::string_view utf8, std::string_view detail = {});
  // A fault of the game's data that the engine passes over (a missing
  // picture or voice): a line on standard error, no message box. A headless
  // run lists it with the errors shown.
  virtual void ReportDataFault(std::string_view utf8);
  // The same for a failure that may come again and again (a file that cannot
  // be written): a text already shown is not shown a second time.
  void ReportErrorOnce(std::string_view utf8, std::string_view detail = {});
  // What a headless run records for its harness; nullptr where nothing is
  // recorded.
  virtual HarnessRecord* Harness() { return nullptr; }

  const std::string& ConfigDir() const { return configDir_; }
  // The folder the player chose for save files; empty: the engine decides.
  void SetSaveDir(std::string dir) { saveDir_ = std::move(dir); }
  const std::string& SaveDir() const { return saveDir_; }
  base::GameFiles& Files() { return files_; }

 protected:
  virtual void ShowMessageBox(std::string_view utf8) = 0;
  // Runs a handler under the top-level error handler.
  void Dispatch(const std::function<void()>& handler);

 private:
  std::string configDir_;
  std::string saveDir_;
  std::set<std::string, std::less<>> reportedOnce_;
  base::GameFiles files_;
};

}  // namespace host
