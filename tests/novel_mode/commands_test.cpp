// The full-screen text mode's own commands and tags, the commands it
// ignores, labels, called scripts and the end of the script data.
#include <gtest/gtest.h>

#include <algorithm>

#include "../message_window/text_checks.h"
#include "arrange.h"
#include "audio/media_files.h"
#include "base/code_page.h"

using render::Surface;
using texttest::Play;

namespace {

bool Logged(const std::vector<std::string>& log, const std::string& entry) {
  return std::find(log.begin(), log.end(), entry) != log.end();
}

}  // namespace

TEST(NovelCommands, PictureAndMusic) {
  Play play("*mode 1\n*gra A001,0\n*music 3\n▽\nあ▼",
            [](testsupport::GameFolder& game) { game.File("MIDI/03.MID", testmedia::MidiOfLength(1000)); });
  ASSERT_TRUE(play.Events("until-wait 5000\n"));
  engine::Engine& e = play.Engine();
  EXPECT_EQ(e.State().run.records.seenA[1], 1);
  EXPECT_EQ(e.State().presentation.pictures.bmpBackground->Pixel(300, 300),
            texttest::PatternPicture().Pixel(300, 300));
  EXPECT_EQ(e.State().presentation.sound.musicTrack, 3);
  EXPECT_TRUE(Logged(play.session.Platform().AudioLog(), "music open MIDI/03.MID"));
  EXPECT_TRUE(play.session.Platform().ShownErrors().empty());
  EXPECT_EQ(e.State().run.script.novelMode, 1);
}

TEST(NovelCommands, EndAndModeLeaveTheMode) {
  for (const char* command : {"*end", "*mode", "*MODE 0", "*endless"}) {
    Play play(std::string("*mode 1\n") + command + "\nあ▼");
    engine::Engine& e = play.Engine();
    play.Passes(2);
    EXPECT_EQ(e.State().run.script.novelMode, 0) << command;
    EXPECT_EQ(e.State().presentation.message.textWindowOpen, 0)
        << command << ": the pass ended with the command";
    ASSERT_TRUE(play.Events("until-wait 5000\n"));
    EXPECT_EQ(e.State().presentation.message.textWindowOpen, 1)
        << command << ": the text goes to the message window";
    EXPECT_EQ(e.State().run.timing.clickWait, engine::ClickWait::PageWait) << command;
  }
}

TEST(NovelCommands, OtherCommandsAreIgnored) {
  Play play(
      "*mode 1\n*calc V001=5\n*flag_on 3\n*go skip\n*select 2\n*if V001=0 skip\n*voice 1\n*mode2 5\n▽\nあ▼\n"
      ":skip\n*calc V002=1");
  ASSERT_TRUE(play.Events("until-wait 5000\n"));
  engine::Engine& e = play.Engine();
  EXPECT_EQ(e.State().saved.banks.vVars[1], 0);
  EXPECT_EQ(e.TestFlag(3), 0);
  EXPECT_EQ(e.State().run.menus.menuMode, engine::menus::MenuMode::None);
  EXPECT_EQ(e.State().run.timing.clickWait, engine::ClickWait::PageWait);
  EXPECT_EQ(base::SjisToUtf8(reinterpret_cast<const char*>(e.State().run.script.lineBuffer.data())), "あ▼");
  // "*mode2 5" is the mode command here: the mode ends after it.
  EXPECT_EQ(e.State().run.script.novelMode, 0);
}

TEST(NovelCommands, LabelsEndNoMessageSubScript) {
  testsupport::GameFolder game = texttest::GameWith("*mess 0\n▽\nう▼");
  game.Script("messys", "*mode 1\n▽\nあ\n:\nい▼");
  testsupport::EngineSession session(game);
  ASSERT_EQ(session.Events("until-wait 5000\n"), 0);
  engine::Engine& e = session.Engine();
  EXPECT_EQ(e.State().run.script.inSubScript, 1);
  EXPECT_EQ(e.State().presentation.message.textRow, 1);
  EXPECT_EQ(
      texttest::CellDifference(e.windowPicture, 32, 60, texttest::PageGlyph(base::Utf8ToSjis("い")), 32), 0);
}

TEST(NovelCommands, EndInACalledScriptKeepsTheModeForTheCaller) {
  testsupport::GameFolder game = texttest::GameWith("*call sub\n▽\nい▼");
  game.Script("sub", "*mode 1\n▽\nあ▼\n*end\n*calc V001=1");
  testsupport::EngineSession session(game);
  engine::Engine& e = session.Engine();
  ASSERT_EQ(session.Events("until-wait 5000\nclick 320 240\nuntil-wait 5000\n"), 0);
  EXPECT_EQ(e.State().run.script.inCall, 0);
  EXPECT_EQ(e.State().saved.banks.vVars[1], 0);
  EXPECT_EQ(e.State().run.script.novelMode, 1);
  EXPECT_EQ(e.State().presentation.message.textWindowOpen, 0) << "the caller's text went to the page";
  EXPECT_EQ(
      texttest::CellDifference(e.windowPicture, 32, 20, texttest::PageGlyph(base::Utf8ToSjis("い")), 32), 0);
}

