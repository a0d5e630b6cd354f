// The mouse and the message window: a click while text is typed, clicks
// that end the page and line waits, the right button during a wait, skip
// mode and the latch that makes one click count once.
#include <gtest/gtest.h>

#include "arrange.h"
#include "text_checks.h"

using render::Rect;
using render::Surface;
using texttest::Play;

namespace {

const char* kTwoPages = "▽\nあ▼\nい▼";

// The text that has come after each of `passes` idle passes.
std::vector<int32_t> ColumnsOverTime(Play& play, int passes, const std::string& eventAfterFirst) {
  std::vector<int32_t> columns;
  for (int i = 0; i < passes; ++i) {
    EXPECT_TRUE(play.Events("run 20\n"));
    if (i == 0 && !eventAfterFirst.empty()) {
      EXPECT_TRUE(play.Events(eventAfterFirst));
    }
    columns.push_back(play.Engine().State().presentation.message.textColumn);
  }
  return columns;
}

}  // namespace

TEST(WindowMouse, ClickWhileTextIsTypedOnlyRepaintsTheCorner) {
  const std::string script = "▽\n[delay 8]あいうえお▼";
  Play quiet(script);
  const std::vector<int32_t> undisturbed = ColumnsOverTime(quiet, 40, "");

  Play play(script);
  engine::Engine& e = play.Engine();
  ASSERT_TRUE(play.Events("run 60\n"));
  // Something over the corner of the main picture, where the wait marker blinks.
  e.windowPicture.FillRect(Rect{600, 440, 640, 480}, render::SolidBrush(render::RGB(255, 0, 0)));
  Surface before = e.windowPicture;
  ASSERT_TRUE(play.Events("click 300 200\n"));
  EXPECT_EQ(e.State().run.timing.clickWait, engine::ClickWait::None);
  for (int y = 440; y < 480; ++y)
    for (int x = 600; x < 640; ++x) {
      const bool corner = x >= 608 && y >= 448;
      ASSERT_EQ(e.windowPicture.Pixel(x, y),
                corner ? e.State().presentation.pictures.bmpScreen->Pixel(x, y) : before.Pixel(x, y))
          << x << ", " << y;
    }

  Play clicked(script);
  EXPECT_EQ(ColumnsOverTime(clicked, 40, "click 300 200\n"), undisturbed) << "the text does not jump ahead";
}

TEST(WindowMouse, LeftClickEndsThePageWaitWithAnEmptyPage) {
  Play play(kTwoPages);
  engine::Engine& e = play.Engine();
  ASSERT_TRUE(play.Events("until-wait 5000\n"));
  ASSERT_EQ(e.State().run.timing.clickWait, engine::ClickWait::PageWait);
  const Surface shown = texttest::ShownWindow(e.windowPicture);
  ASSERT_TRUE(play.Events("click 300 200\n"));
  EXPECT_EQ(e.State().run.timing.clickWait, engine::ClickWait::None);
  EXPECT_EQ(texttest::DifferentPixels(*e.State().presentation.pictures.bmpText,
                                      *e.State().presentation.pictures.bmpTextBack),
            0)
      << "the next text starts on an empty page";
  EXPECT_EQ(texttest::DifferentPixels(texttest::ShownWindow(e.windowPicture), shown), 0)
      << "shown with the next character";
  EXPECT_EQ(e.State().presentation.message.textColumn, 0);
  ASSERT_TRUE(play.Events("until-wait 5000\n"));
  EXPECT_EQ(e.State().run.timing.clickWait, engine::ClickWait::PageWait);
  EXPECT_EQ(texttest::DifferentPixels(
                *e.State().presentation.pictures.bmpText,
                texttest::WindowWith(*e.State().presentation.pictures.bmpTextBack, {{"い", 12, 10}})),
            0);
}

TEST(WindowMouse, RightClickDuringAWaitLeavesTheWaitPending) {
  Play play(kTwoPages);
  engine::Engine& e = play.Engine();
  ASSERT_TRUE(play.Events("until-wait 5000\n"));
  e.KeyDown(host::Key::Control, 0, 0);                // the player holds Ctrl
  ASSERT_TRUE(play.Events("click 300 200 right\n"));  // the system menu opens
  EXPECT_EQ(e.State().run.timing.skipMode, 0) << "any press ends skip mode";
  EXPECT_EQ(e.State().run.timing.clickWait, engine::ClickWait::PageWait);
  // With the system menu open, the right button closes it and redraws the
  // frame; the page comes back as it was, the wait stays.
  ASSERT_EQ(e.State().run.menus.menuMode, engine::menus::MenuMode::System);
  const render::Surface page = texttest::ShownWindow(e.windowPicture);
  ASSERT_TRUE(play.Events("click 300 200 right\n"));
  EXPECT_EQ(e.State().run.menus.menuMode, engine::menus::MenuMode::None);
  EXPECT_EQ(e.State().run.timing.clickWait, engine::ClickWait::PageWait);
  EXPECT_EQ(e.State().presentation.pictures.repaintPending, 1);
  EXPECT_EQ(texttest::DifferentPixels(texttest::ShownWindow(e.windowPicture),
                                      texttest::WindowWith(*e.State().presentation.pictures.bmpTextBack,
                                                           {{"あ", 12, 10}})),
            0);
  EXPECT_EQ(texttest::DifferentPixels(texttest::ShownWindow(e.windowPicture), page), 0);
  ASSERT_TRUE(play.Events("click 300 200\n"));
  EXPECT_EQ(e.State().run.timing.clickWait, engine::ClickWait::None);
}

