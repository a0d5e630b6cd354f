// The game check on a table of broken folders: a clean game with one fault
// put in, built with the archive writer and the picture encoder the tools
// use. Each fault gives exactly one finding, at its line or file.
#include "check/game_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

#include "engine/screens/viewer_tables.h"
#include "formats/prs_encoder.h"
#include "game_fixture.h"
#include "render/bmp_codec.h"
#include "test_support.h"

using check::Finding;
using testsupport::GameFolder;

namespace {

// Every command and tag the check reads, each used correctly. The lines
// after a "▼" and the ones in the full-screen text mode that the mode does
// not run name nothing that exists, and must not count.
constexpr const char* kMain =
    "*gra A001\n"                                   // 1
    "*grb B001\n"                                   // 2
    "*gra S000,0\n"                                 // 3
    "*music 1\n"                                    // 4
    "*voice v01\n"                                  // 5
    "[voice v02]こんにちは[gra A002]▼[gra A999]\n"  // 6
    "*go here\n"                                    // 7
    ":here\n"                                       // 8
    "*if_on 12 here\n"                              // 9
    "*if_off 12 here\n"                             // 10
    "*if V001>3 here\n"                             // 11
    "*call second\n"                                // 12
    "*mess 1\n"                                     // 13
    "*select 2\n"                                   // 14
    "はい\n"                                        // 15
    "いいえ[gra A999]\n"                            // 16
    ":CASE1\n"                                      // 17
    ":CASE2\n"                                      // 18
    ":end\n"                                        // 19
    "*mode 1\n"                                     // 20
    "*go nowhere\n"                                 // 21
    "[gra A999][voice v03]てがみ▼\n"                // 22
    "*mode\n"                                       // 23
    "*chain second\n";                              // 24

struct Game {
  std::vector<std::pair<std::string, std::string>> scripts{
      {"main", kMain}, {"second", "*end\n"}, {"messys", "いち\n:\nに\n:\n"}};
  // Records given as bytes, for text that is not valid to begin with. Build adds them after the
  // ordinary scripts.
  std::vector<std::pair<std::string, std::vector<uint8_t>>> rawScripts;
  std::map<std::string, std::vector<uint8_t>> files;
  // Set by the two cases whose script or line is too long. Build hands it to the folder before it
  // adds the first script.
  bool unchecked = false;
  // Works on the bytes of the finished archive, for damage that no script text can cause. When it
  // is empty, the archive stays as written.
  std::function<void(std::vector<uint8_t>&)> editArchive;

  Game() {
    render::Surface picture(8, 8, render::PixelFormat::pf24bit);
    for (const char* path : {"GRA/A/A001.PRS", "GRA/A/A002.PRS", "GRA/B/B001.PRS"})
      files[path] = formats::Encode(render::WriteBmp(picture));
    for (const char* path : {"MIDI/01.MID", "wave/v/v01.wav", "wave/v02.wav", "wave/v/v03.wav", "wave/9/90023.wav"})
      files[path] = {'R', 'I', 'F', 'F'};
  }

  void Append(const std::string& lines) { scripts[0].second += lines; }
  // Changes the first match only, which can also be part of a line. The text must be present:
  // otherwise find returns npos and replace throws. Line numbers below stay the same as long as
  // the number of line breaks does.
  void Replace(const std::string& line, const std::string& by) {
    std::string& text = scripts[0].second;
    text.replace(text.find(line), line.size(), by);
  }
  // The old path must exist, or at() throws. The two paths must differ, since the erase would
  // otherwise remove the file just stored.
  void Rename(const std::string& from, const std::string& to) {
    files[to] = files.at(from);
    files.erase(from);
  }

