#include "host/sdl/sdl_platform.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <string_view>
#include <variant>

#include "base/error.h"
#include "host/file_dialog.h"
#include "host/harness.h"
#include "host/sdl/gamepad.h"
#include "host/sdl/geometry.h"
#include "host/sdl/message_box.h"
#include "host/sdl/registry.h"
#include "host/sdl/sdl_audio.h"
#include "host/sdl/sdl_media_player.h"
#include "host/sdl/sdl_window.h"
#include "host/sdl/tick_schedule.h"
#include "host/sdl/x11_errors.h"
#include "host/sdl/x11_events.h"

namespace host::sdl {

namespace {

using sdl::Point;
using sdl::Registry;
using sdl::SdlAudio;
using sdl::SdlMediaPlayer;
using sdl::SdlWindow;

constexpr const char* kProgramName = "Quenlow";
// The engine's idle pass sleeps this long itself; a handler that does not is
// still called no more often, so the loop never spins.
constexpr int kIdlePeriodMs = 20;
constexpr int kFramePeriodMs = 16;
// SDL does some things in its event pump on its own (a signal that asks the
// program to end, the focus given to a window): when the display has nothing
// new, the pump still runs this often.
constexpr int kPumpPeriodMs = 60;

// The video drivers whose windows have a framebuffer of their own in plain
// (shared) memory. SDL would otherwise draw such a framebuffer through a GPU
// renderer, whose driver costs a 640x480 picture tens of megabytes and
// milliseconds before the first frame. Drivers without a framebuffer of
// their own are still drawn on that way.
constexpr std::array<std::string_view, 2> kFramebufferDrivers{"x11", "offscreen"};

// SDL_Init and SDL_Quit; SDL is one per process.
class SdlSession {
 public:
  SdlSession() {
    if (alive_) throw base::PlatformError("Another SDL platform is still running");
    SDL_SetHint(SDL_HINT_APP_NAME, kProgramName);
    // A full-screen window that hides itself when another takes the focus
    // looks to a player like a program that stopped.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // The first click on the window both focuses it and reaches the game.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // Only the main window's close box ends the program.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // SDL would capture every press for the window with the keyboard focus,
    // which is the floating text window once it has shown, so the main
    // window's presses would end there. The desktop's own grab keeps each
    // press with the window it went down on; SDL then holds the pointer's
    // position inside that window (see HandleButton for drags).
    SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
      throw base::PlatformError(std::string("SDL could not start: ") + SDL_GetError());
    GoOnAfterVanishedWindows();
    const char* driver = SDL_GetCurrentVideoDriver();
    // Without a display SDL falls back to a window nobody sees, and the
    // program would run for ever; one asked for by name is meant.
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if ((!asked || !*asked) &&
        (!driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
      SDL_Quit();
      throw NoDisplay("no display; use --headless for runs without a window");
    }
    // Read when the first window is first drawn; the environment variable
    // SDL_FRAMEBUFFER_ACCELERATION still decides over this.
    if (driver && std::find(kFramebufferDrivers.begin(), kFramebufferDrivers.end(), driver) !=
                      kFramebufferDrivers.end())
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_StopTextInput();
    alive_ = true;
  }
  ~SdlSession() {
    SDL_Quit();
    alive_ = false;
  }
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;

 private:
  static inline bool alive_ = false;
};

class ScopedFlag {
 public:
  explicit ScopedFlag(bool& flag) : flag_(flag) { flag_ = true; }
  ~ScopedFlag() { flag_ = false; }
  ScopedFlag(const ScopedFlag&) = delete;
  ScopedFlag& operator=(const ScopedFlag&) = delete;

