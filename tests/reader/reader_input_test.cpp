// The reader's keys and buttons beside the original's: H and the middle
// button hide the message window until the next click or key, F1 opens the
// options window, a click may complete a page being typed, and the page
// being read comes back after the player's own visit to the system menu or
// the settings dialog.
#include <gtest/gtest.h>

#include <algorithm>

#include "reader_game.h"
#include "state_json.h"

using readertest::PageRead;
using testsupport::EngineSession;

namespace {

constexpr render::Rect kWindowArea{32, 376, 608, 472};

render::Surface Part(const render::Surface& picture, const render::Rect& area) {
  render::Surface part(area.right - area.left, area.bottom - area.top, render::PixelFormat::pf24bit);
  part.CopyRect(render::Rect{0, 0, part.Width(), part.Height()}, picture, area);
  return part;
}

bool SamePixels(const render::Surface& a, const render::Surface& b) { return a.SaveToStream() == b.SaveToStream(); }

testsupport::GameFolder OnePictureAndText() {
  testsupport::GameFolder game;
  game.Script("main", "*gra A001,0\nまどのなか▼\nつぎ▼");
  render::Surface picture(640, 480, render::PixelFormat::pf24bit);
  picture.FillRect(render::Rect{0, 0, 640, 480}, render::SolidBrush(render::RGB(40, 160, 90)));
  game.Picture("GRA/A/A001.PRS", picture);
  return game;
}

// The game waiting on its first page, and the window's part of the picture then.
struct WaitingOnPage {
  testsupport::GameFolder game = OnePictureAndText();
  EngineSession session{game};
  engine::Engine& e = session.Engine();
  render::Surface page;
  WaitingOnPage() {
    EXPECT_EQ(session.Events("until-wait\n"), 0);
    page = Part(e.windowPicture, kWindowArea);
  }
  bool ShowsPage() const { return SamePixels(Part(e.windowPicture, kWindowArea), page); }
};

}  // namespace

TEST(ReaderInput, HAndTheMiddleButtonHideTheWindowUntilTheNextClickOrKey) {
  for (const char* hide : {"key h\n", "click 300 200 middle\n"}) {
    for (const char* back : {"click 300 200\n", "key space\n", "key h\n"}) {
      SCOPED_TRACE(std::string(hide) + back);
      WaitingOnPage waiting;
      EngineSession& session = waiting.session;
      engine::Engine& e = waiting.e;
      ASSERT_EQ(session.Events(std::string(hide) + "run 200\n"), 0);
      EXPECT_TRUE(e.Reader().windowHidden);
      EXPECT_TRUE(SamePixels(Part(e.windowPicture, kWindowArea),
                             Part(*e.State().presentation.pictures.bmpScreen, kWindowArea)))
          << "the picture behind the window shows";
      EXPECT_EQ(e.State().run.timing.clickWait, engine::ClickWait::PageWait);
      ASSERT_EQ(session.Events(std::string(back) + "run 200\n"), 0);
      EXPECT_FALSE(e.Reader().windowHidden);
      EXPECT_TRUE(waiting.ShowsPage()) << "the page comes back";
      EXPECT_EQ(e.State().run.timing.clickWait, engine::ClickWait::PageWait) << "and the click went no further";
    }
  }
}

TEST(ReaderInput, TheWheelDownAtAWaitGoesOnAsALeftClick) {
  testsupport::GameFolder game = OnePictureAndText();
  EngineSession session(game);
  ASSERT_EQ(session.Events("until-wait\nwheel down 300 200\nuntil-wait\n"), 0);
  EXPECT_EQ(PageRead(session), "つぎ");
  // With a menu open it turns no page.
  ASSERT_EQ(session.Events("click 300 200 right\nwheel down 300 200\nrun 200\n"), 0);
  EXPECT_EQ(session.Engine().State().run.menus.menuMode, engine::menus::MenuMode::System);
  EXPECT_EQ(session.Engine().State().run.timing.clickWait, engine::ClickWait::PageWait);
}

TEST(ReaderInput, ThePageComesBackAfterTheSystemMenuAndTheSettingsDialog) {
  const char* visits[] = {
      "click 300 200 right\nrun 100\nclick 300 200 right\n",           // opened and closed again
      "click 300 200 right\nmove 300 300\nclick 300 300\n",            // a click beside the entries
      "click 300 200 right\nmove 40 30\nclick 40 30\nsettings close\n"  // the settings dialog
  };
  for (const char* visit : visits) {
    SCOPED_TRACE(visit);
    WaitingOnPage waiting;
    ASSERT_EQ(waiting.session.Events(std::string(visit) + "run 100\n"), 0);
    EXPECT_EQ(waiting.e.State().run.menus.menuMode, engine::menus::MenuMode::None);
    EXPECT_TRUE(waiting.ShowsPage());
  }
}

