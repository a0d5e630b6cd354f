// The settings as the player's settings.ini gives them: values that are
// absent, that are no numbers, or that lie outside what the dialog stores,
// read the same way at start-up and after the dialog.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "settings_fixture.h"

using settingstest::Fields;
using settingstest::FieldsOf;
using testsupport::EngineSession;

TEST(StoredSettings, OddValuesAreTakenByTheirPolarity) {
  struct Case {
    const char* name;
    const char* file;  // the section's lines
    Fields fields;
    int clear;
  } cases[] = {
      {"absent", "", {1, 1, 0, 1, 1}, 0},
      {"no numbers", "BGM=off\nWave=\nTextWind=yes\nDelay=1.5\nGMode=two\nClear=x\n", {1, 1, 0, 1, 1}, 0},
      {"beyond an integer", "BGM=4294967297\nGMode=99999999999\nClear=-99999999999\n", {1, 1, 0, 1, 1}, 0},
      {"outside the items", "BGM=-1\nWave=2\nTextWind=-7\nDelay=9\nGMode=7\nClear=-2\n", {0, 0, 1, 0, 8}, 1},
      {"blanks around a value", "BGM = 1 \n\tGMode=\t2\n", {0, 1, 0, 1, 3}, 0},
      // The transition style wraps round past the largest integer.
      {"the largest integers",
       "BGM=2147483647\nGMode=2147483647\nClear=-2147483648\n",
       {0, 1, 0, 1, INT32_MIN},
       1},
  };
  testsupport::GameFolder game;
  game.WaitingMain();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string config = testsupport::MakeTempDir("config");
    const std::string text = std::string("; kept as it is\n[Software\\Quenlow\\Tarvis]\n") + c.file;
    testsupport::WriteFileText(config + "/settings.ini", text);
    EngineSession session(game, config);
    EXPECT_EQ(FieldsOf(session.Engine()), c.fields);
    EXPECT_EQ(session.Engine().State().run.records.clearCount, c.clear);
    EXPECT_EQ(session.Engine().State().saved.banks.vVars[777], c.clear);
    // The dialog opened and closed without a click changes neither the
    // engine nor the file.
    ASSERT_EQ(session.Events(settingstest::OpenDialog() + "settings close\n"), 0);
    EXPECT_EQ(FieldsOf(session.Engine()), c.fields);
    const auto bytes = testsupport::ReadFileBytes(config + "/settings.ini");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), text);
  }
}

// A transition style outside the three of the dialog shows pictures without
// effects.
TEST(StoredSettings, AnUnknownTransitionStyleCuts) {
  testsupport::GameFolder game;
  game.WaitingMain();
  EngineSession session(game, settingstest::ConfigWith({{"GMode", 7}}));
  const int64_t before = session.Platform().Now();
  session.Engine().PlayTransition(6);
  EXPECT_EQ(session.Platform().Now() - before, 16);
}