 private:
  bool& flag_;
};

std::optional<MouseButton> ButtonOf(uint8_t button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return MouseButton::mbLeft;
    case SDL_BUTTON_RIGHT:
      return MouseButton::mbRight;
    case SDL_BUTTON_MIDDLE:
      return MouseButton::mbMiddle;
    default:
      return std::nullopt;
  }
}

std::optional<Key> KeyOf(SDL_Keycode code) {
  switch (code) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Enter;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_ESCAPE:
      return Key::Escape;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
      return Key::Control;
    case SDLK_F12:
      return Key::F12;
    case SDLK_PAGEUP:
      return Key::PageUp;
    case SDLK_PAGEDOWN:
      return Key::PageDown;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_a:
      return Key::A;
    case SDLK_h:
      return Key::H;
    case SDLK_F1:
      return Key::F1;
    case SDLK_TAB:
      return Key::Tab;
    default:
      return std::nullopt;
  }
}

int64_t Ticks() { return static_cast<int64_t>(SDL_GetTicks64()); }

class SdlPlatform final : public Platform {
 public:
  SdlPlatform(const SdlOptions& options, std::string soundFont);
  ~SdlPlatform() override;

  std::unique_ptr<Window> CreateWindow(WindowRole role) override;
  std::unique_ptr<MediaPlayer> CreateMediaPlayer(std::string channel) override;
  int ScreenWidth() const override { return screenWidth_; }
  int ScreenHeight() const override { return screenHeight_; }
  int Run(const LoopHandlers& handlers) override;
  void RunModal(Window& window) override;
  void ProcessMessages() override;
  void Sleep(int ms) override;
  void FramePause() override;
  int64_t Now() const override { return Ticks() - start_; }
  std::optional<std::string> OpenFileDialog(std::string_view initialDir,
                                            const FileDialogTexts& texts) override;
#ifdef __EMSCRIPTEN__
  // In the browser the page asks for the state JSON and the waits, as the
  // headless harness does (quenlow_page_state).
  HarnessRecord* Harness() override { return &record_; }
  static inline SdlPlatform* current = nullptr;
#endif

 protected:
  void ShowMessageBox(std::string_view utf8) override;

 private:
  SdlWindow* MainWindow() const;
  SdlWindow* WindowById(uint32_t id) const;
  bool MainClosed() const;
  // The message loop until `done` or the main window closes.
  void RunLoop(const std::function<bool()>& done);
  // The loop with `window` shown and modal: the timer and the idle handler
  // go on, the other windows take no presses.
  void RunModalUntil(Window& window, const std::function<bool()>& done);
  // Mouse input for `window`: none for the others while a dialog is modal.
  bool TakesMouse(const SdlWindow& window) const;
  void HandlePending();
  void Handle(const SDL_Event& event);
  void HandleButton(const SDL_MouseButtonEvent& event);
  void HandleMotion(const SDL_MouseMotionEvent& event);
  void HandleWheel(const SDL_MouseWheelEvent& event);
  void HandleWindowEvent(const SDL_WindowEvent& event);
  void HandleKey(const SDL_KeyboardEvent& event);
  // A key's press or release for the window that takes keys now.
  void SendKey(SdlWindow* window, Key key, bool down);
  // The window the game controller works: the open dialog, else the main one.
  SdlWindow* PadWindow() const;
  void HandlePad(const sdl::PadPress& press);
  // Moves the pointer as the stick and the pad are held.
  void MovePadPointer(int64_t now);
  void CloseMain();
  void RunDueTicks();
  // The engine only waits for the player: its idle passes may be left out.
  bool IdleWaits() const;
  // Counts the idle passes left out up to `now` and hands them on.
  void SkipIdlePasses(int64_t now);