TEST(ReaderInput, AScriptsClrbStillEmptiesTheWindow) {
  testsupport::GameFolder game;
  game.Script("main", "*gra A001,0\nまどのなか〓\n[clrb]▼");
  game.Picture("GRA/A/A001.PRS", render::Surface(640, 480, render::PixelFormat::pf24bit));
  EngineSession session(game);
  engine::Engine& e = session.Engine();
  ASSERT_EQ(session.Events("until-wait\nclick 300 200\nuntil-wait\n"), 0);
  const render::Surface shown = Part(e.windowPicture, kWindowArea);
  render::Surface empty(576, 96, render::PixelFormat::pf24bit);
  empty.Draw(0, 0, *e.State().presentation.pictures.bmpTextBack);
  EXPECT_TRUE(SamePixels(shown, empty)) << "the redraw the script asks for stays as it is";
}

TEST(ReaderInput, F1OpensTheOptionsWhichAreStoredAtOnceAndTakenOverOnClosing) {
  WaitingOnPage waiting;
  EngineSession& session = waiting.session;
  engine::Engine& e = waiting.e;
  ASSERT_EQ(session.Events("key f1\n"
                           "options MusicVolumeLess 0\noptions MusicVolumeLess 0\n"
                           "options VoiceVolumeMore 0\n"
                           "options SkipEverything 1\noptions ClickCompletesPage 1\n"
                           "state open.json\noptions close\n"),
            0);
  const formats::ReaderOptions stored(formats::RegIniFile(session.ConfigDir(), "Software\\Quenlow"));
  EXPECT_EQ(stored.Get(formats::ReaderOption::MusicVolume), 80);
  EXPECT_EQ(stored.Get(formats::ReaderOption::VoiceVolume), 100) << "no more than full";
  EXPECT_EQ(stored.Get(formats::ReaderOption::SkipEverything), 1);
  EXPECT_EQ(e.Reader().options, stored);
  const auto& log = session.Platform().AudioLog();
  EXPECT_NE(std::find(log.begin(), log.end(), "music volume 80"), log.end());
  EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& s) { return s.starts_with("voice volume"); }),
            0)
      << "a volume that did not change is not set";
  EXPECT_TRUE(waiting.ShowsPage());
  EXPECT_EQ(testsupport::ReadStateJson(waiting.game.Path() + "/open.json")["reader"]["optionsVisible"], true);
  EXPECT_EQ(session.Events("options close\n"), 1) << "it is closed";
}

TEST(ReaderInput, AtFullVolumeNoVolumeIsEverSet) {
  testsupport::GameFolder game = OnePictureAndText();
  EngineSession session(game);
  ASSERT_EQ(session.Events("until-wait\nkey f1\noptions close\nclick 300 200\nuntil-wait\n"), 0);
  for (const std::string& entry : session.Platform().AudioLog()) EXPECT_EQ(entry.find("volume"), std::string::npos);
}

TEST(ReaderInput, AClickWhileAPageIsTypedCompletesItOnlyWithTheOption) {
  for (int option : {0, 1}) {
    SCOPED_TRACE(option);
    testsupport::GameFolder game;
    game.Script("main", "*gra S00F,0\n[delay 40]ながいながいぎょう\n[delay 40]つづき▼");
    EngineSession session(game);
    engine::Engine& e = session.Engine();
    if (option) testsupport::ChooseReaderOption(e, formats::ReaderOption::ClickCompletesPage, 1);
    ASSERT_EQ(session.Events("run 1000\nclick 300 200\nrun 100\n"), 0);
    if (option) {
      EXPECT_EQ(e.State().run.timing.clickWait, engine::ClickWait::PageWait) << "the page came at once";
      EXPECT_EQ(PageRead(session), "ながいながいぎょう\nつづき");
    } else {
      EXPECT_EQ(e.State().run.timing.clickWait, engine::ClickWait::None) << "the click is lost, as ever";
      EXPECT_LT(PageRead(session).size(), std::string("ながいながいぎょう").size());
    }
  }
}
