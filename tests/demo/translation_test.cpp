// The demo in English (demo/translation/en, built into build/demo/translation/en):
// it lines up with the scripts without a finding, leaves no Japanese behind,
// and the demo plays through with it in English, the same story as in
// Japanese: the same pictures, sounds and pages.
#include "engine/translation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "demo_game.h"
#include "render/text_render.h"
#include "state_json.h"
#include "test_support.h"

using render::Surface;
using testsupport::Json;

namespace {

std::string EnglishDir() { return demotest::GameDir() + "/translation/en"; }

struct PlayedRun {
  std::string dir;
  int status = -1;
  std::string output;
  std::string Path(const std::string& name) const { return dir + "/" + name; }
  Json Read(const std::string& name) const { return testsupport::ReadStateJson(Path(name)); }
};

// The demo's playthrough, with the English translation or without one.
PlayedRun Play(const std::string& tag, const std::string& translation) {
  PlayedRun r;
  r.dir = testsupport::MakeTempDir(tag);
  std::string command = "cd " + testsupport::Quote(r.dir) + " && " +
                        testsupport::Quote(testsupport::QuenlowProgram()) + " --headless --game " +
                        testsupport::Quote(demotest::GameDir()) + " --config-dir '" + r.dir +
                        "/config' --save-dir " + testsupport::Quote(r.dir + "/saves") + " --events '" +
                        testsupport::SourcePath("tests/demo/playthrough.events") + "'";
  if (!translation.empty()) command += " --translation " + testsupport::Quote(translation);
  r.status = testsupport::RunCommand(command + " 2>&1", &r.output);
  return r;
}

const PlayedRun& English() {
  static const PlayedRun run = Play("english", EnglishDir());
  return run;
}
const PlayedRun& Japanese() {
  static const PlayedRun run = Play("japanese", "");
  return run;
}

// Text as an English reader sees it: ASCII, and the markers, the full-width
// blank and the heart, which are the engine's own.
bool ReadsAsEnglish(const std::string& utf8) {
  static const std::set<std::string> kOwn = {"▼", "▽", "〓", "　", "◆"};
  for (size_t i = 0; i < utf8.size();) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    const size_t size = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
    if (!kOwn.contains(utf8.substr(i, size))) return false;
    i += size;
  }
  return true;
}

std::vector<std::string> FilesPlayed(const Json& audio) {
  std::vector<std::string> files;
  for (const Json& entry : audio)
    if (entry.get<std::string>().find(" open ") != std::string::npos) files.push_back(entry);
  return files;
}

bool IsTextLine(const std::string& line) {
  return !line.empty() && line[0] != ';' && line[0] != ':' && line[0] != '*';
}

// The right end of the letters of row `row` of the message window in a shot:
// the last column with a white pixel, or -1 for none.
int RowInkRight(const Surface& shot, int row) {
  int right = -1;
  for (int y = 376 + 20 * row + 10; y < 376 + 20 * row + 26; ++y)
    for (int x = 32; x < 608; ++x)
      if (shot.Pixel(x, y) == render::clWhite) right = std::max(right, x);
  return right;
}

}  // namespace

TEST(DemoTranslation, LinesUpWithTheScriptsWithoutAFinding) {
  std::string error;
  const std::optional<engine::Folder> folder = engine::Folder::Open(EnglishDir(), error);
  ASSERT_TRUE(folder) << error;
  const std::vector<engine::FileFinding> findings =
      engine::CheckFolder(testsupport::ReadFileBytes(demotest::GameDir() + "/mg_data.stf"), *folder);
  for (const engine::FileFinding& finding : findings) ADD_FAILURE() << engine::Describe(finding);

  // Every script with text has its translation, and none of its text lines
  // is left in Japanese.
  std::set<std::string> withText;
  for (const demotest::ScriptLine& line : demotest::ScriptLines())
    if (IsTextLine(line.text)) withText.insert(line.script + ".txt");
  const std::vector<std::string> files = folder->Files();
  EXPECT_EQ(std::set<std::string>(files.begin(), files.end()), withText);
  for (const std::string& file : files) {
    const std::vector<uint8_t> bytes = testsupport::ReadFileBytes(EnglishDir() + "/" + file);
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    int number = 0;
    for (std::string line; std::getline(in, line);)
      EXPECT_TRUE(!IsTextLine(line) || ReadsAsEnglish(line)) << file << ":" << ++number << ": " << line;
  }
}

TEST(DemoTranslation, PlaysThroughInEnglish) {
  const PlayedRun& en = English();
  const PlayedRun& ja = Japanese();
  ASSERT_EQ(en.status, 0) << en.output;
  ASSERT_EQ(ja.status, 0) << ja.output;
  const Json final = en.Read("final.json"), original = ja.Read("final.json");
  EXPECT_EQ(final["scriptActive"], 0);
  EXPECT_TRUE(final["errors"].empty()) << final["errors"];
  EXPECT_EQ(en.output.find("shows the original text"), std::string::npos) << en.output;

  // The same story: the same scripts, flags and variables, files played and
  // pages. (The text takes its own time, so a track may be restarted at
  // other moments.)
  for (const char* key : {"script", "scriptPos", "flags", "vVars", "eVars", "seenA", "seenB"})
    EXPECT_EQ(final[key], original[key]) << key;
  EXPECT_EQ(FilesPlayed(final["audio"]), FilesPlayed(original["audio"]));
  const Json& pages = final["backlog"]["pages"];
  const Json& originalPages = original["backlog"]["pages"];
  ASSERT_EQ(pages.size(), originalPages.size());
  for (size_t p = 0; p < pages.size(); ++p) {
    EXPECT_EQ(pages[p]["kind"], originalPages[p]["kind"]) << p;
    EXPECT_EQ(pages[p]["voices"], originalPages[p]["voices"]) << p;
    EXPECT_TRUE(ReadsAsEnglish(pages[p]["text"])) << pages[p]["text"];
  }
}

