// How fast text comes: the delay table with both text speeds, counted in
// virtual milliseconds on the main picture, the timed wait, the line end's
// delay and the line continued with "\".
#include <gtest/gtest.h>

#include "text_checks.h"

using render::Surface;
using texttest::Play;

namespace {

// The virtual times at which the window on the main picture changed, one
// idle pass (20 ms) at a time.
std::vector<int64_t> AppearanceTimes(Play& play, int passes) {
  std::vector<int64_t> times;
  Surface last = texttest::ShownWindow(play.Engine().windowPicture);
  for (int i = 0; i < passes; ++i) {
    EXPECT_TRUE(play.Events("run 20\n"));
    Surface now = texttest::ShownWindow(play.Engine().windowPicture);
    if (texttest::DifferentPixels(now, last) != 0) times.push_back(play.session.Platform().Now());
    last = std::move(now);
  }
  return times;
}

}  // namespace

TEST(WindowTiming, DelayTableInVirtualMilliseconds) {
  struct Case {
    const char* name;
    const char* tag;
    uint8_t fastText;
    int64_t interval;  // between two characters, once the text runs
  } cases[] = {
      {"delay 1: one character a pass", "", 1, 20},
      {"delay 0 counts as 1", "[delay 0]", 1, 20},
      {"a negative delay counts as 0", "[delay -20]", 1, 20},
      {"delay 2: one tick", "[delay 2]", 1, 60},
      {"delay 5: one tick", "[delay 5]", 1, 60},
      {"delay 7: one tick", "[delay 7]", 1, 60},
      {"delay 8: two ticks", "[delay 8]", 1, 120},
      {"delay 20: five ticks", "[delay 20]", 1, 300},
      {"fast text, delay 5", "[delay 5]", 0, 60},
      {"fast text, delay 20", "[delay 20]", 0, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Play play(std::string("▽\n") + c.tag + "あいうえおか\n▼");
    play.TextSpeedSetting(c.fastText ? 0 : 1);
    // The empty window, then one change a character.
    const std::vector<int64_t> times = AppearanceTimes(play, 150);
    ASSERT_EQ(times.size(), 7u);
    for (size_t i = 3; i < times.size(); ++i)
      EXPECT_EQ(times[i] - times[i - 1], c.interval) << "character " << i;
  }
}

TEST(WindowTiming, FastTextDrawsAWholeLineInOnePassAndShowsItAtTheEnd) {
  const char* script = "▽\nあいう\n▼";
  struct Case {
    uint8_t fastText;
    int passesToDraw;  // until the line has ended
  } cases[] = {{1, 4}, {0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE("fastText " + std::to_string(c.fastText));
    Play play(script);
    engine::Engine& e = play.Engine();
    play.TextSpeedSetting(c.fastText ? 0 : 1);
    play.Passes(1);  // ▽
    for (int pass = 1; pass < c.passesToDraw; ++pass) {
      play.Passes(1);
      EXPECT_EQ(e.State().presentation.message.textRow, 0) << "pass " << pass;
      EXPECT_EQ(e.State().presentation.message.textColumn, 2 * pass) << "pass " << pass;
      EXPECT_EQ(texttest::DifferentPixels(texttest::ShownWindow(e.windowPicture),
                                          *e.State().presentation.pictures.bmpText),
                0)
          << "each character shows at once";
    }
    play.Passes(1);
    EXPECT_EQ(e.State().presentation.message.textRow, 1) << "the line has ended";
    EXPECT_EQ(e.State().presentation.message.textColumn, 0);
    const Surface line = texttest::WindowWith(*e.State().presentation.pictures.bmpTextBack,
                                              {{"あ", 12, 10}, {"い", 28, 10}, {"う", 44, 10}});
    EXPECT_EQ(texttest::DifferentPixels(texttest::ShownWindow(e.windowPicture), line), 0);
  }
}

TEST(WindowTiming, TheLineEndWaitsAsLongAsACharacter) {
  Play play("▽\n[delay 20]あいう\nえお\n▼");
  const std::vector<int64_t> times = AppearanceTimes(play, 150);
  ASSERT_EQ(times.size(), 6u);
  EXPECT_EQ(times[3] - times[2], 300) << "い to う";
  EXPECT_EQ(times[4] - times[3], 600) << "う, the line end, え";
  EXPECT_EQ(times[5] - times[4], 300) << "え to お";
}

TEST(WindowTiming, WaitTagWaitsItsTicks) {
  struct Case {
    const char* tag;
    int ticks;
  } cases[] = {{"[wait 1]", 1}, {"[wait 3]", 3}, {"[wait 10]", 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    Play play(std::string("▽\nあ") + c.tag + "い▼");
    engine::Engine& e = play.Engine();
    play.TextSpeedSetting(1);  // "あ" and the tag in one pass
    play.Passes(2);            // ▽, then "あ" and the tag
    ASSERT_EQ(e.State().run.timing.waitTicks, c.ticks);
    const int32_t ticksAtWait = e.State().run.timing.tickCount;
    for (int i = 0; i < 100 && e.State().presentation.message.textColumn < 4; ++i)
      ASSERT_TRUE(play.Events("run 20\n"));
    ASSERT_EQ(e.State().presentation.message.textColumn, 4);
    // "い" comes in the pass right after the tick that ended the wait.
    EXPECT_EQ(e.State().run.timing.tickCount - ticksAtWait, c.ticks);
  }
}

TEST(WindowTiming, LineEndingInABackslashGoesOnOnTheSameRowShownOnlyAtTheRealEnd) {
  Play play("▽\nあ\\\nい\n▼");
  engine::Engine& e = play.Engine();
  play.TextSpeedSetting(1);
  play.Passes(2);  // ▽, then "あ" up to the "\"
  EXPECT_EQ(e.State().presentation.message.textRow, 0);
  EXPECT_EQ(e.State().presentation.message.textColumn, 2);
  EXPECT_EQ(e.State().run.script.needLine, 1);
  EXPECT_EQ(texttest::DifferentPixels(texttest::ShownWindow(e.windowPicture),
                                      *e.State().presentation.pictures.bmpTextBack),
            0)
      << "not shown yet";
  play.Passes(1);
  EXPECT_EQ(e.State().presentation.message.textRow, 1);
  const Surface line =
      texttest::WindowWith(*e.State().presentation.pictures.bmpTextBack, {{"あ", 12, 10}, {"い", 28, 10}});
  EXPECT_EQ(texttest::DifferentPixels(texttest::ShownWindow(e.windowPicture), line), 0);
}

TEST(WindowTiming, BackslashInsideALineIsACharacter) {
  Play play("▽\na\\b▼");
  ASSERT_TRUE(play.Events("until-wait 5000\n"));
  EXPECT_EQ(play.Engine().State().presentation.message.textColumn, 3);
}
