// Start-up and shutdown of the engine, and the reset of the presentation.
#include <algorithm>
#include <string>

#include "engine/engine.h"
#include "formats/archive_format.h"

namespace engine {

using host::BorderStyle;
using render::PixelFormat;
using render::Surface;

namespace {

constexpr int kOuterWidth = 648, kOuterHeight = 512;
constexpr const char* kMenuFont = "ＭＳＰゴシック";

engine::scene::SurfacePtr NewSurface(int width, int height, PixelFormat format) {
  return std::make_unique<Surface>(width, height, format);
}

engine::scene::SurfacePtr FromResource(const char* name) {
  auto surface = std::make_unique<Surface>();
  surface->LoadFromResourceName(name);
  return surface;
}

void SetStartFont(Surface& surface) {
  surface.font.pitch = render::FontPitch::fpFixed;
  surface.font.height = 16;
  surface.font.name = kMenuFont;
  surface.font.bold = true;
}

}  // namespace

Engine::Engine(host::Platform& platform, std::string translationDir)
    : StateParts(state_),
      platform_(platform),
      window_(platform.CreateWindow(host::WindowRole::Main)),
      saveFolder_(platform.Files().Root(), platform.SaveDir()),
      faults_(platform, [this] { return FaultLocation(); }),
      sound_(platform, state_.presentation.sound, faults_),
      windowPicture(window_->Picture()),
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
  records.clearCount = ReadSetting("Clear") != 0;

  // On a 640- or 480-pixel screen the window has no border and the
  // message window always sits on the main picture.
  const int screenWidth = platform_.ScreenWidth(), screenHeight = platform_.ScreenHeight();
  if (screenWidth == 640 || screenHeight == 480) {
    window_->SetBorderStyle(BorderStyle::bsNone);
    message.floatingWindow = 0;
  }

  // Outer size and place first; the client size then keeps left and top.
  window_->SetWidth(kOuterWidth);
  window_->SetHeight(kOuterHeight);
  window_->SetLeft((screenWidth - kOuterWidth) / 2);
  window_->SetTop((screenHeight - kOuterHeight) / 2);
  window_->SetClientWidth(640);
  window_->SetClientHeight(480);
  windowPicture.SetSize(640, 480);

  // The long-lived surfaces, with the fonts they start with.
  pictures.bmpBackground = NewSurface(windowPicture.Width(), windowPicture.Height(), PixelFormat::pf16bit);
  pictures.bmpSprite = NewSurface(windowPicture.Width(), windowPicture.Height(), PixelFormat::pf16bit);
  pictures.bmpScreen = NewSurface(windowPicture.Width(), windowPicture.Height(), PixelFormat::pf16bit);
  pictures.bmpText = NewSurface(576, 96, PixelFormat::pfDevice);
  SetStartFont(*pictures.bmpText);
  pictures.bmpText->SetPixelFormat(PixelFormat::pf24bit);
  pictures.bmpDither = FromResource("DIZA");
  pictures.bmpTextBack = FromResource("TEXT_BG");
  pictures.bmpTextBack->SetPixelFormat(PixelFormat::pf24bit);
  pictures.bmpGlyph = NewSurface(32, 32, PixelFormat::pfDevice);
  SetStartFont(*pictures.bmpGlyph);
  pictures.bmpHeart = FromResource("HEART");
  pictures.bmpMenu = NewSurface(276, 36, PixelFormat::pfDevice);
  SetStartFont(*pictures.bmpMenu);
  pictures.bmpMenuBack = FromResource("SELECTBG");
  pictures.decodeStream.clear();

  // A fresh presentation and empty banks; V777 carries the game-cleared mark.
  ResetPresentation();
  banks.flagBits.fill(0);
  records.seenA.fill(0);
  records.seenB.fill(0);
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
  pictures.bmpBackground.reset();
  pictures.bmpSprite.reset();
  pictures.bmpScreen.reset();
  pictures.bmpTextBack.reset();
  pictures.bmpText.reset();
  pictures.bmpGlyph.reset();
  pictures.bmpHeart.reset();
  pictures.bmpMenu.reset();
  pictures.bmpMenuBack.reset();
  pictures.bmpDither.reset();
  overlayImages.Clear();
  pictures.decodeStream.clear();
}

void Engine::ResetPresentation() {
  script.caseState = engine::script::CaseState::None;
  message.textDelay = 1;
  message.textWindowOpen = 0;
  timing.clickWait = ClickWait::None;
  timing.waitTicks = 0;
  menus.menuMode = engine::menus::MenuMode::None;
  script.inSubScript = 0;
  script.inCall = 0;
  script.novelMode = 0;
  menus.clickLatch = 0;
  pictures.overlayVisible = 0;
  timing.skipMode = 0;
  pictures.overlayPending = 0;
}

}  // namespace engine
