// What the idle loop and the timer share with the rest of the engine: the
// click wait and the timed wait that hold the script, the tick count, skip
// mode and the pseudo-random generator.
#pragma once

#include <cstdint>

namespace engine {

// The click wait a wait marker of a text line leaves pending.
enum class ClickWait : int32_t {
  None = 0,
  PageWait = 1,  // "▼": the click starts a new page
  LineWait = 2,  // "〓": the click goes on in the same window
};

struct TimingState {
  ClickWait clickWait = ClickWait::None;
  int32_t waitTicks = 0;  // 60 ms ticks still to pass before the script goes on
  int32_t tickCount = 0;  // ticks since start; the phase of the click-wait marker
  uint8_t skipMode = 0;   // click waits pass by themselves
  uint32_t randomState = 1;
};

}  // namespace engine