  SdlSession session_;
  sdl::Gamepad gamepad_;
  int64_t lastPadMove_ = 0;
  SdlAudio audio_;
  Registry<SdlWindow> windows_;
  Registry<SdlMediaPlayer> players_;
  int scale_ = 1;
  sdl::PixelRect usable_;  // the desktop less its panels; empty off a real desktop
  bool fullscreen_ = false;
  int screenWidth_ = 0, screenHeight_ = 0;
  bool showsMessageBoxes_ = true;
  LoopHandlers handlers_;
  bool running_ = false, inTimer_ = false;
  Window* modal_ = nullptr;
  sdl::TickSchedule ticks_;
  int64_t nextIdle_ = 0;
  sdl::X11Events x11_;
  int64_t lastPump_ = 0;
  int64_t start_ = Ticks();
  int64_t lastFrame_ = std::numeric_limits<int64_t>::min() / 2;
  // The window that each key's press reached, by id (0: none); the release
  // goes there, and only there.
  std::array<uint32_t, kKeyCount> keyTargets_{};
#ifdef __EMSCRIPTEN__
  HarnessRecord record_;
#endif
};

SdlPlatform::SdlPlatform(const SdlOptions& options, std::string soundFont)
    : Platform(options.configDir), audio_(std::move(soundFont)), fullscreen_(options.fullscreen) {
  SDL_DisplayMode desktop;
  if (SDL_GetDesktopDisplayMode(0, &desktop) != 0)
    throw base::PlatformError(std::string("The desktop's size is unknown: ") + SDL_GetError());
  SDL_Rect usable{0, 0, desktop.w, desktop.h};
  SDL_GetDisplayUsableBounds(0, &usable);
  const char* driver = SDL_GetCurrentVideoDriver();
  // Without a display a message box would fall back to one on X11 and wait
  // there for a click that never comes.
  showsMessageBoxes_ = driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
  const int fits = sdl::ChooseScale(usable.w, usable.h);
  scale_ = options.scale > 0 ? options.scale : fits;
  // Off a real desktop (offscreen, dummy) no window can fall off the screen;
  // in the browser the page places the windows.
#ifndef __EMSCRIPTEN__
  if (showsMessageBoxes_) {
    usable_ = {usable.x, usable.y, usable.w, usable.h};
    if (scale_ > fits)
      std::fprintf(stderr, "quenlow: --scale %d does not fit the desktop's usable %dx%d; using --scale %d\n",
                   scale_, usable.w, usable.h, fits);
    scale_ = std::min(scale_, fits);
  }
#endif
  // The engine centres its window from the screen size in its own pixels;
  // the desktop divided by the scale maps that centring onto real pixels.
  screenWidth_ = desktop.w / scale_;
  screenHeight_ = desktop.h / scale_;
#ifdef __EMSCRIPTEN__
  current = this;
#endif
}

SdlPlatform::~SdlPlatform() {
#ifdef __EMSCRIPTEN__
  current = nullptr;
#endif
  players_.DetachAll();
  windows_.DetachAll();
}

std::unique_ptr<Window> SdlPlatform::CreateWindow(WindowRole role) {
  return std::make_unique<SdlWindow>(role, scale_, fullscreen_ && role == WindowRole::Main, usable_, windows_);
}

std::unique_ptr<MediaPlayer> SdlPlatform::CreateMediaPlayer(std::string) {
  return std::make_unique<SdlMediaPlayer>(*this, audio_, players_);
}

SdlWindow* SdlPlatform::MainWindow() const {
  for (SdlWindow* window : windows_.Items())
    if (window->Role() == WindowRole::Main) return window;
  return nullptr;
}

SdlWindow* SdlPlatform::WindowById(uint32_t id) const {
  for (SdlWindow* window : windows_.Items())
    if (id != 0 && window->Id() == id) return window;
  return nullptr;
}

bool SdlPlatform::MainClosed() const {
  SdlWindow* main = MainWindow();
  return !main || main->Closed();
}

int SdlPlatform::Run(const LoopHandlers& handlers) {
  SdlWindow* main = MainWindow();
  if (!main) return 0;
  if (!main->Visible()) main->Show();
  x11_.Attach(main->Handle());
  handlers_ = handlers;
  ScopedFlag running(running_);
  start_ = Ticks();
  ticks_.Start(start_);
  nextIdle_ = start_;
  RunLoop([] { return false; });
  handlers_ = {};
  return 0;
}

void SdlPlatform::RunModal(Window& window) {
  RunModalUntil(window, [&window] { return !window.Visible(); });
}

void SdlPlatform::RunModalUntil(Window& window, const std::function<bool()>& done) {
  Window* outer = modal_;
  modal_ = &window;
  window.Show();
  RunLoop(done);
  modal_ = outer;
}

void SdlPlatform::RunLoop(const std::function<bool()>& done) {
  while (!MainClosed() && !done()) {
    HandlePending();
    RunDueTicks();
    if (MainClosed() || done()) break;
    int64_t now = Ticks();
    // While the engine waits for the player its idle passes do nothing: the
    // loop sleeps until the next tick or input instead of waking for them.
    const bool waits = IdleWaits();
    if (now >= nextIdle_ && !waits) {
      nextIdle_ = now + kIdlePeriodMs;
      Dispatch(handlers_.idle);
      continue;
    }
    // The game controllers are looked for once the engine first waits for
    // the player: on the title, not before its picture.
    if (waits) gamepad_.Start();
    int64_t wake = !running_ ? nextIdle_ : waits ? ticks_.Next() : std::min(nextIdle_, ticks_.Next());
    if (gamepad_.Moving()) wake = std::min(wake, now + kFramePeriodMs);  // the pointer glides
    SDL_Event event;
    const bool got = SDL_WaitEventTimeout(&event, static_cast<int>(std::max<int64_t>(wake - now, 1)));
    if (waits) SkipIdlePasses(Ticks());
    if (got) Handle(event);
  }
}

bool SdlPlatform::IdleWaits() const { return running_ && handlers_.idleWaits && handlers_.idleWaits(); }

void SdlPlatform::SkipIdlePasses(int64_t now) {
  if (now < nextIdle_) return;
  const int passes = static_cast<int>((now - nextIdle_) / kIdlePeriodMs + 1);
  nextIdle_ += int64_t{passes} * kIdlePeriodMs;
  if (handlers_.idleSkipped) Dispatch([&] { handlers_.idleSkipped(passes); });
}

bool SdlPlatform::TakesMouse(const SdlWindow& window) const { return !modal_ || &window == modal_; }

void SdlPlatform::ProcessMessages() {
  HandlePending();
  RunDueTicks();
}

void SdlPlatform::RunDueTicks() {
  if (!running_ || inTimer_ || !handlers_.timer) return;
  // A tick handler that lets messages through must not start the next tick
  // inside itself; mouse handlers may nest freely.
  ScopedFlag inTimer(inTimer_);
  int due = ticks_.TakeDue(Ticks());
  for (int i = 0; i < due; ++i) Dispatch(handlers_.timer);
}

void SdlPlatform::Sleep(int ms) {
  if (ms > 0) SDL_Delay(static_cast<uint32_t>(ms));
}

void SdlPlatform::FramePause() {
  int64_t now = Ticks();
  int64_t due = lastFrame_ + kFramePeriodMs;
  if (now < due) {
    SDL_Delay(static_cast<uint32_t>(due - now));
    lastFrame_ = due;
  } else {
    lastFrame_ = now;
  }
}

std::optional<std::string> SdlPlatform::OpenFileDialog(std::string_view initialDir,
                                                       const FileDialogTexts& texts) {
  if (modal_) return std::nullopt;
  FileDialog picker(Files(), initialDir, texts);
  SdlWindow dialog(WindowRole::FileDialog, scale_, false, usable_, windows_);
  dialog.SetBorderStyle(BorderStyle::bsDialog);
  dialog.SetCaption(texts.caption);
  dialog.SetClientWidth(FileDialog::kWidth);
  dialog.SetClientHeight(FileDialog::kHeight);
  if (SdlWindow* main = MainWindow()) {
    dialog.SetLeft(main->Left() + (main->Width() - dialog.Width()) / 2);
    dialog.SetTop(main->Top() + (main->Height() - dialog.Height()) / 2);
  }
  picker.Draw(dialog.Picture());
  dialog.mouse.down = [&](MouseButton button, int x, int y) {
    if (button != MouseButton::mbLeft) return;
    picker.Press(x, y);
    picker.Draw(dialog.Picture());
    dialog.Update();
  };
  dialog.mouse.move = [&](int x, int y) {
    if (!picker.Hover(x, y)) return;
    picker.Draw(dialog.Picture());
    dialog.Update();
  };
  RunModalUntil(dialog, [&] { return picker.Done() || dialog.Closed(); });
  dialog.Hide();
  return picker.Done() ? picker.Answer() : std::nullopt;
}

void SdlPlatform::ShowMessageBox(std::string_view utf8) {
  if (!showsMessageBoxes_) return;
  std::string text(utf8);
  SdlWindow* main = MainWindow();
  sdl::ShowErrorBox(kProgramName, text.c_str(), main ? main->Handle() : nullptr);
}

void SdlPlatform::HandlePending() {
  // SDL_PollEvent stops at the end of the events it found when it started,
  // so a ProcessMessages inside a handler would see none of those that came
  // since; taking the queue directly sees them all.
  int64_t now = Ticks();
  if (x11_.MayBePending() || now - lastPump_ >= kPumpPeriodMs) {
    SDL_PumpEvents();
    lastPump_ = now;
  }
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) Handle(event);
  MovePadPointer(now);
}

