// The two callbacks that drive the engine: the idle pass and the 60 ms tick.
#include "app/engine.h"

void TForm1::AppIdle() {
  platform_.Sleep(20);
  NextRandom();  // the transitions' random patterns depend on idle time
  if (pictures.repaintPending) {
    UpdateWindow();
    pictures.repaintPending = 0;
  }
  if (timing.autoAdvance) {
    if (timing.clickWait == 1) OpenTextWindow();
    timing.clickWait = 0;
  }
  if (menus.inputMode == 0 && menus.menuMode == 0 && timing.waitTicks == 0 && timing.clickWait == 0 &&
      script.scriptActive == 1)
    RunScript();
}

void TForm1::Timer1Timer() {
  ++timing.tickCount;
  PollMusic();
  if (timing.waitTicks != 0) {
    --timing.waitTicks;
  } else if (timing.clickWait != 0 && menus.inputMode == 0 && message.textWindowOpen) {
    BlinkWaitCursor();
  }
}

uint32_t TForm1::NextRandom() {
  timing.randomState = timing.randomState * 22695477u + 1u;
  return timing.randomState >> 16 & 0x7FFF;
}

void TForm1::UpdateWindow() { window_->Update(); }
