#include "host/sdl/tick_schedule.h"

namespace host::sdl {

int TickSchedule::TakeDue(int64_t now) {
  if (now < next_) return 0;
  int64_t due = (now - next_) / kPeriodMs + 1;
  next_ += due * kPeriodMs;
  return due > kMaxBurst ? 1 : static_cast<int>(due);
}

}  // namespace host::sdl