void SdlPlatform::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      HandleButton(event.button);
      break;
    case SDL_MOUSEMOTION:
      HandleMotion(event.motion);
      break;
    case SDL_MOUSEWHEEL:
      HandleWheel(event.wheel);
      break;
    case SDL_WINDOWEVENT:
      HandleWindowEvent(event.window);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      HandleKey(event.key);
      break;
    case SDL_QUIT:
      CloseMain();
      break;
    default:
      if (auto press = gamepad_.Handle(event)) HandlePad(*press);
      break;
  }
}

void SdlPlatform::HandleButton(const SDL_MouseButtonEvent& event) {
  SdlWindow* window = WindowById(event.windowID);
  auto button = ButtonOf(event.button);
  bool down = event.type == SDL_MOUSEBUTTONDOWN;
  if (!window || !button) return;
  // A press beside an open dialog brings the dialog to the front; a release
  // still ends a press that began before the dialog opened.
  if (down && !TakesMouse(*window)) {
    modal_->BringToFront();
    return;
  }
  // A press outside the picture (on the letterbox) is dropped; a release is
  // moved onto its edge so that every press that reached the game ends.
  // A drag of a window that captures the mouse goes on beyond its edges;
  // SDL can capture only for the window with the keyboard focus, which a
  // press usually gives the window.
  if (window->capturesMouse)
    SDL_CaptureMouse(down && SDL_GetKeyboardFocus() == window->Handle() ? SDL_TRUE : SDL_FALSE);
  auto at = window->ToPicture(event.x, event.y, !down);
  auto handler = down ? window->mouse.down : window->mouse.up;
  if (!at || !handler) return;
  Dispatch([&] { handler(*button, at->x, at->y); });
}