TEST(NovelCommands, TheEndOfACalledScriptsDataEndsTheMode) {
  testsupport::GameFolder game = texttest::GameWith("*call sub\n▽\nい▼");
  game.Script("sub", "*mode 1\n▽\nあ▼");
  testsupport::EngineSession session(game);
  engine::Engine& e = session.Engine();
  ASSERT_EQ(session.Events("until-wait 5000\nclick 320 240\nuntil-wait 5000\n"), 0);
  EXPECT_EQ(e.State().run.script.inCall, 0);
  EXPECT_EQ(e.State().run.script.novelMode, 0);
  EXPECT_EQ(e.State().run.script.scriptActive, 1);
  EXPECT_EQ(e.State().run.timing.clickWait, engine::ClickWait::PageWait);
  EXPECT_EQ(e.State().presentation.message.textWindowOpen, 1) << "the caller goes on in the message window";
}

TEST(NovelCommands, TheEndOfTheDataStopsTheScript) {
  Play play("*mode 1\n▽\nあ");
  ASSERT_TRUE(play.Events("until-wait 5000\n"));
  EXPECT_EQ(play.Engine().State().run.script.scriptActive, 0);
  EXPECT_EQ(play.Engine().State().run.script.novelMode, 1);
}

TEST(NovelTags, TagsOfTheMode) {
  struct Case {
    const char* tag;
    int32_t engine::text::MessageState::*field;
    int32_t value;
  } cases[] = {
      {"[col 3]", &engine::text::MessageState::textColor, 3},
      {"[delay 20]", &engine::text::MessageState::textDelay, 20},
      {"[delay 0]", &engine::text::MessageState::textDelay, 0},
      {"[delay -5]", &engine::text::MessageState::textDelay, 0},
      // The window's size tag means nothing here.
      {"[4]", &engine::text::MessageState::largeText, 0},
  };
  for (const Case& c : cases) {
    Play play(std::string("*mode 1\n▽\n") + c.tag + "あ▼");
    ASSERT_TRUE(play.Events("until-wait 5000\n")) << c.tag;
    engine::Engine& e = play.Engine();
    EXPECT_EQ(e.State().presentation.message.*c.field, c.value) << c.tag;
    EXPECT_EQ(e.State().presentation.message.textColumn, 2) << c.tag;
  }
}

TEST(NovelTags, ColourTagColoursTheWindowNotThePage) {
  Play play("*mode 1\n▽\n[col 3]あ▼");
  ASSERT_TRUE(play.Events("until-wait 5000\n"));
  engine::Engine& e = play.Engine();
  EXPECT_EQ(e.State().presentation.pictures.bmpText->font.color, render::RGB(128, 0, 128));
  EXPECT_EQ(
      texttest::CellDifference(e.windowPicture, 32, 20, texttest::PageGlyph(base::Utf8ToSjis("あ")), 32), 0);
}

TEST(NovelTags, WaitGoesOnWithTheTextAfterIt) {
  Play play("*mode 1\n▽\nあ[wait 10]い▼");
  engine::Engine& e = play.Engine();
  play.TextSpeedSetting(1);
  play.Passes(2);  // the mode, then ▽
  play.Passes(1);  // "あ" and the tag
  EXPECT_EQ(e.State().run.timing.waitTicks, 10);
  EXPECT_EQ(e.State().presentation.message.textColumn, 2);
  const int32_t ticks = e.State().run.timing.tickCount;
  for (int i = 0; i < 100 && e.State().presentation.message.textColumn < 4; ++i)
    ASSERT_TRUE(play.Events("run 20\n"));
  EXPECT_EQ(e.State().run.timing.tickCount - ticks, 10);
  EXPECT_EQ(e.State().presentation.message.textRow, 0);
}

TEST(NovelTags, WaitWithoutItsCloseGoesOnWithTheNextLine) {
  Play play("*mode 1\n▽\nあ[wait 2\nい▼");
  engine::Engine& e = play.Engine();
  ASSERT_TRUE(play.Events("until-wait 5000\n"));
  EXPECT_EQ(e.State().run.timing.clickWait, engine::ClickWait::PageWait);
  EXPECT_EQ(e.State().presentation.message.textColumn, 4);
  EXPECT_EQ(base::SjisToUtf8(reinterpret_cast<const char*>(e.State().run.script.lineBuffer.data())), "い▼");
}

TEST(NovelTags, VoiceTagAndUnknownTags) {
  Play play("*mode 1\n▽\n[voice 123][clrb][gra A001]あ▼",
            [](testsupport::GameFolder& game) { game.File("wave/123.wav", testmedia::WavOfLength(100)); });
  engine::Engine& e = play.Engine();
  testsupport::Arrange(e).OverlayVisible(true);
  ASSERT_TRUE(play.Events("until-wait 5000\n"));
  EXPECT_TRUE(Logged(play.session.Platform().AudioLog(), "voice open wave/123.wav"));
  EXPECT_EQ(e.State().presentation.pictures.overlayVisible, 1) << "clrb is no tag here";
  EXPECT_EQ(e.State().run.records.seenA[1], 0) << "gra is no tag here";
  EXPECT_EQ(e.State().presentation.message.textColumn, 2);
}
