#include "host/sdl/tick_schedule.h"

#include <gtest/gtest.h>

namespace host::sdl {
namespace {

TEST(TickScheduleTest, TicksOnTheGridFromTheStart) {
  TickSchedule ticks;
  ticks.Start(1000);
  EXPECT_EQ(ticks.TakeDue(1059), 0);
  EXPECT_EQ(ticks.TakeDue(1060), 1);
  EXPECT_EQ(ticks.TakeDue(1060), 0);
  // The tick of 1120 is taken late, yet the next is 1180, not 1191.
  EXPECT_EQ(ticks.TakeDue(1131), 1) << "a late tick keeps the grid";
  EXPECT_EQ(ticks.Next(), 1180);
}

TEST(TickScheduleTest, CatchesUpAFewButSkipsALongStall) {
  TickSchedule ticks;
  ticks.Start(0);
  EXPECT_EQ(ticks.TakeDue(180), TickSchedule::kMaxBurst) << "60, 120 and 180 are due";
  EXPECT_EQ(ticks.Next(), 240);
  // Eighty ticks, 240 to 4980, are due here, more than kMaxBurst.
  EXPECT_EQ(ticks.TakeDue(5000), 1) << "a stall gives one tick, not eighty";
  EXPECT_EQ(ticks.Next(), 5040) << "and the next comes on the grid after now";
  EXPECT_EQ(ticks.TakeDue(5039), 0);
}

}  // namespace
}  // namespace host::sdl