  GameFolder Build() const {
    GameFolder folder;
    if (unchecked) folder.Unchecked();
    for (const auto& [name, text] : scripts) folder.Script(name, text);
    for (const auto& [name, record] : rawScripts) folder.RawScript(name, record);
    for (const auto& [path, bytes] : files) {
      // Paths such as GRA/A/A001.PRS lie several levels deep, so the folders are made before the
      // file is written.
      std::filesystem::create_directories(std::filesystem::path(folder.Path() + "/" + path).parent_path());
      folder.File(path, bytes);
    }
    // Comes after the scripts because it needs the archive on disk: the bytes are read back,
    // changed and written over it.
    if (editArchive) {
      std::vector<uint8_t> archive = testsupport::ReadFileBytes(folder.Path() + "/mg_data.stf");
      editArchive(archive);
      testsupport::WriteFileBytes(folder.Path() + "/mg_data.stf", archive);
    }
    return folder;
  }
};

std::vector<Finding> Check(const Game& game) {
  GameFolder folder = game.Build();
  return check::CheckGame(base::GameFiles(folder.Path()));
}

// Gives one line for each finding and an empty string for none. It is also the message of failed
// checks, which then show everything that was found.
std::string Lines(const std::vector<Finding>& findings) {
  std::string text;
  for (const Finding& finding : findings) text += check::Describe(finding) + "\n";
  return text;
}

struct FaultCase {
  const char* name;
  std::function<void(Game&)> breakIt;
  // Compared as a whole, so a finding of the right kind at the wrong line still fails. The text
  // below need only occur in the finding.
  const char* where;
  const char* what;  // a part of the finding's text
};

// The test library finds this by the namespace of its argument, so it must stay beside FaultCase.
// It makes a failure print the case's name instead of the raw bytes of the struct.
void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

class OneFaultOneFinding : public ::testing::TestWithParam<FaultCase> {};

}  // namespace

// The cases below rest on this one: a finding in the clean game would be added to each of theirs
// and break the count of one.
TEST(GameCheck, TheCleanGameHasNoFindings) { EXPECT_EQ(Lines(Check(Game())), ""); }

