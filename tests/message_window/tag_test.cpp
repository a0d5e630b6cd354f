// The message window's tags: each tag's effect, where its argument starts
// and ends, unknown tags, tags that run to the line's end, and lines of
// tags only.
#include <gtest/gtest.h>

#include <algorithm>

#include "arrange.h"
#include "audio/media_files.h"
#include "text_checks.h"

using render::Surface;
using texttest::Play;

namespace {

bool Logged(const std::vector<std::string>& log, const std::string& entry) {
  return std::find(log.begin(), log.end(), entry) != log.end();
}

}  // namespace

TEST(WindowTags, NumberTagsSetTheirFields) {
  struct Case {
    const char* tag;
    int32_t engine::text::MessageState::*field;
    int32_t value;
  } cases[] = {
      {"[col 3]", &engine::text::MessageState::textColor, 3},
      {"[COL 4]", &engine::text::MessageState::textColor, 4},
      {"[col]", &engine::text::MessageState::textColor, 0},
      {"[4]", &engine::text::MessageState::largeText, 1},
      {"[4][1]", &engine::text::MessageState::largeText, 0},
      {"[delay 20]", &engine::text::MessageState::textDelay, 20},
      {"[delay 5]", &engine::text::MessageState::textDelay, 5},
      // The window never goes without its pass between characters.
      {"[delay 0]", &engine::text::MessageState::textDelay, 1},
      // A negative delay counts as 0: it would otherwise stop the text for good.
      {"[delay -8]", &engine::text::MessageState::textDelay, 1},
      {"[delay 12x]", &engine::text::MessageState::textDelay, 12},
  };
  for (const Case& c : cases) {
    Play play(std::string("▽\n") + c.tag + "あ▼");
    ASSERT_TRUE(play.Events("until-wait 20000\n")) << c.tag;
    EXPECT_EQ(play.Engine().State().presentation.message.*c.field, c.value) << c.tag;
    EXPECT_EQ(play.Engine().State().run.timing.clickWait, engine::ClickWait::PageWait) << c.tag;
  }
}

TEST(WindowTags, SizeTagsSetTheFontHeight) {
  Play play("▽\n[4]あ〓\n[1]い▼");
  engine::Engine& e = play.Engine();
  ASSERT_TRUE(play.Events("until-wait 5000\n"));
  EXPECT_EQ(e.State().presentation.pictures.bmpText->font.height, 30);
  ASSERT_TRUE(play.Events("click 300 200\nuntil-wait 5000\n"));
  EXPECT_EQ(e.State().presentation.pictures.bmpText->font.height, 16);
}

TEST(WindowTags, PictureTagShowsThePictureAndTheTextGoesOn) {
  Play play("▽\nあ[gra A001,0]い▼");
  engine::Engine& e = play.Engine();
  ASSERT_TRUE(play.Events("until-wait 5000\n"));
  EXPECT_EQ(e.State().run.records.seenA[1], 1) << "the name ends at the \"]\"";
  const Surface picture = texttest::PatternPicture();
  EXPECT_EQ(e.State().presentation.pictures.bmpScreen->Pixel(100, 100), picture.Pixel(100, 100));
  EXPECT_EQ(e.State().presentation.pictures.bmpScreen->Pixel(600, 20), picture.Pixel(600, 20));
  // The new picture shows through the rebuilt window, which took "あ" away.
  EXPECT_EQ(texttest::DifferentPixels(
                *e.State().presentation.pictures.bmpText,
                texttest::WindowWith(*e.State().presentation.pictures.bmpTextBack, {{"い", 28, 10}})),
            0);
}

TEST(WindowTags, VoiceTagPlaysTheNamedVoice) {
  Play play("▽\n[voice 123]あ[voice 90022 ]▼", [](testsupport::GameFolder& game) {
    game.File("wave/1/123.wav", testmedia::WavOfLength(100))
        .File("wave/90022 .wav", testmedia::WavOfLength(100));
  });
  ASSERT_TRUE(play.Events("until-wait 5000\n"));
  const auto& log = play.session.Platform().AudioLog();
  EXPECT_TRUE(Logged(log, "voice open wave/1/123.wav"));
  EXPECT_TRUE(Logged(log, "voice play"));
  // The name runs to the "]", a blank included.
  EXPECT_TRUE(Logged(log, "voice open wave/90022 .wav"));
}

