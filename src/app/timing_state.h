// What the idle loop and the timer share with the rest of the engine: the
// click wait and the timed wait that hold the script, the tick count, skip
// mode and the pseudo-random generator.
#pragma once

#include <cstdint>

struct TimingState {
  int32_t clickWait = 0;
  int32_t waitTicks = 0;    // 60 ms ticks still to pass before the script goes on
  int32_t tickCount = 0;    // ticks since start; the phase of the click-wait marker
  uint8_t autoAdvance = 0;  // skip mode: click waits pass by themselves
  uint32_t randomState = 1;
};
