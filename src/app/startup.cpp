// Start-up and shutdown of the engine, and the reset of the presentation.
#include <algorithm>
#include <string>

#include "app/engine.h"
#include "forms/floating_window.h"
#include "forms/variable_editor.h"
#include "script/archive_format.h"
#include "ui/settings_dialog.h"

using platform::BorderStyle;
using platform::PixelFormat;
using platform::Surface;

namespace {

constexpr int kOuterWidth = 648, kOuterHeight = 512;
constexpr const char* kMenuFont = "ＭＳＰゴシック";

SurfacePtr NewSurface(int width, int height, PixelFormat format) {
  return std::make_unique<Surface>(width, height, format);
}

SurfacePtr FromResource(const char* name) {
  auto surface = std::make_unique<Surface>();
  surface->LoadFromResourceName(name);
  return surface;
}

void SetStartFont(Surface& surface) {
  surface.font.pitch = platform::FontPitch::fpFixed;
  surface.font.height = 16;
  surface.font.name = kMenuFont;
  surface.font.bold = true;
}

}  // namespace

TForm1::TForm1(platform::Platform& platform, std::string translationDir)
    : platform_(platform),
      window_(platform.CreateWindow(platform::WindowRole::Main)),
      saveFolder_(platform.Files().Root(), platform.SaveDir()),
      Image1(window_->Picture()),
      translationDir_(std::move(translationDir)) {
  window_->SetBorderStyle(BorderStyle::bsDialog);
  window_->SetClientWidth(640);
  window_->SetClientHeight(481);
  window_->SetCaption("Quenlow");
  window_->mouse.down = [this](platform::MouseButton b, int x, int y) { Image1MouseDown(b, x, y); };
  window_->mouse.move = [this](int x, int y) { Image1MouseMove(x, y); };
  window_->mouse.up = [this](platform::MouseButton b, int x, int y) { Image1MouseUp(b, x, y); };
  window_->keys.down = [this](platform::Key key, int x, int y) { FormKeyDown(key, x, y); };
  window_->keys.up = [this](platform::Key key, int x, int y) { FormKeyUp(key, x, y); };
  window_->mouse.wheel = [this](int steps, int x, int y) { Image1MouseWheel(steps, x, y); };
  MediaPlayerCD = platform.CreateMediaPlayer("music");
  MediaWV = platform.CreateMediaPlayer("voice");
  if (platform::HarnessRecord* harness = platform.Harness()) harness->SetProbe(this);
  FormCreate();
}

TForm1::~TForm1() {
  if (platform::HarnessRecord* harness = platform_.Harness()) harness->SetProbe(nullptr);
  FormDestroy();
}

void TForm1::AttachForms(TForm2* form2, TForm3* form3, TForm4* form4) {
  Form2 = form2;
  Form3 = form3;
  Form4 = form4;
}

void TForm1::FormCreate() {
  StartEngine();
  // The idle handler is the platform loop's: Run() is handed AppIdle.
}

void TForm1::StartEngine() {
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
  Image1.SetSize(640, 480);

  // The long-lived surfaces, with the fonts they start with.
  pictures.bmpBackground = NewSurface(Image1.Width(), Image1.Height(), PixelFormat::pf16bit);
  pictures.bmpSprite = NewSurface(Image1.Width(), Image1.Height(), PixelFormat::pf16bit);
  pictures.bmpScreen = NewSurface(Image1.Width(), Image1.Height(), PixelFormat::pf16bit);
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
  pictures.bmpMenu->brush.color = platform::clGray;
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
  MediaPlayerCD->SetDeviceType(platform::DeviceType::dtSequencer);
  MediaPlayerCD->SetWait(false);
  MediaWV->SetWait(false);
  MediaWV->SetDeviceType(platform::DeviceType::dtWaveAudio);

  // The archive's directory, read once, a translation if there is one, and
  // the first script. Without a playable main no script runs; the window and
  // the system menu still work.
  ReadArchiveDirectory();
  OpenTranslations(translationDir_);
  if (!LoadScript("main"))
    platform_.ReportError(std::string(archive::kArchiveFileName) +
                          " holds no playable main: " + NoMainReason());
}

std::string TForm1::NoMainReason() const {
  if (directoryBytes_ < 0) return "the file cannot be read";
  if (directoryBytes_ == 0) return "the file is empty";
  if (directoryBytes_ < archive::kDirectorySize)
    return "the file is " + std::to_string(directoryBytes_) + " bytes long, shorter than its " +
           std::to_string(archive::kDirectorySize) + "-byte directory";
  return loadFault_;
}

void TForm1::FormDestroy() {
  PlayMusic(0);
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
  ImageList1.Clear();
  pictures.decodeStream.clear();
}

void TForm1::ResetPresentation() {
  script.caseState = script::CaseState::None;
  message.textDelay = 1;
  message.textWindowOpen = 0;
  timing.clickWait = ClickWait::None;
  timing.waitTicks = 0;
  menus.menuMode = ui::MenuMode::None;
  script.inSubScript = 0;
  script.inCall = 0;
  script.novelMode = 0;
  menus.clickLatch = 0;
  pictures.overlayVisible = 0;
  timing.autoAdvance = 0;
  pictures.overlayPending = 0;
}