TEST(WindowTags, ClearOverlayTagTakesTheOverlayOff) {
  Play play("*gra A001,0\n▽\nあ[clrb]い▼");
  engine::Engine& e = play.Engine();
  play.Passes(2);  // the picture and ▽, then "あ"
  // An overlay as a "B" picture would leave it: a red square over the frame.
  Surface overlay(640, 480, render::PixelFormat::pf24bit);
  overlay.FillRect(render::Rect{0, 0, 640, 480}, render::SolidBrush(render::clWhite));
  overlay.FillRect(render::Rect{0, 0, 100, 100}, render::SolidBrush(render::RGB(255, 0, 0)));
  e.overlayImages.Clear();
  e.overlayImages.SetSize(640, 480);
  e.overlayImages.AddMasked(overlay, render::clWhite);
  testsupport::Arrange(e).OverlayVisible(true);
  e.RefreshScreen();
  ASSERT_EQ(e.windowPicture.Pixel(50, 50), render::RGB(255, 0, 0));
  ASSERT_TRUE(play.Events("until-wait 5000\n"));
  EXPECT_EQ(e.State().presentation.pictures.overlayVisible, 0);
  EXPECT_EQ(e.windowPicture.Pixel(50, 50), texttest::PatternPicture().Pixel(50, 50))
      << "the frame was rebuilt";
  EXPECT_EQ(texttest::DifferentPixels(
                *e.State().presentation.pictures.bmpText,
                texttest::WindowWith(*e.State().presentation.pictures.bmpTextBack, {{"い", 28, 10}})),
            0);
}

TEST(WindowTags, UnknownTagsAreSkipped) {
  for (const char* line : {"[zzz 1]あ▼", "[]あ▼", "[ col 2]あ▼", "[2]あ▼"}) {
    Play play(std::string("▽\n") + line);
    ASSERT_TRUE(play.Events("until-wait 5000\n")) << line;
    engine::Engine& e = play.Engine();
    EXPECT_EQ(e.State().presentation.message.textColumn, 2) << line;
    EXPECT_EQ(e.State().presentation.message.textColor, 0) << line;
    EXPECT_EQ(texttest::DifferentPixels(
                  *e.State().presentation.pictures.bmpText,
                  texttest::WindowWith(*e.State().presentation.pictures.bmpTextBack, {{"あ", 12, 10}})),
              0)
        << line;
  }
}

TEST(WindowTags, TagWithoutItsCloseTakesTheRestOfTheLineAndReadsOnInTheSamePass) {
  Play play("▽\nあ[col 3\nい▼");
  engine::Engine& e = play.Engine();
  play.Passes(2);  // ▽, "あ"
  EXPECT_EQ(e.State().presentation.message.textColumn, 2);
  play.Passes(1);  // the tag, then "い" of the next line
  EXPECT_EQ(e.State().presentation.message.textColor, 3);
  // The line did not end: "い" follows on the same row.
  EXPECT_EQ(e.State().presentation.message.textColumn, 4);
  EXPECT_EQ(e.State().presentation.message.textRow, 0);
}

TEST(WindowTags, WaitEndsThePassAndTheTextGoesOnAfterIt) {
  Play play("▽\nあ[wait 5]い▼");
  engine::Engine& e = play.Engine();
  play.Passes(3);  // ▽, "あ", the wait
  EXPECT_EQ(e.State().run.timing.waitTicks, 5);
  EXPECT_EQ(e.State().run.script.needLine, 0);
  EXPECT_EQ(e.State().presentation.message.textColumn, 2);
  ASSERT_TRUE(play.Events("until-wait 5000\n"));
  EXPECT_EQ(e.State().presentation.message.textColumn, 4);
  EXPECT_EQ(e.State().presentation.message.textRow, 0);
}

// A wait whose line ends before its "]" waits as if it were closed and then
// goes on with the next line.
TEST(WindowTags, WaitWithoutItsCloseWaitsAndGoesOnWithTheNextLine) {
  Play play("▽\nあ[wait 3\nい▼");
  engine::Engine& e = play.Engine();
  play.Passes(3);
  EXPECT_EQ(e.State().run.timing.waitTicks, 3);
  EXPECT_EQ(e.State().run.script.needLine, 1);
  ASSERT_TRUE(play.Events("until-wait 5000\n"));
  EXPECT_EQ(e.State().run.timing.clickWait, engine::ClickWait::PageWait);
  EXPECT_EQ(texttest::DifferentPixels(*e.State().presentation.pictures.bmpText,
                                      texttest::WindowWith(*e.State().presentation.pictures.bmpTextBack,
                                                           {{"あ", 12, 10}, {"い", 28, 10}})),
            0);
}

TEST(WindowTags, NegativeWaitCountsAsZero) {
  Play play("▽\n[wait -3]あ▼");
  engine::Engine& e = play.Engine();
  play.Passes(2);
  EXPECT_EQ(e.State().run.timing.waitTicks, 0);
  play.Passes(1);
  EXPECT_EQ(e.State().presentation.message.textColumn, 2) << "the text goes on with the next pass";
}

TEST(WindowTags, LineOfTagsOnlyOpensNoWindow) {
  Play play("[col 2][delay 1]\nあ▼");
  engine::Engine& e = play.Engine();
  play.Passes(1);
  EXPECT_EQ(e.State().presentation.message.textWindowOpen, 0);
  EXPECT_EQ(e.State().presentation.message.textRow, 1);
  EXPECT_EQ(e.State().presentation.message.textColor, 2);
  ASSERT_TRUE(play.Events("until-wait 5000\n"));
  EXPECT_EQ(e.State().presentation.message.textWindowOpen, 1);
  EXPECT_EQ(e.State().presentation.message.textRow, 0);
}
