// The demo in English (demo/translation/en, built into build/demo/translation/en):
// it lines up with the scripts without a finding, leaves no Japanese behind,
// and the demo plays through with it in English, the same story as in
// Japanese: the same pictures but for their words, the same sounds, pages
// and saves; the menus, the buttons and the pictures with words in English.
#include "engine/translation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "base/code_page.h"
#include "demo_game.h"
#include "engine/translation_interface.h"
#include "formats/interface_texts.h"
#include "render/png_file.h"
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

// The demo's events (its playthrough by default), with the English
// translation or without one; the saves start as copies of `savesFrom`'s.
PlayedRun Play(const std::string& tag, const std::string& translation,
               const std::string& events = "tests/demo/playthrough.events",
               const std::string& savesFrom = "") {
  PlayedRun r;
  r.dir = testsupport::MakeTempDir(tag);
  if (!savesFrom.empty())
    std::filesystem::copy(savesFrom, r.dir + "/saves", std::filesystem::copy_options::recursive);
  std::string command = "cd " + testsupport::Quote(r.dir) + " && " +
                        testsupport::Quote(testsupport::QuenlowProgram()) + " --headless --game " +
                        testsupport::Quote(demotest::GameDir()) + " --config-dir '" + r.dir +
                        "/config' --save-dir " + testsupport::Quote(r.dir + "/saves") + " --events '" +
                        testsupport::SourcePath(events) + "'";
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

// The menus over the title, loading slot 1 of the other language's
// playthrough.
const PlayedRun& EnglishMenus() {
  static const PlayedRun run =
      Play("english-menus", EnglishDir(), "tests/demo/menus.events", Japanese().Path("saves"));
  return run;
}
const PlayedRun& JapaneseMenus() {
  static const PlayedRun run = Play("japanese-menus", "", "tests/demo/menus.events", English().Path("saves"));
  return run;
}

// The English picture of the game's GRA/A/NAME.PRS; nullopt for one without words.
std::optional<Surface> EnglishPicture(const std::string& name) {
  const std::string path = EnglishDir() + "/GRA/A/" + name + ".png";
  if (!std::filesystem::exists(path)) return std::nullopt;
  return render::ReadPng(testsupport::ReadFileBytes(path));
}

// Where the rows of the message window and of the wait marker in the corner
// below it begin, which the comparisons of shots with pictures leave out.
constexpr int kTextRows = 376;

// A colour as the window's picture of 16 bits (5, 6 and 5) holds it.
render::TColor OnScreen(render::TColor color) {
  const auto keep = [](int value, int bits) { return (value >> (8 - bits) << (8 - bits)) | (value >> bits); };
  return render::RGB(keep(render::RedOf(color), 5), keep(render::GreenOf(color), 6),
                     keep(render::BlueOf(color), 5));
}

// How many pixels of `shot` above row `bottom` differ from `picture` on the
// screen.
int PixelsApart(const Surface& shot, const Surface& picture, int bottom = kTextRows) {
  int apart = 0;
  for (int y = 0; y < bottom; ++y)
    for (int x = 0; x < shot.Width(); ++x)
      apart += OnScreen(shot.Pixel(x, y)) != OnScreen(picture.Pixel(x, y));
  return apart;
}

// The right end of the letters in `area` of a shot: the last column with a
// pixel of neither colour of the ground; -1 for none.
int InkRight(const Surface& shot, render::Rect area, std::initializer_list<render::TColor> ground) {
  int right = -1;
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x)
      if (std::find(ground.begin(), ground.end(), shot.Pixel(x, y)) == ground.end())
        right = std::max(right, x);
  return right;
}

