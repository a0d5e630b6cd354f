// ReloadSettings after the dialog has closed: the five values reach the
// engine, the message window moves between the floating window and the main
// picture, music falls silent or starts again at once, and the transition
// style reaches the transitions.
#include <gtest/gtest.h>

#include <string>

#include "audio/media_files.h"
#include "settings_fixture.h"
#include "state_json.h"

using settingstest::ConfigWith;
using settingstest::Fields;
using settingstest::FieldsOf;
using settingstest::OpenDialog;
using testsupport::EngineSession;
using testsupport::GameFolder;

namespace {

std::string Click(const std::string& group, int item) {
  return "settings " + group + " " + std::to_string(item) + "\n";
}

// White pixels of the message window's 576x96 area at (left, top): its text.
int WhitePixels(const render::Surface& surface, int left, int top) {
  int count = 0;
  for (int y = top; y < top + 96; ++y)
    for (int x = left; x < left + 576; ++x) count += surface.Pixel(x, y) == render::clWhite;
  return count;
}

}  // namespace

TEST(ReloadSettings, WithoutAChangeLeavesEverythingAsItWas) {
  testsupport::GameFolder game;
  game.WaitingMain();
  EngineSession session(game, ConfigWith({{"Delay", 1}, {"GMode", 1}}));
  engine::Engine& e = session.Engine();
  ASSERT_EQ(session.Events("until-wait 2000\n"), 0);
  const Fields before = FieldsOf(e);
  const size_t audio = session.Platform().AudioLog().size();
  ASSERT_EQ(session.Events(OpenDialog() + "settings close\n"), 0);
  EXPECT_EQ(FieldsOf(e), before);
  EXPECT_EQ(before, (Fields{1, 1, 0, 0, 2}));
  EXPECT_EQ(session.Platform().AudioLog().size(), audio);
  EXPECT_FALSE(session.Settings().Window().Visible());
  EXPECT_FALSE(e.sideWindows->FloatingWindow().Visible());
}

TEST(ReloadSettings, TakesOverWhatEachGroupStored) {
  struct Case {
    const char* group;
    int item;
    Fields after;
  } cases[] = {
      {"RadioGroup1", 1, {0, 1, 0, 1, 1}}, {"RadioGroup2", 1, {1, 0, 0, 1, 1}},
      {"RadioGroup3", 1, {1, 1, 1, 1, 1}}, {"RadioGroup5", 1, {1, 1, 0, 0, 1}},
      {"RadioGroup4", 1, {1, 1, 0, 1, 2}}, {"RadioGroup4", 2, {1, 1, 0, 1, 3}},
  };
  testsupport::GameFolder game;
  game.WaitingMain();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.group) + " " + std::to_string(c.item));
    EngineSession session(game);
    const std::string state = testsupport::MakeTempDir("state") + "/open.json";
    ASSERT_EQ(session.Events(OpenDialog() + Click(c.group, c.item) + "state " + state + "\nsettings close\n"),
              0);
    EXPECT_EQ(FieldsOf(session.Engine()), c.after);
    // While the dialog was open the engine still had the old values.
    const testsupport::Json json = testsupport::ReadStateJson(state);
    EXPECT_EQ((Fields{json["bgmEnabled"], json["voiceEnabled"], json["floatingWindow"], json["fastText"],
                      json["graphicMode"]}),
              (Fields{1, 1, 0, 1, 1}));
  }
}

// On a 640x480 screen the main window has no border and the message window
// stays on the main picture, whatever the dialog stored.
TEST(ReloadSettings, KeepsTheMessageWindowOnABorderlessMainWindow) {
  testsupport::GameFolder game;
  game.WaitingMain();
  EngineSession session(game, {}, 640, 480);
  ASSERT_EQ(session.Events("until-wait 2000\n" + OpenDialog() + Click("RadioGroup3", 1) + "settings close\n"),
            0);
  EXPECT_EQ(settingstest::Stored(session, "TextWind"), 1);
  EXPECT_EQ(session.Engine().State().presentation.message.floatingWindow, 0);
  EXPECT_FALSE(session.Engine().sideWindows->FloatingWindow().Visible());
}

