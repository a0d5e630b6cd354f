// Translations in the running engine: the translated text where the
// original stood, drawn as the same text written into the script would be,
// through called scripts, the message sub-script and a choice; the script's
// own labels and positions untouched; the original where a line does not
// line up; and the folder from settings.ini or the command line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../message_window/text_checks.h"
#include "state_json.h"
#include "test_support.h"

using render::Surface;
using testsupport::EngineSession;
using testsupport::GameFolder;

namespace {

std::string FolderWith(const std::vector<std::pair<std::string, std::string>>& files) {
  const std::string dir = testsupport::MakeTempDir("translation");
  for (const auto& [name, text] : files) testsupport::WriteFileText(dir + "/" + name, text);
  return dir;
}

GameFolder Game(const std::vector<std::pair<std::string, std::string>>& scripts) {
  GameFolder game = texttest::GameWith(scripts.front().second);
  for (size_t s = 1; s < scripts.size(); ++s) game.Script(scripts[s].first, scripts[s].second);
  return game;
}

// What the player sees at each wait for a click, and the line there, as the
// game is clicked through (the choice menu's second item taken).
struct Seen {
  std::vector<Surface> pictures;
  std::vector<std::string> lines;
  std::vector<int32_t> positions;  // scriptPos
};

Seen ClickThrough(EngineSession& session, int waits) {
  Seen seen;
  for (int n = 0; n < waits; ++n) {
    EXPECT_EQ(session.Events("until-wait 20000\n"), 0);
    seen.pictures.push_back(session.Engine().windowPicture);
    seen.lines.push_back(testsupport::ParseStateJson(session.StateJson())["lineBuffer"]);
    seen.positions.push_back(session.Engine().State().run.script.scriptPos);
    const bool choosing = session.Engine().State().run.menus.menuMode == engine::menus::MenuMode::Choice;
    EXPECT_EQ(session.Events(choosing ? "move 100 60\nclick 100 60\n" : "click 320 200\n"), 0);
  }
  return seen;
}

// The story in Japanese and the same story written in English: the
// translation of the first must show just what the second shows.
const std::vector<std::pair<std::string, std::string>> kJapanese = {
    {"main",
     "*gra A001,0\n▽\n;あいさつ\nこんにちは。\n[col 2]赤い[col 0]文字です。▼\n*call sub\nもどりました。▼\n"
     "*mess 1\nえらんでください。▼\n*select 2\nはい\nいいえ\n:CASE1\nはいの道。▼\n:CASE2\nいいえの道。▼\n"
     ":end\nおわり▼"},
    {"sub", "▽\n呼ばれた台本。〓\n二行目です。▼\n*end"},
    {"messys", "ゼロ番。▼\n:\nいち番のメッセージ：\n:\n"},
};
const std::vector<std::pair<std::string, std::string>> kEnglish = {
    {"main",
     "*gra A001,0\n▽\n;あいさつ\nHello.\n[col 2]Red[col 0] letters.▼\n*call sub\nBack again.▼\n"
     "*mess 1\nChoose, please.▼\n*select 2\nYes\nNo\n:CASE1\nThe yes road.▼\n:CASE2\nThe no road.▼\n"
     ":end\nThe end▼"},
    {"sub", "▽\nThe called script.〓\nIts second line.▼\n*end"},
    {"messys", "Number zero.▼\n:\nMessage one:\n:\n"},
};

}  // namespace

TEST(TranslationPlay, ShowsTheTranslationAsIfTheScriptsHeldIt) {
  // The translation keeps the original comment out and adds its own; the
  // message line ends in ":", which in a script would be an entry's end.
  const std::string folder = FolderWith({
      {"main.txt",
       "; English\n*gra A001,0\n▽\nHello.\n[col 2]Red[col 0] letters.▼\n*call sub\nBack again.▼\n*mess 1\n"
       "Choose, please.▼\n*select 2\nYes\nNo\n:CASE1\nThe yes road.▼\n:CASE2\nThe no road.▼\n:end\nThe end▼"},
      {"SUB.txt", "▽\nThe called script.〓\nIts second line.▼\n*end"},
      {"messys.txt", "Number zero.▼\n:\nMessage one:\n:\n"},
  });
  GameFolder japanese = Game(kJapanese), english = Game(kEnglish);
  EngineSession translated(japanese, testsupport::ConfigNamingTranslation(folder));
  EngineSession written(english);
  EngineSession untranslated(japanese);
  const Seen a = ClickThrough(translated, 8), b = ClickThrough(written, 8), c = ClickThrough(untranslated, 8);
  const std::vector<std::string> lines = {"[col 2]Red[col 0] letters.▼",
                                          "The called script.〓",
                                          "Its second line.▼",
                                          "Back again.▼",
                                          "Choose, please.▼",
                                          "*select 2",
                                          "The no road.▼",
                                          "The end▼"};
  EXPECT_EQ(a.lines, lines);
  EXPECT_EQ(b.lines, lines);
  for (size_t n = 0; n < a.pictures.size(); ++n)
    EXPECT_EQ(texttest::DifferentPixels(a.pictures[n], b.pictures[n]), 0) << "wait " << n;
  // The engine went through the Japanese scripts' own bytes.
  EXPECT_EQ(a.positions, c.positions);
  const engine::text::BacklogState& backlog = translated.Engine().State().presentation.backlog;
  ASSERT_GE(backlog.pages.size(), 3u);
  EXPECT_EQ(engine::text::PageText(backlog.pages[3]), "Message one:\nChoose, please.");
}