// The text starts at `left`: its letters end within the last character's
// advance, less what a full-width character leaves beside its ink.
void ExpectLettersOf(const Surface& shot, formats::EngineText text, std::string_view utf8, int left,
                     render::Rect area, std::initializer_list<render::TColor> ground) {
  const int width = render::MeasureText(engine::FontOf(text), base::Utf8ToSjis(utf8));
  const int right = InkRight(shot, area, ground);
  EXPECT_GT(right, left + width - 16) << utf8;
  EXPECT_LE(right, left + width + 1) << utf8;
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
  // The picture behind each page.
  const std::map<std::string, std::string> backgrounds = {
      {"dusk.bmp", "A002"}, {"caretaker.bmp", "A002"}, {"room.bmp", "A005"}};
  for (const auto& [name, rows] : pages) {
    const Surface shot = demotest::ReadShot(en.Path(name));
    const Surface japanese = demotest::ReadShot(ja.Path(name));
    // The picture is the same but for its words, which are the English
    // picture's; the window holds other letters.
    const std::string& background = backgrounds.at(name);
    const Surface game = demotest::DecodePicture("GRA/A/" + background + ".PRS");
    const std::optional<Surface> english = EnglishPicture(background);
    int above = 0, window = 0, words = 0, wordsApart = 0;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) {
        const bool apart = shot.Pixel(x, y) != japanese.Pixel(x, y);
        if (y >= 376) {
          window += apart;
        } else if (english && english->Pixel(x, y) != game.Pixel(x, y)) {
          ++words;
          wordsApart += apart;
        } else {
          above += apart;
        }
      }
    EXPECT_EQ(above, 0) << name;
    EXPECT_GE(wordsApart, words * 9 / 10) << name << ": the picture's words are the English ones";
    EXPECT_EQ(words > 0, background == "A002") << name;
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
  // The engine's words with one left out and one too long; a picture of
  // another size and one that replaces nothing.
  const std::vector<uint8_t> words = testsupport::ReadFileBytes(EnglishDir() + "/interface.txt");
  std::string text(words.begin(), words.end());
  for (const auto& [from, to] : {std::pair<std::string, std::string>{"ロード = Load\n", ""},
                                 {"= Quit the game\n", "= Quit the game and go back to the desktop\n"}}) {
    ASSERT_NE(text.find(from), std::string::npos) << from;
    text.replace(text.find(from), from.size(), to);
  }
  testsupport::WriteFileText(broken + "/interface.txt", text);
  const std::vector<uint8_t> small = render::WritePng(Surface(320, 240, render::PixelFormat::pf24bit));
  testsupport::WriteFileBytes(broken + "/GRA/A/A001.png", small);
  testsupport::WriteFileBytes(broken + "/GRA/A/A999.png", small);
  EXPECT_EQ(testsupport::RunCommand(program + testsupport::Quote(broken) + " 2>&1", &output), 1) << output;
  EXPECT_EQ(
      output,
      "translation floor10.txt, line 73 (the original's line 73): character 46 (U+2603) is not in code page "
      "932, which the message window cannot show; the original line is shown\n"
      "translation opening.txt, line 3 (the original's line 3): \"*gra A002,7\" stands where the original "
      "has \"*gra A002,6\"; commands, labels and empty lines must stay as they are\n"
      "translation opening.txt, line 6 (the original's line 6): the text from \"this is wher\" on runs past "
      "the right edge of the message window and is cut off\n"
      "translation nothing.txt: translates no script of the archive; it is not used\n"
      "translation interface.txt: \"ロード\" (the system menu, entry 3) is not translated; the original is "
      "shown\n"
      "translation interface.txt, line 5: the translation \"Quit the game and go back to the desktop\" "
      "takes " +
          std::to_string(render::MeasureText(engine::FontOf(formats::EngineText::kEndGame),
                                             "Quit the game and go back to the desktop")) +
          " pixels where the system menu, entry 2 leaves 200; it is cut off\n"
          "translation GRA/A/A001.png: is 320x240 where the game's picture is 640x480; the game's picture is "
          "shown\n"
          "translation GRA/A/A999.png: replaces no picture of the game: it has no GRA/A/A999.PRS\n" +
          demotest::GameDir() + ": 8 findings\n");
  EXPECT_EQ(testsupport::RunCommand(program + testsupport::Quote(broken + "/none") + " 2>&1", &output), 2);
}

