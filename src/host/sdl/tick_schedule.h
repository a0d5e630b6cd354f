// When the 60 ms timer is due. Ticks keep to a grid from the start time; a
// loop that fell far behind (a long handler, a suspended machine) skips to
// the grid point after now instead of firing a burst of ticks.
#pragma once

#include <cstdint>

namespace host::sdl {

class TickSchedule {
 public:
  static constexpr int kPeriodMs = 60;
  // More ticks due than this at once fire as one tick.
  static constexpr int kMaxBurst = 3;

  void Start(int64_t now) { next_ = now + kPeriodMs; }
  int64_t Next() const { return next_; }
  // The number of ticks to fire at `now`; the schedule moves past them.
  int TakeDue(int64_t now);

 private:
  int64_t next_ = 0;
};

}  // namespace host::sdl