TEST(ReloadSettings, MovesTheMessageWindowIntoTheFloatingWindowAndBack) {
  testsupport::GameFolder game;
  game.WaitingMain();
  EngineSession session(game);
  engine::Engine& e = session.Engine();
  host::Window& floating = e.sideWindows->FloatingWindow();
  ASSERT_EQ(session.Events("until-wait 2000\n"), 0);
  ASSERT_GT(WhitePixels(e.windowPicture, 32, 376), 20) << "the text of the line is on the main picture";
  ASSERT_EQ(session.Events(OpenDialog() + Click("RadioGroup3", 1) + "settings close\n"), 0);
  EXPECT_TRUE(floating.Visible());
  // The floating window shows the empty window: the text was cleared.
  EXPECT_EQ(e.sideWindows->FloatingPicture().Pixel(100, 40),
            e.State().presentation.pictures.bmpTextBack->Pixel(100, 40));
  EXPECT_EQ(e.State().presentation.pictures.bmpText->font.color, render::clWhite);

  ASSERT_EQ(session.Events(OpenDialog() + Click("RadioGroup3", 0) + "settings close\n"), 0);
  EXPECT_FALSE(floating.Visible());
  EXPECT_EQ(e.State().presentation.message.floatingWindow, 0);
  // Back on the main picture: the shaded, empty window at (32, 376).
  EXPECT_EQ(WhitePixels(e.windowPicture, 32, 376), 0);
  int differing = 0;
  for (int y = 0; y < 96; ++y)
    for (int x = 0; x < 576; ++x)
      differing +=
          e.windowPicture.Pixel(32 + x, 376 + y) != e.State().presentation.pictures.bmpText->Pixel(x, y);
  EXPECT_EQ(differing, 0);
}

// Music switched off stops the playing track at once; switched on again, the
// track starts from its beginning. Voice switched off and on plays nothing.
TEST(ReloadSettings, SwitchesMusicOffAndOnWhileATrackPlays) {
  GameFolder game;
  game.File("MIDI/05.MID", testmedia::MidiOfLength(30000));
  game.WaitingMain("*music 5\n");
  EngineSession session(game);
  ASSERT_EQ(session.Events("until-wait 2000\n"), 0);
  const auto& log = session.Platform().AudioLog();
  ASSERT_FALSE(log.empty());
  ASSERT_EQ(log.back(), "music play");
  size_t mark = log.size();
  auto since = [&] {
    std::vector<std::string> entries(log.begin() + long(mark), log.end());
    mark = log.size();
    return entries;
  };
  const std::string state = testsupport::MakeTempDir("state") + "/open.json";
  ASSERT_EQ(session.Events(OpenDialog() + Click("RadioGroup1", 1) + "run 600\nstate " + state +
                           "\nsettings close\n"),
            0);
  EXPECT_EQ(testsupport::ReadStateJson(state)["audio"].back(), "music play")
      << "the music plays on while the dialog is open";
  EXPECT_EQ(since(), std::vector<std::string>{"music stop"});
  EXPECT_EQ(session.Engine().State().presentation.sound.musicTrack, 5);
  ASSERT_EQ(session.Events("run 6000\n"), 0);
  EXPECT_TRUE(since().empty()) << "the watch does not restart music that is switched off";

  ASSERT_EQ(session.Events(OpenDialog() + Click("RadioGroup1", 0) + "settings close\n"), 0);
  EXPECT_EQ(since(), (std::vector<std::string>{"music rewind", "music play"}));
  EXPECT_EQ(session.Engine().State().presentation.sound.bgmEnabled, 1);
}

// The transition style of the dialog reaches the transitions: the dissolve
// (kind 6) takes 17 frames normally, 9 a little faster, and without effects
// it is a cut of one frame.
TEST(ReloadSettings, TheTransitionStyleReachesTheTransitions) {
  struct Case {
    int item, frames;
  } cases[] = {{0, 17}, {1, 9}, {2, 1}};
  testsupport::GameFolder game;
  game.WaitingMain();
  for (const Case& c : cases) {
    EngineSession session(game, ConfigWith({{"GMode", 1}}));
    ASSERT_EQ(session.Events("until-wait 2000\n" + OpenDialog() + Click("RadioGroup4", c.item) +
                             "settings close\n"),
              0);
    engine::Engine& e = session.Engine();
    const int64_t before = session.Platform().Now();
    e.PlayTransition(6);
    EXPECT_EQ(session.Platform().Now() - before, 16 * c.frames) << "item " << c.item;
  }
}
