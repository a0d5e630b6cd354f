// Fast skip, driven through the headless event script: Ctrl held (or Tab
// latched) shows pages at once, passes transitions, timed waits and voices,
// and stops at the first page not read before unless the options say
// everything, at a menu and at a click.
#include <gtest/gtest.h>

#include "reader_game.h"

using readertest::FivePages;
using readertest::PageRead;
using testsupport::EngineSession;

namespace {

int VoicesOf(EngineSession& session, const std::string& name) {
  int count = 0;
  for (const std::string& entry : session.Platform().AudioLog())
    if (entry.find("voice open") == 0 && entry.find(name) != std::string::npos) ++count;
  return count;
}

}  // namespace

TEST(FastSkip, StopsAtTheFirstPageNotReadBefore) {
  testsupport::GameFolder game = FivePages();
  readertest::ReadPages(game, 3);  // pages 1 to 3 read, and the start of page 4 shown
  EngineSession session(game);
  engine::Engine& e = session.Engine();
  ASSERT_EQ(session.Events("until-wait\nkey ctrl down\n"), 0);
  EXPECT_TRUE(e.Reader().fastSkip);
  EXPECT_EQ(session.Engine().MainWindow().GetCornerMark(), host::CornerMark::FastSkip);
  const int64_t start = session.Platform().Now();
  ASSERT_EQ(session.Events("run 200\n"), 0);
  // Pages 2 and 3 would type for seconds and the dissolve take its frames.
  EXPECT_TRUE(PageRead(session).starts_with("よ")) << PageRead(session);
  EXPECT_FALSE(e.Reader().fastSkip) << "page 4 was never shown";
  EXPECT_EQ(e.State().run.timing.skipMode, 0) << "Ctrl's skip mode stops with it";
  EXPECT_EQ(session.Engine().MainWindow().GetCornerMark(), host::CornerMark::None);
  EXPECT_LE(session.Platform().Now() - start, 200);
  // The page not read before types at its own pace, and waits.
  ASSERT_EQ(session.Events("until-wait\n"), 0);
  EXPECT_EQ(PageRead(session), "よんページ");
  EXPECT_EQ(e.State().run.timing.clickWait, engine::ClickWait::PageWait);
}

TEST(FastSkip, OnAFreshGameStopsAtOnceUnlessTheOptionsSayEverything) {
  testsupport::GameFolder game = FivePages();
  {
    EngineSession session(game);
    ASSERT_EQ(session.Events("until-wait\nkey ctrl down\nrun 500\nuntil-wait\n"), 0);
    EXPECT_EQ(PageRead(session), "にページ") << "the page waited on is read; the next is not";
    EXPECT_FALSE(session.Engine().Reader().fastSkip);
    EXPECT_EQ(session.Engine().State().saved.banks.vVars[1], 0);
  }
  testsupport::GameFolder fresh = FivePages();
  EngineSession session(fresh);
  testsupport::ChooseReaderOption(session.Engine(), formats::ReaderOption::SkipEverything, 1);
  ASSERT_EQ(session.Events("until-wait\nkey ctrl down\nrun 500\n"), 0);
  EXPECT_EQ(session.Engine().State().saved.banks.vVars[1], 1) << "every page passed";
  EXPECT_EQ(VoicesOf(session, "1234"), 0) << "fast skip cuts the voices";
}

TEST(FastSkip, TabLatchesItUntilAClick) {
  testsupport::GameFolder game = FivePages();
  EngineSession session(game);
  engine::Engine& e = session.Engine();
  testsupport::ChooseReaderOption(e, formats::ReaderOption::SkipEverything, 1);
  ASSERT_EQ(session.Events("until-wait\nkey tab\n"), 0);
  EXPECT_TRUE(e.Reader().fastSkip) << "it stays after the key's release";
  EXPECT_EQ(e.State().run.timing.skipMode, 0) << "the original's skip mode is not touched";
  ASSERT_EQ(session.Events("click 300 200\n"), 0);
  EXPECT_FALSE(e.Reader().fastSkip);
  ASSERT_EQ(session.Events("key tab\nkey tab\n"), 0);
  EXPECT_FALSE(e.Reader().fastSkip) << "a second press lets go";
}

TEST(FastSkip, StopsAtAMenu) {
  testsupport::GameFolder game;
  game.Script("main", "*gra S00F,0\nいち▼\nに▼\n*load\nさん▼");
  EngineSession session(game);
  engine::Engine& e = session.Engine();
  testsupport::ChooseReaderOption(e, formats::ReaderOption::SkipEverything, 1);
  ASSERT_EQ(session.Events("until-wait\nkey tab\nrun 300\n"), 0);
  EXPECT_EQ(e.State().run.menus.menuMode, engine::menus::MenuMode::Slots);
  EXPECT_FALSE(e.Reader().fastSkip);
}

TEST(FastSkip, WithoutItTheVoiceAndTheTypingTakeTheirTime) {
  testsupport::GameFolder game = FivePages();
  EngineSession session(game);
  ASSERT_EQ(session.Events("until-wait\nrun 500\n"), 0);
  EXPECT_EQ(PageRead(session), "いちページ");
  for (int page = 0; page < 3; ++page) ASSERT_EQ(session.Events("click 300 200\nuntil-wait\n"), 0);
  EXPECT_EQ(PageRead(session), "よんページ");
  EXPECT_EQ(VoicesOf(session, "1234"), 1);
}

TEST(FastSkip, InFullScreenTextThePagesComeAtOnceAndItStopsAtALineNotReadBefore) {
  testsupport::GameFolder game;
  game.Script("main", "*gra S00F,0\n*mode 1\n[delay 40]いちぎょうめ▼\n[delay 40]にぎょうめ▼\n[delay 40]さんぎょうめ▼");
  readertest::ReadPages(game, 2);  // the first two pages read
  EngineSession session(game);
  engine::Engine& e = session.Engine();
  ASSERT_EQ(session.Events("until-wait\nkey tab\nrun 200\n"), 0);
  ASSERT_NE(e.State().run.script.novelMode, 0);
  EXPECT_FALSE(e.Reader().fastSkip) << "the third page was never shown";
  EXPECT_TRUE(PageRead(session).starts_with("さ")) << PageRead(session);
  EXPECT_NE(PageRead(session), "さんぎょうめ") << "the page not read before types at its pace";
}
