#include "host/sdl/gamepad.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace host::sdl {

namespace {

constexpr int kDeadZone = 8000;
// A trigger counts as held past the first value and let go below the second,
// so that a trigger resting near the line does not flicker.
constexpr int kTriggerDown = 16000, kTriggerUp = 8000;
constexpr double kStickPixelsPerSecond = 480;
constexpr double kPadPixelsPerSecond = 240;

}  // namespace

std::optional<PadTarget> TargetOfButton(SDL_GameControllerButton button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return MouseButton::mbLeft;
    case SDL_CONTROLLER_BUTTON_B:
      return MouseButton::mbRight;
    case SDL_CONTROLLER_BUTTON_X:
      return Key::A;
    case SDL_CONTROLLER_BUTTON_Y:
      return Key::Tab;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return Key::PageUp;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return Key::PageDown;
    case SDL_CONTROLLER_BUTTON_START:
      return Key::F1;
    case SDL_CONTROLLER_BUTTON_BACK:
      return Key::H;
    default:
      return std::nullopt;
  }
}

void Gamepad::Start() {
  if (tried_) return;
  tried_ = true;
  started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!started_) std::fprintf(stderr, "quenlow: no game controllers: %s\n", SDL_GetError());
}

Gamepad::~Gamepad() {
  for (auto& [id, controller] : open_) SDL_GameControllerClose(controller);
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

std::optional<PadPress> Gamepad::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which))
        open_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller))] = controller;
      return std::nullopt;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (auto found = open_.find(event.cdevice.which); found != open_.end()) {
        SDL_GameControllerClose(found->second);
        open_.erase(found);
      }
      return std::nullopt;
    case SDL_CONTROLLERAXISMOTION:
      return Axis(event.caxis);
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      return Button(event.cbutton);
    default:
      return std::nullopt;
  }
}

std::optional<PadPress> Gamepad::Axis(const SDL_ControllerAxisEvent& event) {
  const int value = event.value;
  const int beyondDeadZone = std::abs(value) > kDeadZone ? value : 0;
  switch (event.axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      stickX_ = beyondDeadZone;
      return std::nullopt;
    case SDL_CONTROLLER_AXIS_LEFTY:
      stickY_ = beyondDeadZone;
      return std::nullopt;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: {
      bool& held = triggers_[event.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT];
      if (value >= kTriggerDown) held = true;
      if (value < kTriggerUp) held = false;
      const bool anyHeld = triggers_[0] || triggers_[1];
      if (anyHeld == skipHeld_) return std::nullopt;
      skipHeld_ = anyHeld;
      return PadPress{Key::Control, anyHeld};
    }
    default:
      return std::nullopt;
  }
}

std::optional<PadPress> Gamepad::Button(const SDL_ControllerButtonEvent& event) {
  const bool down = event.state == SDL_PRESSED;
  const int step = down ? 1 : 0;
  switch (event.button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      padX_ = -step;
      return std::nullopt;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      padX_ = step;
      return std::nullopt;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      padY_ = -step;
      return std::nullopt;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      padY_ = step;
      return std::nullopt;
    default:
      break;
  }
  auto target = TargetOfButton(static_cast<SDL_GameControllerButton>(event.button));
  if (!target) return std::nullopt;
  return PadPress{*target, down};
}

bool Gamepad::Moving() const { return stickX_ != 0 || stickY_ != 0 || padX_ != 0 || padY_ != 0; }

Point Gamepad::Step(int64_t ms) {
  const double seconds = static_cast<double>(ms) / 1000;
  restX_ += seconds * (stickX_ / 32767.0 * kStickPixelsPerSecond + padX_ * kPadPixelsPerSecond);
  restY_ += seconds * (stickY_ / 32767.0 * kStickPixelsPerSecond + padY_ * kPadPixelsPerSecond);
  const Point step{static_cast<int>(std::trunc(restX_)), static_cast<int>(std::trunc(restY_))};
  restX_ -= step.x;
  restY_ -= step.y;
  if (!Moving()) restX_ = restY_ = 0;
  return step;
}

}  // namespace host::sdl
