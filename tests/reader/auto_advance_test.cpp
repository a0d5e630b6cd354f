// Auto-advance (the A key): a waiting page goes on by itself once its voice
// has ended and a pause has passed, a second and the option's hundredths of a
// second for each character of the page; any click or key ends it.
#include <gtest/gtest.h>

#include "reader_game.h"
#include "state_json.h"
#include "test_support.h"

using readertest::PageRead;
using testsupport::EngineSession;

namespace {

// Ten characters on the page, then a page with a voice of two seconds.
testsupport::GameFolder TenCharacters() {
  testsupport::GameFolder game;
  game.Script("main", "*gra S00F,0\nあいうえおかきくけこ▼\n[voice 1234]さしす▼\nたちつ▼");
  game.File("wave/1/1234.wav", testmedia::WavOfLength(2000));
  return game;
}

// Milliseconds from the A key to the next page, within `step`.
int64_t TimeToTurn(EngineSession& session, int step) {
  const std::string before = PageRead(session);
  int64_t waited = 0;
  while (PageRead(session) == before && waited < 20000) {
    session.Events("run " + std::to_string(step) + "\n");
    waited += step;
  }
  return waited;
}

}  // namespace

TEST(AutoAdvance, ThePauseGrowsWithThePageAndTheOption) {
  struct Case {
    int delay;        // the option, hundredths of a second a character
    int64_t pauseMs;  // 1000 + 10 characters x delay x 10
  } cases[] = {{5, 1500}, {20, 3000}, {1, 1100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.delay);
    testsupport::GameFolder game = TenCharacters();
    EngineSession session(game);
    if (c.delay != 5) testsupport::ChooseReaderOption(session.Engine(), formats::ReaderOption::AutoAdvanceDelay, c.delay);
    ASSERT_EQ(session.Events("until-wait\nkey a\n"), 0);
    EXPECT_TRUE(session.Engine().Reader().autoAdvance);
    EXPECT_EQ(session.Engine().MainWindow().GetCornerMark(), host::CornerMark::AutoAdvance);
    const int64_t waited = TimeToTurn(session, 60);
    EXPECT_GE(waited, c.pauseMs);
    EXPECT_LT(waited, c.pauseMs + 180);
    EXPECT_TRUE(session.Engine().Reader().autoAdvance) << "the page it turned ends nothing";
  }
}

TEST(AutoAdvance, WaitsForTheVoiceToEnd) {
  testsupport::GameFolder game = TenCharacters();
  EngineSession session(game);
  ASSERT_EQ(session.Events("until-wait\nclick 300 200\nuntil-wait\nkey a\n"), 0);
  ASSERT_EQ(PageRead(session), "さしす");
  // The voice plays two seconds; then 1000 + 3 x 50 ms.
  const int64_t waited = TimeToTurn(session, 60);
  EXPECT_GE(waited, 2000 + 1150);
  EXPECT_LT(waited, 2000 + 1150 + 240);
}

TEST(AutoAdvance, AnyClickOrKeyEndsIt) {
  for (const char* end : {"click 300 200\n", "click 300 200 right\n", "key enter\n", "key pagedown\n", "key a\n"}) {
    SCOPED_TRACE(end);
    testsupport::GameFolder game = TenCharacters();
    EngineSession session(game);
    ASSERT_EQ(session.Events(std::string("until-wait\nkey a\n") + end), 0);
    EXPECT_FALSE(session.Engine().Reader().autoAdvance);
    EXPECT_EQ(session.Engine().MainWindow().GetCornerMark(), host::CornerMark::None);
  }
}

TEST(AutoAdvance, ItsMarkIsTheWindowsAloneNeverInAShot) {
  testsupport::GameFolder game = TenCharacters();
  EngineSession session(game);
  ASSERT_EQ(session.Events("until-wait\nshot before.bmp\nkey a\nshot after.bmp\nstate state.json\n"), 0);
  EXPECT_EQ(session.Engine().MainWindow().GetCornerMark(), host::CornerMark::AutoAdvance);
  EXPECT_EQ(testsupport::ReadFileBytes(game.Path() + "/after.bmp"),
            testsupport::ReadFileBytes(game.Path() + "/before.bmp"));
  const testsupport::Json state = testsupport::ReadStateJson(game.Path() + "/state.json");
  EXPECT_EQ(state["reader"]["autoAdvance"], true);
}
