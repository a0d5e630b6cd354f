// A game controller as the player's mouse and keys, through SDL's game
// controller API: the left stick and the pad move the pointer, A is the left
// button and B the right one, the shoulders page the backlog, X switches
// auto-advance, Y latches fast skip, a trigger held is Ctrl held, Start opens
// the options and Back hides the message window.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <optional>
#include <variant>

#include "host/sdl/geometry.h"
#include "host/window.h"

namespace host::sdl {

// What a controller's button stands for: a mouse button at the pointer or a key.
using PadTarget = std::variant<MouseButton, Key>;

std::optional<PadTarget> TargetOfButton(SDL_GameControllerButton button);

struct PadPress {
  PadTarget target;
  bool down = false;
};

class Gamepad {
 public:
  Gamepad() = default;
  ~Gamepad();
  Gamepad(const Gamepad&) = delete;
  Gamepad& operator=(const Gamepad&) = delete;

  // Starts SDL's game controller part, once; without it no controller is
  // seen and the game plays on with mouse and keys. Its search for devices
  // takes longer than the first picture does, so it waits for that.
  void Start();
  // The press or release a controller's event stands for. Controllers are
  // opened as they come and closed as they go.
  std::optional<PadPress> Handle(const SDL_Event& event);
  // The stick or the pad is held off its centre.
  bool Moving() const;
  // The picture pixels the pointer moves in `ms`: the stick's share of its
  // full speed, the pad at a steady one; fractions are kept for the next step.
  Point Step(int64_t ms);

 private:
  std::optional<PadPress> Axis(const SDL_ControllerAxisEvent& event);
  std::optional<PadPress> Button(const SDL_ControllerButtonEvent& event);

  bool tried_ = false;
  bool started_ = false;
  std::map<SDL_JoystickID, SDL_GameController*> open_;
  int stickX_ = 0, stickY_ = 0;  // past the dead zone, else 0
  int padX_ = 0, padY_ = 0;      // -1, 0 or 1
  bool triggers_[2] = {false, false};
  bool skipHeld_ = false;
  double restX_ = 0, restY_ = 0;
};

}  // namespace host::sdl