TEST_P(OneFaultOneFinding, AtItsPlace) {
  const FaultCase& c = GetParam();
  // Every case starts from its own clean game, so faults do not mix.
  Game game;
  c.breakIt(game);
  const std::vector<Finding> findings = Check(game);
  // Must stop the test on a wrong count, because the next lines read the first finding.
  ASSERT_EQ(findings.size(), 1u) << Lines(findings);
  EXPECT_EQ(findings[0].where, c.where) << Lines(findings);
  EXPECT_NE(findings[0].what.find(c.what), std::string::npos) << Lines(findings);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, OneFaultOneFinding,
    ::testing::Values(
        // The archive's directory.
        FaultCase{"TwoScriptsOfOneName",
                  [](Game& g) {
                    g.scripts.push_back({"MAIN", "*calc V001=1\n"});
                  },
                  "mg_data.stf", "entry 3 (MAIN) is never loaded: entry 0 has the same name"},
        FaultCase{"ARecordPastTheFilesEnd",
                  [](Game& g) { g.editArchive = [](auto& file) { file.resize(file.size() - 2); }; },
                  "mg_data.stf", "entry 2 (messys): its record (offset"},
        FaultCase{"ARecordTooLongForTheScriptBuffer",
                  [](Game& g) {
                    g.unchecked = true;
                    std::string big;
                    while (big.size() < 40000) big += std::string(199, ';') + "\n";
                    g.scripts.push_back({"big", big});
                  },
                  "mg_data.stf", "entry 3 (big): its record is 40000 bytes long"},
        // Lines and labels.
        FaultCase{"ALineOver255Bytes",
                  [](Game& g) {
                    g.unchecked = true;
                    g.Append(std::string(300, 'x') + "\n");
                  },
                  "script main, line 25", "the line is 300 bytes long"},
        FaultCase{"ALabelOver31Bytes", [](Game& g) { g.Append(":" + std::string(32, 'L') + "\n"); },
                  "script main, line 25", "is 32 bytes long; a label has at most 31"},
        FaultCase{"BytesThatAreNoShiftJis",
                  [](Game& g) {
                    g.rawScripts.push_back({"raw", {'o', 'k', 0, 'a', 0x81, 0x20, 0}});
                  },
                  "script raw, line 2", "the bytes 81 at byte 2 are no Shift-JIS character"},
        // Jumps and the scripts they load.
        FaultCase{"GoToAMissingLabel", [](Game& g) { g.Replace("*go here", "*go there"); },
                  "script main, line 7", "the label \"there\" is not in the script"},
        FaultCase{"IfOnToAMissingLabel", [](Game& g) { g.Replace("*if_on 12 here", "*if_on 12 hare"); },
                  "script main, line 9", "the label \"hare\""},
        FaultCase{"IfOffToAMissingLabel", [](Game& g) { g.Replace("*if_off 12 here", "*if_off 12 hear"); },
                  "script main, line 10", "the label \"hear\""},
        FaultCase{"IfToAMissingLabel", [](Game& g) { g.Replace("*if V001>3 here", "*if V001>3 heer"); },
                  "script main, line 11", "the label \"heer\""},
        FaultCase{"AFlagJumpWithoutItsBlank",
                  [](Game& g) { g.Replace("*if_on 12 here", "*if_on 000000000012 here"); },
                  "script main, line 9", "the line never jumps"},
        FaultCase{"AConditionWithoutALabel", [](Game& g) { g.Replace("*if V001>3 here", "*if V001>3"); },
                  "script main, line 11", "so it never jumps"},
        FaultCase{"ChainOfAMissingScript", [](Game& g) { g.Replace("*chain second", "*chain third"); },
                  "script main, line 24", "the script \"third\" is not in the archive"},
        FaultCase{"CallOfAMissingScript", [](Game& g) { g.Replace("*call second", "*call secnod"); },
                  "script main, line 12", "the script \"secnod\" is not in the archive"},
        FaultCase{"MessWithoutItsSubScript", [](Game& g) { g.scripts.pop_back(); }, "script main, line 13",
                  "\"messys\" is not in the archive"},
        // Choices.
        FaultCase{"TenChoices",
                  [](Game& g) {
                    std::string entries, labels;
                    for (int k = 1; k <= 10; ++k) entries += "え\n";
                    for (int k = 1; k <= 9; ++k) labels += ":CASE" + std::to_string(k) + "\n";
                    g.Append("*select 10\n" + entries + labels + ":end\n");
                  },
                  "script main, line 25", "a choice of 10 entries; the menu shows 1 to 9"},
        FaultCase{"AChoiceWithoutItsLabel", [](Game& g) { g.Replace(":CASE2\n", ""); },
                  "script main, line 14", "entry 2 of the choice has no label CASE2 after it"},
        FaultCase{"AChoiceLabelOnlyAboveTheSelect",
                  [](Game& g) {
                    g.Replace(":CASE1\n", "");
                    g.Replace(":here\n", ":here\n:CASE1\n");
                  },
                  "script main, line 15", "entry 1 of the choice has no label CASE1 after it"},
        FaultCase{"AChoiceTextOver31Bytes",
                  [](Game& g) { g.Replace("はい\n", "はいはいはいはいはいはいはいはい\n"); },
                  "script main, line 14", "entry 1 of the choice is 32 bytes long"},
        // The files the scripts name.
        FaultCase{"AMissingBackground", [](Game& g) { g.files.erase("GRA/A/A001.PRS"); },
                  "script main, line 1", "the picture GRA/A/A001.PRS is missing"},
        FaultCase{"AMissingPictureOfATag", [](Game& g) { g.files.erase("GRA/A/A002.PRS"); },
                  "script main, line 6", "the picture GRA/A/A002.PRS is missing"},
        FaultCase{"AnOverlayInOtherLetterCase", [](Game& g) { g.Rename("GRA/B/B001.PRS", "GRA/b/b001.prs"); },
                  "script main, line 2",
                  "GRA/B/B001.PRS is found only as GRA/b/b001.prs, in other letter case"},
        FaultCase{"NoPictureName", [](Game& g) { g.Replace("*gra S000,0", "*gra  S000,0"); },
                  "script main, line 3", "\" S000\" is no picture name"},
        FaultCase{"AMissingTrack", [](Game& g) { g.files.erase("MIDI/01.MID"); }, "script main, line 4",
                  "the music track MIDI/01.MID is missing"},
        FaultCase{"AMissingVoiceOfATag", [](Game& g) { g.files.erase("wave/v02.wav"); },
                  "script main, line 6",
                  "the voice \"v02\" is missing: there is neither wave/v/v02.wav nor wave/v02.wav"},
        FaultCase{"AVoiceInOtherLetterCase", [](Game& g) { g.Rename("wave/v/v01.wav", "wave/v/V01.WAV"); },
                  "script main, line 5", "found only as wave/v/V01.WAV"},
        FaultCase{"AMissingVoiceOfTheFullScreenMode", [](Game& g) { g.files.erase("wave/v/v03.wav"); },
                  "script main, line 22", "the voice \"v03\" is missing"},
        FaultCase{"AMissingClickSound", [](Game& g) { g.files.erase("wave/9/90023.wav"); }, "the system menu",
                  "the voice \"90023\" is missing: there is neither wave/9/90023.wav nor wave/90023.wav"},
        // Pictures.
        FaultCase{
            "APictureThatIsNoBitmap",
            [](Game& g) {
              g.files["GRA/A/A002.PRS"] = formats::Encode(std::vector<uint8_t>{'B', 'M', 'n', 'o', 't'});
            },
            "GRA/A/A002.PRS", "does not decode to a valid bitmap"},
        FaultCase{"APictureCutShort",
                  [](Game& g) {
                    std::vector<uint8_t>& file = g.files["GRA/B/B001.PRS"];
                    file.resize(file.size() / 2);
                  },
                  "GRA/B/B001.PRS", "does not decode to a valid bitmap (the file ends before the"}),
    [](const ::testing::TestParamInfo<FaultCase>& paramInfo) { return std::string(paramInfo.param.name); });