// Every full-screen picture with words shows in English: the title, the
// galleries' pages and the scene list, each exactly the English picture,
// where the Japanese run shows the game's.
TEST(DemoTranslation, ThePicturesWithWordsShowInEnglish) {
  const PlayedRun& en = English();
  const PlayedRun& ja = Japanese();
  ASSERT_EQ(en.status, 0) << en.output;
  ASSERT_EQ(ja.status, 0) << ja.output;
  const std::map<std::string, std::string> shown = {
      {"title.bmp", "A001"},          {"gallery1-page1.bmp", "A511"}, {"gallery1-page2.bmp", "A512"},
      {"gallery1-page5.bmp", "A515"}, {"gallery1-back.bmp", "A511"},  {"gallery2-page1.bmp", "A611"},
      {"gallery2-page5.bmp", "A615"}, {"scenes.bmp", "A531"},         {"scenes-back.bmp", "A531"}};
  for (const auto& [shot, name] : shown) {
    const std::optional<Surface> english = EnglishPicture(name);
    ASSERT_TRUE(english) << name;
    const Surface game = demotest::DecodePicture("GRA/A/" + name + ".PRS");
    EXPECT_GT(PixelsApart(*english, game), 100) << name << ": its words are drawn anew";
    EXPECT_EQ(PixelsApart(demotest::ReadShot(en.Path(shot)), *english), 0) << shot;
    EXPECT_EQ(PixelsApart(demotest::ReadShot(ja.Path(shot)), game), 0) << shot;
  }
}

// The buttons of the move menu and the floor map carry the English words,
// each on its plate where the Japanese stood.
TEST(DemoTranslation, TheMoveMenuAndTheFloorMapShowTheEnglishButtons) {
  const PlayedRun& en = English();
  const PlayedRun& ja = Japanese();
  ASSERT_EQ(en.status, 0) << en.output;
  ASSERT_EQ(ja.status, 0) << ja.output;
  using T = formats::EngineText;
  struct Button {
    const char* shot;
    T text;
    int x, y;
    const char* english;
  };
  // On the first floor, after the save and the load.
  const Button buttons[] = {
      {"hub.bmp", T::kMoveButton, 30, 20, "  Move"},
      {"hub.bmp", T::kCollectButton, 30, 100, " Collect"},
      {"hub.bmp", T::kSaveButton, 30, 180, "  Save"},
      {"map.bmp", T::kFloor5, 50, 40, "   5F"},
      {"map.bmp", T::kFloor10, 170, 40, "  10F"},
      {"map.bmp", T::kBasement, 290, 360, "  B1F"},
      {"map.bmp", T::kRestRoom, 290, 200, "Lounge"},
      {"map.bmp", T::kElevator, 290, 280, "   Lift"},
      {"map.bmp", T::kRestaurant, 290, 40, " Restaurant"},
      {"map.bmp", T::kLobby, 290, 120, " Lobby"},
  };
  for (const Button& b : buttons) {
    SCOPED_TRACE(b.english);
    // The white letters, 8 pixels right of the plate's edge, inside its bevels.
    const render::Rect letters{b.x + 4, b.y + 10, b.x + 94, b.y + 44};
    const auto ink = [&](const PlayedRun& run, std::string_view words) {
      const Surface shot = demotest::ReadShot(run.Path(b.shot));
      Surface white(letters.Width(), letters.Height(), render::PixelFormat::pf24bit);
      std::vector<bool> mask;
      for (int y = letters.top; y < letters.bottom; ++y)
        for (int x = letters.left; x < letters.right; ++x) {
          // The letters are white, their edges lighter than the plate.
          const render::TColor c = shot.Pixel(x, y);
          mask.push_back(render::RedOf(c) > 160 && render::GreenOf(c) > 160 && render::BlueOf(c) > 160);
          white.SetPixel(x - letters.left, y - letters.top, mask.back() ? 1 : 0);
        }
      ExpectLettersOf(white, b.text, words, b.x + 8 - letters.left, {0, 0, letters.Width(), letters.Height()},
                      {0});
      return mask;
    };
    EXPECT_NE(ink(en, b.english), ink(ja, formats::Original(b.text)));
  }
}

