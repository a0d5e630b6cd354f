// The two callbacks that drive the engine: the idle pass and the 60 ms tick.
#include "engine/engine.h"

namespace engine {

using engine::menus::InputMode;
using engine::menus::MenuMode;

void Engine::AppIdle() {
  platform_.Sleep(20);
  NextRandom();  // the transitions' random patterns depend on idle time
  if (scene_.TakeRepaint()) UpdateWindow();
  // The open backlog holds the script as a menu does, and skip mode with it;
  // so does the hidden message window.
  if (backlog.Open() || reader.windowHidden) return;
  ReaderPass();
  if (timing.skipMode) {
    if (timing.clickWait == ClickWait::PageWait) OpenTextWindow();
    timing.clickWait = ClickWait::None;
  }
  if (ScriptMayRun()) RunScript();
}

bool Engine::ScriptMayRun() const {
  return menus.inputMode == InputMode::Normal && menus.menuMode == MenuMode::None && timing.waitTicks == 0 &&
         timing.clickWait == ClickWait::None && script.scriptActive == 1;
}

bool Engine::IdleWaits() const {
  if (scene_.State().repaintPending) return false;
  return backlog.Open() || reader.windowHidden || (!timing.skipMode && !reader.fastSkip && !ScriptMayRun());
}

void Engine::SkipIdle(int passes) {
  for (int i = 0; i < passes; ++i) NextRandom();
}

void Engine::TimerTick() {
  ++timing.tickCount;
  sound_.PollMusic();
  ReaderTick();
  if (timing.waitTicks != 0) {
    --timing.waitTicks;
  } else if (timing.clickWait != ClickWait::None && menus.inputMode == InputMode::Normal &&
             message.textWindowOpen && !backlog.Open()) {  // the marker would draw over the backlog
    BlinkWaitCursor();
  }
}

uint32_t Engine::NextRandom() {
  timing.randomState = timing.randomState * 22695477u + 1u;
  return timing.randomState >> 16 & 0x7FFF;
}

void Engine::UpdateWindow() { window_->Update(); }

}  // namespace engine
