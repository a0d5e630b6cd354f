// What a script asks for and the game lacks: a picture, a voice, a script or
// a label. The engine passes over it as before, and says each one once a run
// on standard error with the script and line; a headless run lists it with
// the errors shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/media_files.h"
#include "game_fixture.h"

using testsupport::EngineSession;
using testsupport::GameFolder;
using Errors = std::vector<std::string>;

namespace {

struct FaultCase {
  const char* name;
  const char* script;  // main; V001=1 shows that the line after the fault ran
  Errors errors;
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

const FaultCase kFaults[] = {
    {"Background", "*gra A012\n*calc V001=1", {"main:1: no picture GRA/A/A012.PRS; it is not shown"}},
    {"Overlay", "; overlay\n*grb b3,0\n*calc V001=1", {"main:2: no picture GRA/B/b3.PRS; it is not shown"}},
    {"PictureTag", "[gra A7]\n*calc V001=1", {"main:1: no picture GRA/A/A7.PRS; it is not shown"}},
    {"Voice",
     "*voice v12\n*calc V001=1",
     {"main:1: no voice \"v12\" (wave/v/v12.wav, wave/v12.wav); it is not played"}},
    {"VoiceTag",
     "[voice 90022]\n*calc V001=1",
     {"main:1: no voice \"90022\" (wave/9/90022.wav, wave/90022.wav); it is not played"}},
    {"GoLabel",
     "*go nowhere\n*calc V001=1",
     {"main:1: no label \"nowhere\"; the script goes on after the jump"}},
    {"IfLabel",
     "*if V002=0 ELSE\n*calc V001=1",
     {"main:1: no label \"ELSE\"; the script goes on after the jump"}},
    {"FlagLabel",
     "*if_off 3 OFF\n*calc V001=1",
     {"main:1: no label \"OFF\"; the script goes on after the jump"}},
    {"Call",
     "*call sub\n*calc V001=1",
     {"main:1: call: no script \"sub\" in the archive's directory; the script goes on"}},
    {"Chain",
     "*calc V001=1\n*chain sub",
     {"main:2: chain: no script \"sub\" in the archive's directory; the script goes on"}},
    {"MessageScript",
     "*mess 0\n*calc V001=1",
     {"main:1: mess: no script \"messys\" in the archive's directory; the script goes on"}},
    {"NameWithControlBytes",
     "*go a\tb\n*calc V001=1",
     {"main:1: no label \"a\\x09b\"; the script goes on after the jump"}},
    // Each distinct fault once a run, however often the script meets it.
    {"EachOnce",
     "*gra A1\n*voice x\n*gra A1\n*gra A2\n*voice x\n*go L\n*go L\n*calc V001=1",
     {"main:1: no picture GRA/A/A1.PRS; it is not shown",
      "main:2: no voice \"x\" (wave/x/x.wav, wave/x.wav); it is not played",
      "main:4: no picture GRA/A/A2.PRS; it is not shown",
      "main:6: no label \"L\"; the script goes on after the jump"}},
};

class DataFaults : public testing::TestWithParam<FaultCase> {};

TEST_P(DataFaults, AreSaidOnceAndTheScriptGoesOn) {
  GameFolder game;
  game.Script("main", GetParam().script);
  testing::internal::CaptureStderr();
  Errors shown;
  int32_t v1 = 0;
  {
    EngineSession session(game);
    EXPECT_EQ(session.Events("until-wait 5000\n"), 0);
    shown = session.Platform().ShownErrors();
    v1 = session.Engine().State().saved.banks.vVars[1];
  }
  const std::string lines = testing::internal::GetCapturedStderr();
  EXPECT_EQ(shown, GetParam().errors);
  EXPECT_EQ(v1, 1);
  std::string expected;
  for (const std::string& error : GetParam().errors) expected += "quenlow: " + error + "\n";
  EXPECT_EQ(lines, expected);
}

INSTANTIATE_TEST_SUITE_P(Scripts, DataFaults, testing::ValuesIn(kFaults),
                         [](const testing::TestParamInfo<FaultCase>& paramInfo) {
                           return paramInfo.param.name;
                         });

// The line is that of the script the fault is in, also once a called script
// or a message has returned to its caller.
TEST(DataFaults, NameTheScriptInTheBuffer) {
  GameFolder game;
  game.Script("main", "*call sub\n*gra A1\n*mess 0\n*gra A2\n[wait 1]\n*calc V001=1")
      .Script("sub", "; sub\n*gra B1\n*end")
      .Script("messys", "*voice m\n:");
  EngineSession session(game);
  ASSERT_EQ(session.Events("until-wait 5000\n"), 0);
  EXPECT_EQ(session.Engine().State().saved.banks.vVars[1], 1);
  EXPECT_EQ(session.Platform().ShownErrors(),
            (Errors{"sub:2: no picture GRA/B/B1.PRS; it is not shown",
                    "main:2: no picture GRA/A/A1.PRS; it is not shown",
                    "messys:1: no voice \"m\" (wave/m/m.wav, wave/m.wav); it is not played",
                    "main:4: no picture GRA/A/A2.PRS; it is not shown"}));
}

// A file found missing is looked for again in the next pass: one that
// appears meanwhile is played.
TEST(DataFaults, AMissingFileIsLookedForAgainInTheNextPass) {
  GameFolder game;
  game.Script("main", ":\n[voice v1][wait 1]\n*go ");
  EngineSession session(game);
  ASSERT_EQ(session.Events("run 100\n"), 0);
  EXPECT_TRUE(session.Platform().AudioLog().empty());
  game.File("wave/v/v1.wav", testmedia::WavOfLength(50));
  ASSERT_EQ(session.Events("run 100\n"), 0);
  const auto& log = session.Platform().AudioLog();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log[1], "voice open wave/v/v1.wav");
  EXPECT_EQ(session.Platform().ShownErrors().size(), 1u);
}

// A click sound outside a pass has no script line to name.
TEST(DataFaults, AClickSoundOutsideAPassNamesNoLine) {
  GameFolder game;
  game.Script("main", "; nothing");
  EngineSession session(game);
  session.Engine().Sound().PlayVoice("90023");
  EXPECT_EQ(session.Platform().ShownErrors(),
            Errors{"no voice \"90023\" (wave/9/90023.wav, wave/90023.wav); it is not played"});
}

}  // namespace