void SdlPlatform::HandleMotion(const SDL_MouseMotionEvent& event) {
  SdlWindow* window = WindowById(event.windowID);
  if (!window || !TakesMouse(*window)) return;
  auto at = window->ToPicture(event.x, event.y, false);
  if (!at && event.state != 0 && window->capturesMouse) at = window->ToClientPixel(event.x, event.y);
  auto handler = window->mouse.move;
  if (!at || !handler) return;
  Dispatch([&] { handler(at->x, at->y); });
}

// Whole notches only; a wheel over the letterbox counts at the picture's edge.
void SdlPlatform::HandleWheel(const SDL_MouseWheelEvent& event) {
  SdlWindow* window = WindowById(event.windowID);
  const int steps = event.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.y : event.y;
  if (!window || steps == 0 || !TakesMouse(*window)) return;
  auto at = window->ToPicture(event.mouseX, event.mouseY, true);
  auto handler = window->mouse.wheel;
  if (!at || !handler) return;
  Dispatch([&] { handler(steps, at->x, at->y); });
}

void SdlPlatform::HandleWindowEvent(const SDL_WindowEvent& event) {
  SdlWindow* window = WindowById(event.windowID);
  if (!window) return;
  switch (event.event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      Dispatch([window] { window->Update(); });
      break;
    case SDL_WINDOWEVENT_CLOSE:
      // The close boxes of the windows behind an open dialog do nothing.
      if (TakesMouse(*window)) Dispatch([window] { window->Close(); });
      break;
    default:
      break;
  }
}

