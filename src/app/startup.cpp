// Start-up and shutdown of the engine, and the reset of the presentation.
#include <algorithm>

#include "app/engine.h"
#include "forms/floating_window.h"
#include "forms/variable_editor.h"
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

TForm1::TForm1(platform::Platform& platform)
    : platform_(platform),
      window_(platform.CreateWindow(platform::WindowRole::Main)),
      Image1(window_->Picture()) {
  window_->SetBorderStyle(BorderStyle::bsDialog);
  window_->SetClientWidth(640);
  window_->SetClientHeight(481);
  window_->SetCaption("Quenlow");
  window_->mouse.down = [this](platform::MouseButton b, int x, int y) { Image1MouseDown(b, x, y); };
  window_->mouse.move = [this](int x, int y) { Image1MouseMove(x, y); };
  window_->mouse.up = [this](platform::MouseButton b, int x, int y) { Image1MouseUp(b, x, y); };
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
  // 1. Settings.
  bgmEnabled = ReadSetting("BGM") == 0;
  voiceEnabled = ReadSetting("Wave") == 0;
  floatingWindow = ReadSetting("TextWind") != 0;
  fastText = ReadSetting("Delay") == 0;
  graphicMode = ReadSetting("GMode") + 1;
  clearCount = ReadSetting("Clear") != 0;

  // 2. On a 640- or 480-pixel screen the window has no border and the
  // message window always sits on the main picture.
  const int screenWidth = platform_.ScreenWidth(), screenHeight = platform_.ScreenHeight();
  if (screenWidth == 640 || screenHeight == 480) {
    window_->SetBorderStyle(BorderStyle::bsNone);
    floatingWindow = 0;
  }

  // 3. Outer size and place first; the client size then keeps left and top.
  window_->SetWidth(kOuterWidth);
  window_->SetHeight(kOuterHeight);
  window_->SetLeft((screenWidth - kOuterWidth) / 2);
  window_->SetTop((screenHeight - kOuterHeight) / 2);
  window_->SetClientWidth(640);
  window_->SetClientHeight(480);
  Image1.SetSize(640, 480);

  // 4. Surfaces.
  bmpBackground = NewSurface(Image1.Width(), Image1.Height(), PixelFormat::pf16bit);
  bmpSprite = NewSurface(Image1.Width(), Image1.Height(), PixelFormat::pf16bit);
  bmpScreen = NewSurface(Image1.Width(), Image1.Height(), PixelFormat::pf16bit);
  bmpText = NewSurface(576, 96, PixelFormat::pfDevice);
  SetStartFont(*bmpText);
  bmpText->SetPixelFormat(PixelFormat::pf24bit);
  bmpDither = FromResource("DIZA");
  bmpTextBack = FromResource("TEXT_BG");
  bmpTextBack->SetPixelFormat(PixelFormat::pf24bit);
  bmpGlyph = NewSurface(32, 32, PixelFormat::pfDevice);
  SetStartFont(*bmpGlyph);
  bmpHeart = FromResource("HEART");
  bmpMenu = NewSurface(276, 36, PixelFormat::pfDevice);
  SetStartFont(*bmpMenu);
  bmpMenu->brush.color = platform::clGray;
  bmpMenuBack = FromResource("SELECTBG");
  decodeStream.clear();

  // 5.-7. Presentation and banks.
  ResetPresentation();
  flagBits.fill(0);
  seenA.fill(0);
  seenB.fill(0);
  vVars.fill(0);
  sVars.fill(0);
  vVars[777] = clearCount;

  // 8.-9. The seen record joins here; the players open no file yet.
  MediaPlayerCD->SetDeviceType(platform::DeviceType::dtSequencer);
  MediaPlayerCD->SetWait(false);
  MediaWV->SetWait(false);
  MediaWV->SetDeviceType(platform::DeviceType::dtWaveAudio);

  // 10.-11.
  ReadArchiveDirectory();
  LoadScript("main");
}

void TForm1::FormDestroy() {
  PlayMusic(0);
  bmpBackground.reset();
  bmpSprite.reset();
  bmpScreen.reset();
  bmpTextBack.reset();
  bmpText.reset();
  bmpGlyph.reset();
  bmpHeart.reset();
  bmpMenu.reset();
  bmpMenuBack.reset();
  bmpDither.reset();
  ImageList1.Clear();
  decodeStream.clear();
}

void TForm1::ResetPresentation() {
  caseState = 0;
  textDelay = 1;
  textWindowOpen = 0;
  clickWait = 0;
  waitTicks = 0;
  menuMode = 0;
  inSubScript = 0;
  inCall = 0;
  novelMode = 0;
  clickLatch = 0;
  overlayVisible = 0;
  autoAdvance = 0;
  overlayPending = 0;
}