TEST(WindowMouse, LeftClickWithAMenuOpenLeavesTheWait) {
  Play play(kTwoPages);
  engine::Engine& e = play.Engine();
  ASSERT_TRUE(play.Events("until-wait 5000\n"));
  testsupport::Arrange(e).Menu(engine::menus::MenuMode::Choice, 2, 0);
  ASSERT_TRUE(play.Events("click 300 300\n"));  // below the items
  EXPECT_EQ(e.State().run.timing.clickWait, engine::ClickWait::PageWait);
  EXPECT_EQ(e.State().run.menus.menuMode, engine::menus::MenuMode::Choice);
}

TEST(WindowMouse, SkipModePassesThePageWaitsByThemselves) {
  Play play("▽\nあ▼\nい〓\nう▼\nえ");
  engine::Engine& e = play.Engine();
  // The system menu's hidden entry 6 ("click free"), reached through the
  // entry number the previous menu left; Ctrl's skip is fast and passes
  // more in a pass.
  testsupport::Arrange(e).Menu(engine::menus::MenuMode::System, 3, 6);
  ASSERT_TRUE(play.Events("click 5 5\n"));
  ASSERT_EQ(e.State().run.timing.skipMode, 1);
  play.Passes(2);  // ▽, "あ"
  play.Passes(1);                       // the page wait
  ASSERT_EQ(e.State().run.timing.clickWait, engine::ClickWait::PageWait);
  play.Passes(1);
  // A fresh window, and the script goes on in the same pass.
  EXPECT_EQ(e.State().run.timing.clickWait, engine::ClickWait::None);
  EXPECT_EQ(e.State().presentation.message.textColumn, 2);
  EXPECT_EQ(texttest::DifferentPixels(
                texttest::ShownWindow(e.windowPicture),
                texttest::WindowWith(*e.State().presentation.pictures.bmpTextBack, {{"い", 12, 10}})),
            0);
  ASSERT_TRUE(play.Events("run 1000\n"));
  EXPECT_EQ(e.State().run.script.scriptActive, 0);
  EXPECT_EQ(e.State().run.timing.clickWait, engine::ClickWait::None);
  EXPECT_EQ(texttest::DifferentPixels(
                *e.State().presentation.pictures.bmpText,
                texttest::WindowWith(*e.State().presentation.pictures.bmpTextBack, {{"え", 12, 10}})),
            0);
}

TEST(WindowMouse, AnyButtonEndsSkipMode) {
  for (const char* button : {"left", "right", "middle"}) {
    Play play(kTwoPages);
    engine::Engine& e = play.Engine();
    e.KeyDown(host::Key::Control, 0, 0);  // the player holds Ctrl
    ASSERT_TRUE(play.Events(std::string("down 10 10 ") + button + "\n")) << button;
    EXPECT_EQ(e.State().run.timing.skipMode, 0) << button;
  }
}

TEST(WindowMouse, LatchedPressesAndMovesCountOnlyAfterTheRelease) {
  Play play(kTwoPages);
  engine::Engine& e = play.Engine();
  ASSERT_TRUE(play.Events("until-wait 5000\n"));
  testsupport::Arrange(e).ClickLatch(true);
  e.KeyDown(host::Key::Control, 0, 0);  // the player holds Ctrl
  ASSERT_TRUE(play.Events("down 300 200\n"));
  EXPECT_EQ(e.State().run.timing.clickWait, engine::ClickWait::PageWait) << "the latched press is ignored";
  EXPECT_EQ(e.State().run.timing.skipMode, 1);
  ASSERT_TRUE(play.Events("up 300 200\n"));
  EXPECT_EQ(e.State().run.menus.clickLatch, 0);
  ASSERT_TRUE(play.Events("click 300 200\n"));
  EXPECT_EQ(e.State().run.timing.clickWait, engine::ClickWait::None);

  // Pointer moves over a menu are ignored while latched too.
  testsupport::Arrange(e).Menu(engine::menus::MenuMode::Choice, 3, 0).ClickLatch(true);
  ASSERT_TRUE(play.Events("move 100 60\n"));
  EXPECT_EQ(e.State().run.menus.menuHover, 0);
  ASSERT_TRUE(play.Events("up 100 60\nmove 100 60\n"));
  EXPECT_EQ(e.State().run.menus.menuHover, 2);
}

TEST(WindowMouse, DoubleClickCountsAsTwoPresses) {
  Play play("▽\nあ〓\nい▼\nう▼");
  engine::Engine& e = play.Engine();
  ASSERT_TRUE(play.Events("until-wait 5000\n"));
  ASSERT_EQ(e.State().run.timing.clickWait, engine::ClickWait::LineWait);
  // The second press finds no wait: it does nothing more.
  ASSERT_TRUE(play.Events("click 300 200\nclick 300 200\nuntil-wait 5000\n"));
  EXPECT_EQ(e.State().run.timing.clickWait, engine::ClickWait::PageWait);
  EXPECT_EQ(e.State().presentation.message.textColumn, 4);
}
