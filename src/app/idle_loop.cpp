// The two callbacks that drive the engine: the idle pass and the 60 ms tick.
#include "app/engine.h"

void TForm1::AppIdle() {
  platform_.Sleep(20);
  NextRandom();  // the transitions' random patterns depend on idle time
  if (repaintPending) {
    UpdateWindow();
    repaintPending = 0;
  }
  if (autoAdvance) {
    if (clickWait == 1) OpenTextWindow();
    clickWait = 0;
  }
  if (inputMode == 0 && menuMode == 0 && waitTicks == 0 && clickWait == 0 && scriptActive == 1) RunScript();
}

void TForm1::Timer1Timer() {
  ++tickCount;
  PollMusic();
  if (waitTicks != 0) {
    --waitTicks;
  } else if (clickWait != 0 && inputMode == 0 && textWindowOpen) {
    BlinkWaitCursor();
  }
}

uint32_t TForm1::NextRandom() {
  randomState = randomState * 22695477u + 1u;
  return randomState >> 16 & 0x7FFF;
}

void TForm1::UpdateWindow() { window_->Update(); }