TEST(DemoTranslation, TheShotsShowTheEnglishText) {
  const PlayedRun& en = English();
  const PlayedRun& ja = Japanese();
  ASSERT_EQ(en.status, 0) << en.output;
  ASSERT_EQ(ja.status, 0) << ja.output;
  // The rows of the page each shot waits on, as the translation writes them
  // (tags left out): half-width letters, 8 pixels each from x 44.
  const std::map<std::string, std::vector<std::string>> pages = {
      {"dusk.bmp",
       {"-- One evening in October.", "I stood before the Tsukimi Building, an old block by the station.",
        "Ten storeys. From tonight on, this is where I work."}},
      {"caretaker.bmp",
       {"\"Ah, you must be the new night watchman.\"",
        "Mr. Saeki, the caretaker, came out jingling a bunch of keys."}},
      {"room.bmp",
       {"We pushed the door gently.", "Clocks all over the room. Old clocks on the walls and on the desk.",
        "Only the desk lamp was lit, all on its own."}},
  };
  for (const auto& [name, rows] : pages) {
    const Surface shot = demotest::ReadShot(en.Path(name));
    const Surface japanese = demotest::ReadShot(ja.Path(name));
    // The picture is the same; the window holds other letters.
    int above = 0, window = 0;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) (y < 376 ? above : window) += shot.Pixel(x, y) != japanese.Pixel(x, y);
    EXPECT_EQ(above, 0) << name;
    EXPECT_GT(window, 1000) << name;
    for (size_t row = 0; row < rows.size(); ++row) {
      // The last letter ends within its cell, the shadow 2 pixels further.
      const int end = 32 + 12 + 8 * static_cast<int>(rows[row].size());
      const int right = RowInkRight(shot, static_cast<int>(row));
      EXPECT_GT(right, end - 8) << name << ", row " << row;
      EXPECT_LT(right, end) << name << ", row " << row;
    }
    EXPECT_EQ(RowInkRight(shot, static_cast<int>(rows.size())), -1) << name << ": a row too many";
  }

  // The letter of the full-screen mode: the first row is "To whoever finds
  // this letter," in 29 cells 14 pixels apart, each black on white.
  const Surface letter = demotest::ReadShot(en.Path("letter.bmp"));
  EXPECT_EQ(en.Read("letter.json")["novelMode"], 1);
  for (int column = 0; column < 29; ++column) {
    const int x = 14 * column + 32;
    int ink = 0;
    for (int y = 20; y < 52; ++y)
      for (int dx = 0; dx < 14; ++dx) ink += letter.Pixel(x + dx, y) == render::clBlack;
    const bool blank = column == 2 || column == 10 || column == 16 || column == 21;
    EXPECT_EQ(ink > 0, !blank) << "column " << column;
  }
}

TEST(DemoTranslation, TheCheckReportsWhatABrokenCopyGetsWrong) {
  const std::string program = testsupport::Quote(testsupport::QuenlowProgram()) + " --check --game '" +
                              demotest::GameDir() + "' --translation ";
  std::string output;
  EXPECT_EQ(testsupport::RunCommand(program + testsupport::Quote(EnglishDir()) + " 2>&1", &output), 0)
      << output;
  EXPECT_EQ(output, demotest::GameDir() + ": no findings\n");

  // A copy with a command changed, a line too wide, a snowman and a file of
  // its own.
  const std::string broken = testsupport::MakeTempDir("broken");
  for (const std::string name : {"opening.txt", "floor10.txt"}) {
    const std::vector<uint8_t> bytes = testsupport::ReadFileBytes(EnglishDir() + "/" + name);
    std::string text(bytes.begin(), bytes.end());
    auto change = [&](const std::string& from, const std::string& to) {
      ASSERT_NE(text.find(from), std::string::npos) << from;
      text.replace(text.find(from), from.size(), to);
    };
    if (name == "opening.txt") {
      change("*gra A002,6", "*gra A002,7");
      change("Ten storeys.", "Ten storeys, and a line far too long for the window.");
    } else {
      change("Koharu?〓", "Koharu? \xE2\x98\x83〓");
    }
    testsupport::WriteFileText(broken + "/" + name, text);
  }
  testsupport::WriteFileText(broken + "/nothing.txt", "▽\n");
  EXPECT_EQ(testsupport::RunCommand(program + testsupport::Quote(broken) + " 2>&1", &output), 1) << output;
  EXPECT_EQ(
      output,
      "translation floor10.txt, line 73 (the original's line 73): character 46 (U+2603) is not in code page "
      "932, which the message window cannot show; the original line is shown\n"
      "translation opening.txt, line 3 (the original's line 3): \"*gra A002,7\" stands where the original "
      "has \"*gra A002,6\"; commands, labels and empty lines must stay as they are\n"
      "translation opening.txt, line 6 (the original's line 6): the text from \"this is wher\" on runs past "
      "the right edge of the message window and is cut off\n"
      "translation nothing.txt: translates no script of the archive; it is not used\n" +
          demotest::GameDir() + ": 4 findings\n");
  EXPECT_EQ(testsupport::RunCommand(program + testsupport::Quote(broken + "/none") + " 2>&1", &output), 2);
}
