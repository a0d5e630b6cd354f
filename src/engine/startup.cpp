// Start-up and shutdown of the engine, and the reset of the presentation.
#include <string>

#include "engine/engine.h"
#include "formats/archive_format.h"

namespace engine {

using host::BorderStyle;

namespace {

constexpr int kOuterWidth = 648, kOuterHeight = 512;

}  // namespace

Engine::Engine(host::Platform& platform, std::string translationDir)
    : StateParts(state_),
      platform_(platform),
      window_(platform.CreateWindow(host::WindowRole::Main)),
      saveFolder_(platform.Files().Root(), platform.SaveDir()),
      faults_(platform, [this] { return FaultLocation(); }),
      sound_(platform, state_.presentation.sound, faults_),
      windowPicture(window_->Picture()),
      scene_(state_.presentation.pictures, platform, faults_, windowPicture, overlayImages),
      messageWindow_(state_.presentation.message, state_.presentation.backlog, scene_),
      menus_(state_.run.menus, state_.run.records),
      viewer_(state_.run.viewer),
      translationDir_(std::move(translationDir)) {
  window_->SetBorderStyle(BorderStyle::bsDialog);
  window_->SetClientWidth(640);
  window_->SetClientHeight(481);
  window_->SetCaption("Quenlow");
  window_->mouse.down = [this](host::MouseButton b, int x, int y) { MouseDown(b, x, y); };
  window_->mouse.move = [this](int x, int y) { MouseMove(x, y); };
  window_->mouse.up = [this](host::MouseButton b, int x, int y) { MouseUp(b, x, y); };
  window_->keys.down = [this](host::Key key, int x, int y) { KeyDown(key, x, y); };
  window_->keys.up = [this](host::Key key, int x, int y) { KeyUp(key, x, y); };
  window_->mouse.wheel = [this](int steps, int x, int y) { MouseWheel(steps, x, y); };
  StartUp();
}

Engine::~Engine() { ShutDown(); }

void Engine::StartUp() {
  StartEngine();
  // The idle handler is the platform loop's: Run() is handed AppIdle.
}

void Engine::StartEngine() {
  // The player's settings.
  ReadSettings();
  menus_.SetClearCount(ReadSetting("Clear") != 0);

  // On a 640- or 480-pixel screen the window has no border and the
  // message window always sits on the main picture.
  const int screenWidth = platform_.ScreenWidth(), screenHeight = platform_.ScreenHeight();
  if (screenWidth == 640 || screenHeight == 480) {
    window_->SetBorderStyle(BorderStyle::bsNone);
    messageWindow_.SetFloating(false);
  }

  // Outer size and place first; the client size then keeps left and top.
  window_->SetWidth(kOuterWidth);
  window_->SetHeight(kOuterHeight);
  window_->SetLeft((screenWidth - kOuterWidth) / 2);
  window_->SetTop((screenHeight - kOuterHeight) / 2);
  window_->SetClientWidth(640);
  window_->SetClientHeight(480);
  windowPicture.SetSize(640, 480);

  scene_.CreateSurfaces();

  // A fresh presentation and empty banks; V777 carries the game-cleared mark.
  ResetPresentation();
  banks.flagBits.fill(0);
  menus_.ClearSeen();
  banks.vVars.fill(0);
  banks.sVars.fill(0);
  banks.vVars[777] = records.clearCount;

  // The stored seen marks join the emptied ones. The two players get their
  // devices but open no file yet.
  WriteSeenRecord();
  sound_.PrepareDevices();
  TakeReaderOptions();

  // The archive's directory, read once, a translation if there is one, and
  // the first script. Without a playable main no script runs; the window and
  // the system menu still work.
  ReadArchiveDirectory();
  OpenTranslations(translationDir_);
  if (!LoadScript("main"))
    platform_.ReportError(std::string(formats::kArchiveFileName) +
                          " holds no playable main: " + NoMainReason());
  else if (directoryBytes_ < formats::kDirectorySize)
    // The directory's missing bytes read as zeros; what they held is lost.
    platform_.ReportError(std::string(formats::kArchiveFileName) + " is cut short: " + NoMainReason());
}

std::string Engine::NoMainReason() const {
  if (directoryBytes_ < 0) return "the file cannot be read";
  if (directoryBytes_ == 0) return "the file is empty";
  if (directoryBytes_ < formats::kDirectorySize)
    return "the file is " + std::to_string(directoryBytes_) + " bytes long, shorter than its " +
           std::to_string(formats::kDirectorySize) + "-byte directory";
  return loadFault_;
}

void Engine::ShutDown() {
  WriteReadText();
  sound_.PlayMusic(0);
  scene_.ReleaseSurfaces();
}

void Engine::ResetPresentation() {
  script.caseState = engine::script::CaseState::None;
  messageWindow_.SetDelay(1);
  messageWindow_.Close();
  timing.clickWait = ClickWait::None;
  timing.waitTicks = 0;
  menus_.Close();
  script.inSubScript = 0;
  script.inCall = 0;
  script.novelMode = 0;
  menus_.ReleaseClick();
  scene_.SetOverlayVisible(false);
  timing.skipMode = 0;
  scene_.SetOverlayPending(false);
}

}  // namespace engine