void SdlPlatform::HandleKey(const SDL_KeyboardEvent& event) {
  auto key = KeyOf(event.keysym.sym);
  if (!key || event.repeat) return;
  bool down = event.type == SDL_KEYDOWN;
  SdlWindow* main = MainWindow();
  uint32_t& target = keyTargets_[static_cast<size_t>(*key)];
  if (down && *key == Key::Enter && (event.keysym.mod & KMOD_ALT)) {
    target = 0;  // full screen is the window's own; the game sees no press
    if (main) Dispatch([main] { main->ToggleFullscreen(); });
    return;
  }
  // A key goes to the window that has the focus when that window takes keys,
  // else to the main one: the floating text window belongs to its game.
  // While a modal dialog is up only the dialog takes a press, as with the
  // mouse; a release goes where its press went.
  SdlWindow* window = WindowById(down ? event.windowID : target);
  if (down && modal_) {
    if (window != modal_) window = nullptr;
  } else if (down && (!window || !window->keys.down)) {
    window = main;
  }
  target = down && window ? window->Id() : 0;
  SendKey(window, *key, down);
}

void SdlPlatform::SendKey(SdlWindow* window, Key key, bool down) {
  if (!window) return;
  auto handler = down ? window->keys.down : window->keys.up;
  if (!handler) return;
  Point at = window->PointerOnPicture();
  Dispatch([&] { handler(key, at.x, at.y); });
}

SdlWindow* SdlPlatform::PadWindow() const {
  for (SdlWindow* window : windows_.Items())
    if (window == modal_) return window;
  return MainWindow();
}

void SdlPlatform::HandlePad(const sdl::PadPress& press) {
  SdlWindow* window = PadWindow();
  if (!window) return;
  if (const Key* key = std::get_if<Key>(&press.target)) {
    if (window == MainWindow()) SendKey(window, *key, press.down);  // a dialog takes no keys
    return;
  }
  auto handler = press.down ? window->mouse.down : window->mouse.up;
  if (!handler) return;
  Point at = window->PointerOnPicture();
  Dispatch([&] { handler(std::get<MouseButton>(press.target), at.x, at.y); });
}

void SdlPlatform::MovePadPointer(int64_t now) {
  const int64_t since = now - lastPadMove_;
  lastPadMove_ = now;
  if (!gamepad_.Moving()) return;
  const Point step = gamepad_.Step(std::min<int64_t>(since, 100));
  SdlWindow* window = PadWindow();
  if ((step.x == 0 && step.y == 0) || !window) return;
  const Point at = window->PointerOnPicture();
  window->WarpPointer({at.x + step.x, at.y + step.y});
}

void SdlPlatform::CloseMain() {
  SdlWindow* main = MainWindow();
  if (main && !main->Closed()) Dispatch([main] { main->Close(); });
}

}  // namespace

#ifdef __EMSCRIPTEN__
// The state JSON for the page (its tests), in memory the page frees; null
// before the engine runs.
extern "C" EMSCRIPTEN_KEEPALIVE char* quenlow_page_state() {
  HarnessRecord* record = SdlPlatform::current ? SdlPlatform::current->Harness() : nullptr;
  if (!record || !record->Probe()) return nullptr;
  return strdup(record->Probe()->StateJson().c_str());
}

// 1 while the engine waits for the player, 0 while it plays on, -1 before.
extern "C" EMSCRIPTEN_KEEPALIVE int quenlow_page_waits() {
  HarnessRecord* record = SdlPlatform::current ? SdlPlatform::current->Harness() : nullptr;
  if (!record || !record->Probe()) return -1;
  return record->Probe()->WaitsForPlayer() ? 1 : 0;
}

// The input events queued that the engine has not taken yet.
extern "C" EMSCRIPTEN_KEEPALIVE int quenlow_page_pending() {
  return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_KEYDOWN, SDL_MULTIGESTURE);
}
#endif

std::unique_ptr<Platform> CreateSdlPlatform(const SdlOptions& options) {
  if (options.scale < 0) throw base::PlatformError("The window scale must be 1 or more (0 to choose)");
  std::string soundFont = sdl::ChooseSoundFont(options.soundFont);
  return std::make_unique<SdlPlatform>(options, std::move(soundFont));
}

}  // namespace host::sdl
