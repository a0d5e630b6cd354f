// The two callbacks that drive the engine: the idle pass and the 60 ms tick.
#include "app/engine.h"

using ui::InputMode;
using ui::MenuMode;

void TForm1::AppIdle() {
  platform_.Sleep(20);
  NextRandom();  // the transitions' random patterns depend on idle time
  if (pictures.repaintPending) {
    UpdateWindow();
    pictures.repaintPending = 0;
  }
  // The open backlog holds the script as a menu does, and skip mode with it.
  if (backlog.Open()) return;
  if (timing.autoAdvance) {
    if (timing.clickWait == ClickWait::PageWait) OpenTextWindow();
    timing.clickWait = ClickWait::None;
  }
  if (ScriptMayRun()) RunScript();
}

bool TForm1::ScriptMayRun() const {
  return menus.inputMode == InputMode::Normal && menus.menuMode == MenuMode::None && timing.waitTicks == 0 &&
         timing.clickWait == ClickWait::None && script.scriptActive == 1;
}

bool TForm1::IdleWaits() const {
  if (pictures.repaintPending) return false;
  return backlog.Open() || (!timing.autoAdvance && !ScriptMayRun());
}

void TForm1::SkipIdle(int passes) {
  for (int i = 0; i < passes; ++i) NextRandom();
}

void TForm1::Timer1Timer() {
  ++timing.tickCount;
  PollMusic();
  if (timing.waitTicks != 0) {
    --timing.waitTicks;
  } else if (timing.clickWait != ClickWait::None && menus.inputMode == InputMode::Normal &&
             message.textWindowOpen && !backlog.Open()) {  // the marker would draw over the backlog
    BlinkWaitCursor();
  }
}

uint32_t TForm1::NextRandom() {
  timing.randomState = timing.randomState * 22695477u + 1u;
  return timing.randomState >> 16 & 0x7FFF;
}

void TForm1::UpdateWindow() { window_->Update(); }