// The system menu and the slot menu in English, with the label of the save
// the Japanese playthrough made; in Japanese with the English one's.
TEST(DemoTranslation, TheMenusShowTheEnglishWords) {
  using T = formats::EngineText;
  const render::TColor grey = render::RGB(128, 128, 128);
  struct Row {
    const char* shot;
    T text;
    int row, right;  // the row from the top; the menu surface's right edge
    const char* english;
  };
  const Row rows[] = {
      {"system-menu.bmp", T::kSystemSettings, 0, 224, "Settings"},
      {"system-menu.bmp", T::kEndGame, 1, 224, "Quit the game"},
      {"system-menu.bmp", T::kLoad, 2, 224, "Load"},
      {"slot-menu.bmp", T::kDoNotLoad, 0, 128, "Do not load"},
      {"slot-menu.bmp", T::kSlot1, 1, 128, "Game 1"},
      {"slot-menu.bmp", T::kNotSaved, 2, 128, "Empty"},
      {"slot-menu.bmp", T::kNotSaved, 8, 128, "Empty"},
  };
  for (const PlayedRun* run : {&EnglishMenus(), &JapaneseMenus()}) {
    ASSERT_EQ(run->status, 0) << run->output;
    const bool english = run == &EnglishMenus();
    for (const Row& r : rows) {
      SCOPED_TRACE(std::string(r.shot) + ": " + r.english);
      const Surface shot = demotest::ReadShot(run->Path(r.shot));
      const int top = 24 + 20 * r.row;
      ExpectLettersOf(shot, r.text, english ? r.english : formats::Original(r.text), 24,
                      {16, top, r.right, top + 18}, {grey});
    }
  }
}

// A translation changes nothing that is saved: the two playthroughs write the
// same save and seen record, and a save of either language loads in the
// other as in its own.
TEST(DemoTranslation, ASaveOfEitherLanguageLoadsInTheOther) {
  const PlayedRun& en = English();
  const PlayedRun& ja = Japanese();
  ASSERT_EQ(en.status, 0) << en.output;
  ASSERT_EQ(ja.status, 0) << ja.output;
  for (const char* file : {"saves/save1.qx", "saves/seen.qx"})
    EXPECT_EQ(testsupport::ReadFileBytes(en.Path(file)), testsupport::ReadFileBytes(ja.Path(file))) << file;
  const Json saved = ja.Read("saved.json");
  for (const PlayedRun* run : {&EnglishMenus(), &JapaneseMenus()}) {
    ASSERT_EQ(run->status, 0) << run->output;
    const Json loaded = run->Read("loaded.json");
    EXPECT_EQ(loaded["script"], "LOAD");
    for (const char* key : {"flags", "vVars", "sVars"}) EXPECT_EQ(loaded[key], saved[key]) << key;
    // The labels the state keeps are the game's, whatever is drawn.
    EXPECT_EQ(loaded["slotLabels"][1], "データ　０");
  }
}

// The English pictures are exactly the pictures with words: the art
// generator drawing every picture of the game in English changes those it
// has in English (and the same bytes again), and no other.
TEST(DemoTranslation, EveryPictureWithWordsHasItsEnglishPicture) {
  const std::string dir = testsupport::MakeTempDir("english-art");
  std::vector<std::string> names;
  for (const char* folder : {"GRA/A", "GRA/B"})
    for (const auto& entry : std::filesystem::directory_iterator(demotest::GameDir() + "/" + folder))
      names.push_back(std::string(folder) + "/" + entry.path().stem().string());
  std::sort(names.begin(), names.end());
  std::string list;
  for (const std::string& name : names) list += " " + name.substr(name.rfind('/') + 1);
  ASSERT_EQ(testsupport::RunCommand(testsupport::Quote(testsupport::BinaryPath("demo/quenlow-demo-art")) +
                                    " --english " + testsupport::Quote(dir) + list),
            0);
  std::vector<std::string> withWords, translated;
  for (const std::string& name : names) {
    const std::string file = name.substr(name.rfind('/') + 1) + ".png";
    const std::vector<uint8_t> drawn = testsupport::ReadFileBytes(dir + "/" + file);
    const Surface game = demotest::DecodePicture(name + ".PRS");
    if (PixelsApart(render::ReadPng(drawn), game, game.Height()) > 0) withWords.push_back(name);
    const std::string english = EnglishDir() + "/" + name + ".png";
    if (!std::filesystem::exists(english)) continue;
    translated.push_back(name);
    EXPECT_EQ(testsupport::ReadFileBytes(english), drawn) << name;
  }
  EXPECT_EQ(translated, withWords);
  EXPECT_GE(withWords.size(), 20u);
}
