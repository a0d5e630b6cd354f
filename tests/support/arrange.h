// Arrange: the situations a test needs that no player, script or engine
// operation can bring about on demand (a seed, a tick count, a latched
// click, a menu open over a wait). It is the one place in the tests that
// writes the engine's state; everything else is set up the way the game
// reaches it.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/context.h"
#include "engine/engine.h"
#include "render/surface.h"

namespace testsupport {

class Arrange {
 public:
  explicit Arrange(engine::Engine& engine) : e_(engine) {}

  // The timer and the shared random generator.
  Arrange& RandomState(uint32_t state);
  Arrange& TickCount(int32_t ticks);
  Arrange& WaitTicks(int32_t ticks);
  Arrange& ClickWait(engine::ClickWait wait);

  // What holds the script: a menu, a screen, its end.
  Arrange& Menu(engine::menus::MenuMode mode, int32_t itemCount = 0, int32_t hover = 0);
  Arrange& InputMode(engine::menus::InputMode mode);
  Arrange& ClickLatch(bool latched);
  Arrange& SlotMenuSaving(bool saving);
  Arrange& BacklogShown(int page);
  Arrange& ScriptEnded();

  // Where the script stands.
  Arrange& CaseState(engine::script::CaseState state);
  Arrange& InCall(bool inCall);
  Arrange& InSubScript(bool inSubScript);
  Arrange& NovelMode(int32_t mode);

  // The message window and its text.
  Arrange& TextDelay(int32_t delay);
  Arrange& TextColumn(int32_t column);
  Arrange& TextColor(int32_t color);

  // The pictures.
  Arrange& OverlayVisible(bool visible);
  // The next background keeps the overlay.
  Arrange& OverlayPending(bool pending);
  Arrange& RepaintPending(bool pending);
  // The work surfaces the effects and the map screens use.
  Arrange& WorkPictureA(std::unique_ptr<render::Surface> surface);
  Arrange& TempPicture(std::unique_ptr<render::Surface> surface);

  // The records kept beside the save.
  Arrange& ClearCount(int8_t count);
  // All of the banks at once, faster than any script sets them.
  Arrange& Banks(const formats::Banks& banks);

 private:
  engine::Context e_;  // the engine's own way into its state
};

}  // namespace testsupport
