// Small game folders built with the same archive and picture writers the
// tools use, and the real engine run on them headless, in this process.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "formats/reader_options.h"
#include "harness/probe.h"
#include "host/headless/headless_platform.h"
#include "render/surface.h"
#include "windows/side_windows.h"

namespace testsupport {

class GameFolder {
 public:
  // A fresh folder under the test's temporary directory.
  explicit GameFolder(const std::string& tag = "game");
  const std::string& Path() const { return path_; }

  // A script of UTF-8 lines (one script line a text line), converted to code
  // page 932; the archive is written again with every script added so far.
  GameFolder& Script(const std::string& name, const std::string& utf8Lines);
  // The same with raw bytes of the record (lines ending in zero bytes).
  GameFolder& RawScript(const std::string& name, std::vector<uint8_t> record);
  // Writes the archive without the writer's checks, for records that break
  // the format's limits (a line longer than 255 bytes).
  GameFolder& Unchecked();
  // A picture file: the surface as a BMP in its own depth, PRS-encoded.
  GameFolder& Picture(const std::string& relativePath, const render::Surface& picture);
  GameFolder& File(const std::string& relativePath, const std::vector<uint8_t>& bytes);
  // A main script that runs `before`, then waits for a click on a line of
  // text before it sets V001 to 1 and runs `after`: nothing runs while a test
  // looks at the waiting game.
  GameFolder& WaitingMain(const std::string& before = "", const std::string& after = "");

 private:
  void WriteArchive();
  std::string path_;
  std::vector<std::pair<std::string, std::vector<uint8_t>>> scripts_;
  bool unchecked_ = false;
};

// A fresh config folder whose settings.ini names the translation `folder`.
std::string ConfigNamingTranslation(const std::string& folder);

// The engine with the windows beside it on the headless platform. The game folder is
// the platform's file root; nothing changes the working directory.
class EngineSession {
 public:
  // Makes the platform from its options: a test's own headless platform
  // that watches what the engine does.
  using PlatformMaker = std::function<std::unique_ptr<host::headless::HeadlessPlatform>(
      const host::headless::HeadlessOptions&)>;

  explicit EngineSession(const GameFolder& game, std::string configDir = {}, int screenWidth = 1920,
                         int screenHeight = 1080, const PlatformMaker& makePlatform = {});
  ~EngineSession();

  // Runs event-script lines; returns the exit status as the program would.
  int Events(const std::string& lines);
  engine::Engine& Engine() { return *engine_; }
  windows::SideWindows& Windows() { return *windows_; }
  windows::SettingsDialog& Settings() { return windows_->settings; }
  // The state JSON of the harness's `state` line.
  std::string StateJson() { return probe_->StateJson(); }
  host::headless::HeadlessPlatform& Platform() { return *platform_; }
  const std::string& ConfigDir() const { return configDir_; }

 private:
  std::string configDir_;
  std::unique_ptr<host::headless::HeadlessPlatform> platform_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<windows::SideWindows> windows_;
  std::unique_ptr<harness::Probe> probe_;
};

// A reader's option as the options window stores it, taken over as when the
// window closes.
void ChooseReaderOption(engine::Engine& engine, formats::ReaderOption option, int value);

}  // namespace testsupport