// A game that opens the move menu and the viewer: every script the screens
// load by name is there, and each one taken away is named with who loads it.
TEST(GameCheck, TheScreensScriptsAreNamedWhenMissing) {
  const std::vector<std::string> screenScripts{"IVE", "KAI", "ERE", "KYU", "SAVE", "LOAD", "DEN", "RST",
                                               "ROB", "GYM", "POO", "BAR"};
  const auto withScreens = [&](const std::string& without) {
    Game game;
    game.Append("*move\n*view 3\n");
    game.files["wave/9/90022.wav"] = {'R', 'I', 'F', 'F'};
    for (const std::string& name : screenScripts)
      if (name != without) game.scripts.push_back({name, "*move\n"});
    for (std::string_view name : engine::screens::sceneScripts)
      if (!name.empty() && name != without) game.scripts.push_back({std::string(name), "*end\n"});
    return game;
  };
  EXPECT_EQ(Lines(Check(withScreens(""))), "");
  struct Case {
    std::string script, loader;
  };
  for (const Case& c : std::vector<Case>{{"POO", "the floor map's place button \" プール\" on floor 2"},
                                         {"IVE", "the move menu's collect button"},
                                         {"LOAD", "the slot menu after a load"},
                                         {"H2_N_m", "cell 27 of the scene list"}}) {
    const std::vector<Finding> findings = Check(withScreens(c.script));
    ASSERT_EQ(findings.size(), 1u) << Lines(findings);
    EXPECT_EQ(Describe(findings[0]), "mg_data.stf: no script " + c.script + ", which " + c.loader + " loads");
  }
  Game game = withScreens("");
  game.files.erase("wave/9/90022.wav");
  const std::vector<Finding> findings = Check(game);
  ASSERT_EQ(findings.size(), 1u) << Lines(findings);
  EXPECT_EQ(findings[0].where, "the move menu");
}