TEST(TranslationPlay, TheScriptsOwnLabelsStandWhateverTheTranslationSays) {
  // A ":" inside a text line counts as a label where the script holds it; in
  // a translated line it counts for nothing.
  GameFolder game = Game({{"main", "▽\n終わりへ行く。▼\n*go END\n:END\n本当の終わり。▼"}});
  const std::string folder =
      FolderWith({{"main.txt", "▽\nOff to:END early.▼\n*go END\n:END\nThe real end.▼"}});
  EngineSession session(game, testsupport::ConfigNamingTranslation(folder));
  const Seen seen = ClickThrough(session, 2);
  EXPECT_EQ(seen.lines, (std::vector<std::string>{"Off to:END early.▼", "The real end.▼"}));
}

TEST(TranslationPlay, ALineThatDoesNotLineUpShowsTheOriginal) {
  GameFolder game = Game({{"main", "▽\n一頁目。▼\n*gra A001,0\n二頁目。▼\n三頁目。▼"}});
  // After the picture, a line too many.
  const std::string folder =
      FolderWith({{"main.txt", "▽\nPage one.▼\n*gra A001,0\nPage two,\nand more.▼\nPage three.▼\n"}});
  EngineSession session(game, testsupport::ConfigNamingTranslation(folder));
  EXPECT_EQ(ClickThrough(session, 3).lines,
            (std::vector<std::string>{"Page one.▼", "二頁目。▼", "三頁目。▼"}));
}

TEST(TranslationPlay, AFolderInSettingsCountsFromTheSettingsFolder) {
  GameFolder game = Game({{"main", "▽\n日本語。▼"}});
  const std::string config = testsupport::MakeTempDir("config");
  testsupport::WriteFileText(config + "/en/main.txt", "▽\nEnglish.▼");
  testsupport::WriteFileText(config + "/settings.ini", "[Software\\Quenlow\\Tarvis]\ntranslation = en\n");
  EngineSession session(game, config);
  EXPECT_EQ(ClickThrough(session, 1).lines, std::vector<std::string>{"English.▼"});

  // A folder that is not there: the player is told, and the game shows its
  // own text.
  testsupport::WriteFileText(config + "/settings.ini", "[Software\\Quenlow\\Tarvis]\ntranslation=gone\n");
  EngineSession missing(game, config);
  EXPECT_EQ(ClickThrough(missing, 1).lines, std::vector<std::string>{"日本語。▼"});
  const auto errors = testsupport::ParseStateJson(missing.StateJson())["errors"];
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].get<std::string>().find("The translation cannot be shown: cannot read the folder " +
                                              config + "/gone"),
            std::string::npos)
      << errors;
}

TEST(TranslationPlay, TheCommandLineNamesTheFolderAndOverridesSettings) {
  GameFolder game = Game({{"main", "▽\n日本語。▼"}});
  const std::string dir = testsupport::MakeTempDir("run");
  testsupport::WriteFileText(dir + "/fr/main.txt", "▽\nFrançais : non, «cp932» !▼");  // no « in code page 932
  testsupport::WriteFileText(dir + "/en/main.txt", "▽\nEnglish.▼");
  testsupport::WriteFileText(dir + "/config/settings.ini",
                             "[Software\\Quenlow\\Tarvis]\ntranslation=" + dir + "/fr\n");
  testsupport::WriteFileText(dir + "/events", "until-wait\nstate state.json\n");
  const std::string program = "cd " + testsupport::Quote(dir) + " && " +
                              testsupport::Quote(testsupport::QuenlowProgram()) + " --headless --game " +
                              testsupport::Quote(game.Path()) + " --config-dir config --events events";
  std::string output;
  ASSERT_EQ(testsupport::RunCommand(program + " --translation en 2>&1", &output), 0) << output;
  EXPECT_EQ(testsupport::ReadStateJson(dir + "/state.json")["lineBuffer"], "English.▼");

  // From settings.ini the French one, whose line cannot be shown: the
  // original, and a line on standard error that points to the check.
  ASSERT_EQ(testsupport::RunCommand(program + " 2>&1", &output), 0) << output;
  EXPECT_EQ(testsupport::ReadStateJson(dir + "/state.json")["lineBuffer"], "日本語。▼");
  EXPECT_NE(output.find("main.txt shows the original text in 1 place; quenlow --check --translation"),
            std::string::npos)
      << output;

  EXPECT_EQ(testsupport::RunCommand(program + " --translation nowhere 2>&1", &output), 2);
  EXPECT_NE(output.find("quenlow: --translation: cannot read the folder " + dir + "/nowhere"),
            std::string::npos)
      << output;
  EXPECT_EQ(testsupport::RunCommand(program + " --translation '' 2>&1", &output), 2);
  EXPECT_NE(output.find("--translation needs a value"), std::string::npos) << output;
}
