// A gamepad on the real window under X: SDL's virtual joystick, attached to
// the program's own SDL, drives the engine through the game controller API.
// The steps wait on the engine's state, each within its own time.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "game_fixture.h"
#include "host/sdl/sdl_platform.h"
#include "host/sdl/sdl_window.h"
#include "test_support.h"
#include "windows/side_windows.h"
#include "x_display.h"

namespace {

using Clock = std::chrono::steady_clock;

// One step of the player: what it waits for, then what it does.
struct Step {
  const char* what;
  std::function<bool()> ready;
  std::function<void()> act;
};

class VirtualPad {
 public:
  VirtualPad() {
    // The player looks for controllers only when it first waits for the
    // player; this pad is plugged in before that.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
    desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
    desc.name = "Quenlow test pad";
    index_ = SDL_JoystickAttachVirtualEx(&desc);
    if (index_ >= 0) joystick_ = SDL_JoystickOpen(index_);
    // The controller reads a trigger's whole joystick range as 0 to full:
    // its rest is the joystick's least value.
    for (auto trigger : {SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_CONTROLLER_AXIS_TRIGGERRIGHT}) Axis(trigger, kRest);
  }
  static constexpr int16_t kRest = -32768;
  ~VirtualPad() {
    if (joystick_) SDL_JoystickClose(joystick_);
    if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;
  bool Ready() const { return joystick_ != nullptr; }
  void Button(SDL_GameControllerButton button, bool down) {
    SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
  }
  void Axis(SDL_GameControllerAxis axis, int16_t value) { SDL_JoystickSetVirtualAxis(joystick_, axis, value); }

 private:
  int index_ = -1;
  SDL_Joystick* joystick_ = nullptr;
};

}  // namespace

TEST(Gamepad, MovesThePointerClicksAndSwitchesTheReadersModes) {
  testsupport::XDisplay display;
  if (!display.Ready()) GTEST_SKIP() << "no X display and no Xvfb";
  setenv("DISPLAY", display.Name().c_str(), 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  // Under a bare X server no window manager gives the window the focus.
  setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);

  testsupport::GameFolder game;
  game.Script("main", "*gra S00F,0\nいち▼\nに▼\nさん▼\nよん▼\n*calc V001=1\nご▼");
  const std::string config = testsupport::MakeTempDir("config");
  testsupport::WriteFileText(config + "/settings.ini", "[Software\\Quenlow\\Quenlow]\nSkipEverything=1\n");
  auto platform = host::sdl::CreateSdlPlatform({config, 1, false, ""});
  platform->Files().SetRoot(game.Path());
  engine::Engine e(*platform);
  windows::SideWindows windows(*platform, e.State().saved.banks, e.State().caches.translations.words);
  e.AttachWindows(&windows);
  auto& main = dynamic_cast<host::sdl::SdlWindow&>(e.MainWindow());
  VirtualPad pad;
  ASSERT_TRUE(pad.Ready()) << SDL_GetError();

  auto page = [&] {
    const auto& pages = e.State().presentation.backlog.pages;
    return pages.empty() ? std::string() : engine::text::PageText(pages.back());
  };
  host::sdl::Point start{};
  size_t next = 0;
  Clock::time_point since = Clock::now();
  // A press and a release the pad's next update both sees are no change at
  // all: a press stays long enough to be seen.
  auto seen = [&] { return Clock::now() - since > std::chrono::milliseconds(200); };
  const std::vector<Step> steps{
      {"the first page waits", [&] { return e.State().run.timing.clickWait == engine::ClickWait::PageWait; },
       [&] { pad.Button(SDL_CONTROLLER_BUTTON_A, true); }},
      {"A is pressed", seen, [&] { pad.Button(SDL_CONTROLLER_BUTTON_A, false); }},
      {"A went on to page 2", [&] { return page() == "に" && e.State().run.timing.clickWait != engine::ClickWait::None; },
       [&] { pad.Button(SDL_CONTROLLER_BUTTON_X, true); }},
      {"X switches auto-advance on", [&] { return e.Reader().autoAdvance; },
       [&] {
         pad.Button(SDL_CONTROLLER_BUTTON_X, false);
         pad.Button(SDL_CONTROLLER_BUTTON_B, true);
       }},
      {"B opens the system menu, which ends auto-advance",
       [&] { return e.State().run.menus.menuMode == engine::menus::MenuMode::System && !e.Reader().autoAdvance; },
       [&] { pad.Button(SDL_CONTROLLER_BUTTON_B, false); }},
      {"B is let go", seen, [&] { pad.Button(SDL_CONTROLLER_BUTTON_B, true); }},
      {"B closes the menu", [&] { return e.State().run.menus.menuMode == engine::menus::MenuMode::None; },
       [&] {
         pad.Button(SDL_CONTROLLER_BUTTON_B, false);
         main.WarpPointer({100, 100});
         pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
       }},
      {"the stick moves the pointer right", [&] { return main.PointerOnPicture().x >= 140; },
       [&] {
         pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
         start = main.PointerOnPicture();
         pad.Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
       }},
      {"the pad moves it down", [&] { return main.PointerOnPicture().y >= start.y + 20; },
       [&] {
         pad.Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
         pad.Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
       }},
      {"a trigger held fast-skips every page", [&] { return e.State().saved.banks.vVars[1] == 1; },
       [&] { pad.Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, VirtualPad::kRest); }},
      {"the trigger let go ends it", [&] { return !e.Reader().fastSkip; },
       [&] { pad.Button(SDL_CONTROLLER_BUTTON_START, true); }},
      {"Start opens the options", [&] { return windows.options.Window().Visible(); },
       [&] {
         pad.Button(SDL_CONTROLLER_BUTTON_START, false);
         windows.options.Window().Close();
       }},
      {"the options closed", [&] { return !windows.options.Window().Visible(); }, [&] { main.Close(); }},
  };

  std::string stuck;
  auto idle = [&] {
    e.AppIdle();
    if (next >= steps.size()) return;
    if (steps[next].ready()) {
      steps[next].act();
      ++next;
      since = Clock::now();
    } else if (Clock::now() - since > std::chrono::seconds(10)) {
      stuck = steps[next].what + std::string(e.Reader().fastSkip ? " (fast skip on)" : "");
      next = steps.size();
      main.Close();
    }
  };
  platform->Run({idle, [&] { e.TimerTick(); }});
  EXPECT_EQ(stuck, "") << "this step never came";
  EXPECT_EQ(next, steps.size());
}
