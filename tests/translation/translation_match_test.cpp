// Lining a translation up with its script, without the engine: which lines
// are shown translated, the findings on a table of broken translations, the
// notes on lines cut off at the edge, and the check of a whole folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/code_page.h"
#include "engine/translation.h"
#include "formats/archive_writer.h"
#include "formats/interface_file.h"
#include "formats/interface_texts.h"
#include "render/text_render.h"
#include "test_support.h"

using engine::Finding;
using engine::Matched;

namespace {

// A record of UTF-8 lines, one a text line, as the engine holds it.
std::vector<uint8_t> Record(const std::string& utf8Lines) {
  std::vector<uint8_t> record;
  std::string sjis = base::Utf8ToSjis(utf8Lines);
  for (char c : sjis) record.push_back(c == '\n' ? 0 : static_cast<uint8_t>(c));
  record.push_back(0);
  return record;
}

// The line numbers (1-based) of the record whose translation is shown, and
// what it reads as.
std::vector<std::pair<int, std::string>> ShownLines(const std::vector<uint8_t>& record,
                                                    const Matched& matched) {
  std::vector<std::pair<int, std::string>> shown;
  size_t start = 0;
  for (int number = 1; start < record.size(); ++number) {
    size_t end = start;
    while (end < record.size() && record[end] != 0) ++end;
    const std::string_view line(reinterpret_cast<const char*>(record.data()) + start, end - start);
    if (const std::string* translated = matched.overlay.LineAt(static_cast<int32_t>(start), line))
      shown.emplace_back(number, base::SjisToUtf8(*translated));
    start = end + 1;
  }
  return shown;
}

const std::string kOriginal =
    ";コメント\n"    // 1
    "*gra A001,0\n"  // 2
    "▽\n"            // 3
    "一行目\n"       // 4
    "二行目▼\n"      // 5
    ":MID\n"         // 6
    "三行目〓\n"     // 7
    "\n"             // 8
    "四行目▼\n"      // 9
    "*end";          // 10

const std::vector<std::pair<int, std::string>> kAllShown = {
    {4, "One"}, {5, "Two▼"}, {7, "Three〓"}, {9, "Four▼"}};

struct Expected {
  // line counts in the translation and originalLine in the script, both from 1. A 0 means there is
  // no such line: an added command has no original line, and an empty file has no line of its own.
  int line, originalLine;
  std::string says;  // a part of the message
  bool showsOriginal = true;
};

struct BrokenCase {
  const char* name;
  std::string translation;
  std::vector<Expected> findings;
  std::vector<std::pair<int, std::string>> shown;
};

std::vector<BrokenCase> Cases() {
  const std::string tail = ":MID\nThree〓\n\nFour▼\n*end";
  // A wrong number of text lines costs the whole run, while a line that cannot be encoded or is
  // too long costs only itself. With the empty line left out, "Three〓" and "Four▼" become one run:
  // the counts agree at 2 and 2, yet neither is shown, because the original's two lie in different
  // runs. Characters count from 1, so after "One " the emoji is character 5. For the empty file
  // the text lines of all runs, 3 + 1 + 1, fall into one finding after the four missing lines.
  return {
      {"a whole translation, with comments of its own",
       "; my notes\n*gra A001,0\n▽\n; first\nOne\nTwo▼\n:MID\nThree〓\n\nFour▼\n*end\n; end",
       {},
       kAllShown},
      {"the marker line is a text line: left out, its run does not line up",
       "*gra A001,0\nOne\nTwo▼\n" + tail,
       {{2, 3, "2 text lines here stand for the original's 3"}},
       {{7, "Three〓"}, {9, "Four▼"}}},
      {"a command changed in its place",
       "*gra A002,0\n▽\nOne\nTwo▼\n" + tail,
       {{1, 2, "\"*gra A002,0\" stands where the original has \"*gra A001,0\""}},
       kAllShown},
      {"a label translated",
       "*gra A001,0\n▽\nOne\nTwo▼\n:MITTE\nThree〓\n\nFour▼\n*end",
       {{5, 6, "\":MITTE\" stands where the original has \":MID\""}},
       kAllShown},
      {"two text lines made one",
       "*gra A001,0\n▽\nOne and two▼\n" + tail,
       {{2, 3, "2 text lines here stand for the original's 3"}},
       {{7, "Three〓"}, {9, "Four▼"}}},
      {"a text line added",
       "*gra A001,0\n▽\nOne\nTwo▼\n:MID\nThree〓\n\nFour\nand a half▼\n*end",
       {{8, 9, "2 text lines here stand for the original's 1"}},
       {{4, "One"}, {5, "Two▼"}, {7, "Three〓"}}},
      {"a command left out: the text around it still lines up",
       "▽\nOne\nTwo▼\n" + tail,
       {{1, 2, "the original's line \"*gra A001,0\" is missing"}},
       kAllShown},
      {"a command added",
       "*gra A001,0\n▽\nOne\nTwo▼\n*voice v01\n" + tail,
       {{5, 0, "\"*voice v01\" is not in the original"}},
       kAllShown},
      {"an empty line left out between two text lines",
       "*gra A001,0\n▽\nOne\nTwo▼\n:MID\nThree〓\nFour▼\n*end",
       {{6, 8, "the original's line \"\" is missing"},
        {6, 7, "2 text lines here stand for the original's 2"}},
       {{4, "One"}, {5, "Two▼"}}},
      {"a text line made a command",
       "*gra A001,0\n▽\nOne\n*voice v01\n" + tail,
       {{2, 3, "2 text lines here stand for the original's 3"},
        {4, 0, "\"*voice v01\" is not in the original"}},
       {{7, "Three〓"}, {9, "Four▼"}}},
      {"text lines made comments",
       "*gra A001,0\n▽\n;One\n;Two▼\n" + tail,
       {{2, 3, "1 text line here stands for the original's 3"}},
       {{7, "Three〓"}, {9, "Four▼"}}},
      {"a character outside code page 932",
       "*gra A001,0\n▽\nOne \xF0\x9F\x98\x80\nTwo▼\n" + tail,
       {{3, 4, "character 5 (U+1F600) is not in code page 932"}},
       {{5, "Two▼"}, {7, "Three〓"}, {9, "Four▼"}}},
      {"bytes that are no UTF-8",
       "*gra A001,0\n▽\nOne\nTwo\xFF▼\n" + tail,
       {{4, 5, "is no UTF-8"}},
       {{4, "One"}, {7, "Three〓"}, {9, "Four▼"}}},
      {"a line too long for the line buffer",
       "*gra A001,0\n▽\n" + std::string(300, 'x') + "\nTwo▼\n" + tail,
       {{3, 4, "300 bytes in code page 932, more than the 255"}},
       {{5, "Two▼"}, {7, "Three〓"}, {9, "Four▼"}}},
      {"an empty file",
       "",
       {{0, 2, "\"*gra A001,0\" is missing"},
        {0, 6, "\":MID\" is missing"},
        {0, 8, "\"\" is missing"},
        {0, 10, "\"*end\" is missing"},
        {0, 3, "0 text lines here stand for the original's 5"}},
       {}},
  };
}

// The finding for each expected one, in order.
void ExpectFindings(const std::vector<Finding>& found, const std::vector<Expected>& expected,
                    const std::string& name) {
  // ASSERT leaves only this helper, so the loop below cannot index past the end of found, and the
  // caller still compares the shown lines. The list is built only on failure, when gtest evaluates
  // what is streamed.
  ASSERT_EQ(found.size(), expected.size()) << name << [&] {
    std::string all;
    for (const Finding& f : found)
      all += "\n  " + std::to_string(f.line) + "/" + std::to_string(f.originalLine) + ": " + f.message;
    return all;
  }();
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(found[i].line, expected[i].line) << name << ": " << found[i].message;
    EXPECT_EQ(found[i].originalLine, expected[i].originalLine) << name << ": " << found[i].message;
    EXPECT_NE(found[i].message.find(expected[i].says), std::string::npos) << name << ": " << found[i].message;
    EXPECT_EQ(found[i].showsOriginal, expected[i].showsOriginal) << name << ": " << found[i].message;
  }
}

}  // namespace

TEST(TranslationMatch, BrokenTranslationsFallBackWhereTheyDoNotLineUp) {
  const std::vector<uint8_t> record = Record(kOriginal);
  for (const BrokenCase& c : Cases()) {
    const Matched matched = engine::MatchTranslation(record, c.translation);
    ExpectFindings(matched.findings, c.findings, c.name);
    EXPECT_EQ(ShownLines(record, matched), c.shown) << c.name;
  }
}

TEST(TranslationMatch, NotesTranslatedLinesThatRunPastTheRightEdge) {
  // The message window holds 70 half-width cells a row, large letters take
  // two; the full-screen page 43 single-byte characters; "\\" goes on in the
  // same row; a marker ends what is shown of a line.
  const std::string original =
      "あ\n"       // 1 the window
      "い\n"       // 2
      "う\\\n"     // 3
      "え\n"       // 4
      "お\n"       // 5
      "か▼\n"      // 6
      "こ〓\n"     // 7 a line wait goes on in the same row
      "さ\n"       // 8
      "*mode 1\n"  // 9
      "き\n"       // 10
      "く\n"       // 11
      "*mode\n"    // 12
      "け";        // 13
  const std::string a70(70, 'a'), a71(71, 'a'), a40(40, 'b'), a43(43, 'c'), a44(44, 'c');
  const std::string translation = a70 + "\n" + a71 + "\n" + a40 + "\\\n" + a40 + "\n" + "[4]" +
                                  std::string(36, 'L') + "[1]\n" + a70 + "▼" + a71 + "\n" + a40 + "〓\n" +
                                  a40 + "\n*mode 1\n" + a43 + "\n" + a44 + "\n*mode\n" + "[col 2]" + a70 +
                                  "[col 0]";
  const Matched matched = engine::MatchTranslation(Record(original), translation);
  std::vector<std::pair<int, std::string>> notes;
  for (const Finding& f : matched.findings) {
    EXPECT_FALSE(f.showsOriginal) << f.message;
    EXPECT_EQ(f.line, f.originalLine);
    notes.emplace_back(f.line, f.message);
  }
  const std::vector<std::pair<int, std::string>> expected = {
      {2, "the text from \"a\" on runs past the right edge of the message window and is cut off"},
      {4, "the text from \"bbbbbbbbbb\" on runs past the right edge of the message window and is cut off"},
      {5, "the text from \"L[1]\" on runs past the right edge of the message window and is cut off"},
      {8, "the text from \"bbbbbbbbbb\" on runs past the right edge of the message window and is cut off"},
      {11, "the text from \"c\" on runs past the right edge of the full-screen page and is cut off"},
  };
  EXPECT_EQ(notes, expected);
  EXPECT_EQ(ShownLines(Record(original), matched).size(), 13u - 2u) << "a cut-off line is still shown";
}

TEST(TranslationMatch, ATemplateLinesUpAndItsTextsAreShown) {
  // What quenlow-stf unpack --translation-template writes: the original with
  // a comment before each text line.
  const std::string tool = testsupport::StfTool();
  const std::string dir = testsupport::MakeTempDir("template");
  formats::ArchiveContents contents;
  contents.scripts.push_back({"main", Record(kOriginal)});
  contents.scripts.push_back({"only", Record("*gra A001,0\n;no text here")});
  testsupport::WriteFileBytes(dir + "/mg_data.stf", formats::BuildArchive(contents).file);
  std::string output;
  ASSERT_EQ(testsupport::RunCommand(testsupport::Quote(tool) + " unpack --translation-template " +
                                        testsupport::Quote(dir + "/mg_data.stf") + " " +
                                        testsupport::Quote(dir + "/t") + " 2>&1",
                                    &output),
            0)
      << output;
  EXPECT_FALSE(testsupport::RunCommand("test -e " + testsupport::Quote(dir + "/t/only.txt")) == 0)
      << "a script without text";
  EXPECT_FALSE(testsupport::RunCommand("test -e " + testsupport::Quote(dir + "/t/manifest.txt")) == 0);
  // The engine's own texts too, every one of them translated into itself.
  const std::vector<uint8_t> words = testsupport::ReadFileBytes(dir + "/t/interface.txt");
  const formats::InterfaceFile interfaceFile =
      formats::ReadInterfaceFile(std::string_view(reinterpret_cast<const char*>(words.data()), words.size()));
  EXPECT_TRUE(interfaceFile.faults.empty());
  ASSERT_EQ(interfaceFile.lines.size(), formats::InterfaceTexts().size());
  for (size_t i = 0; i < interfaceFile.lines.size(); ++i) {
    EXPECT_EQ(interfaceFile.lines[i].original, formats::InterfaceTexts()[i].original);
    EXPECT_EQ(interfaceFile.lines[i].translation, formats::InterfaceTexts()[i].original);
  }
  const std::vector<uint8_t> bytes = testsupport::ReadFileBytes(dir + "/t/main.txt");
  std::string text(bytes.begin(), bytes.end());
  EXPECT_NE(text.find("; main, line 4\n一行目\n; main, line 5\n二行目▼\n"), std::string::npos) << text;
  EXPECT_NE(text.find("; main, line 9\n四行目▼\n*end\n"), std::string::npos) << text;

  const Matched asWritten = engine::MatchTranslation(Record(kOriginal), text);
  EXPECT_TRUE(asWritten.findings.empty());
  EXPECT_TRUE(ShownLines(Record(kOriginal), asWritten).empty()) << "the original lines stand";
  for (auto [from, to] :
       {std::pair{"一行目", "One"}, {"二行目", "Two"}, {"三行目", "Three"}, {"四行目", "Four"}})
    text.replace(text.find(std::string("\n") + from) + 1, std::string(from).size(), to);
  const Matched translated = engine::MatchTranslation(Record(kOriginal), text);
  EXPECT_TRUE(translated.findings.empty());
  EXPECT_EQ(ShownLines(Record(kOriginal), translated), kAllShown);
}

TEST(TranslationMatch, TheCheckOfAFolderNamesFileLineAndOriginalLine) {
  const std::string dir = testsupport::MakeTempDir("check");
  formats::ArchiveContents contents;
  contents.scripts.push_back({"main", Record(kOriginal)});
  contents.scripts.push_back({"Second", Record("▽\n二番目▼")});
  contents.scripts.push_back({"a b", Record("▽\n名前に空白▼")});  // no plain file name: entry0002.txt
  contents.scripts.push_back({"clean", Record("▽\nきれい▼")});
  const std::vector<uint8_t> archive = formats::BuildArchive(contents).file;
  testsupport::WriteFileText(dir + "/main.txt", "*gra A002,0\n▽\nOne\nTwo▼\n:MID\nThree〓\n\nFour▼\n*end");
  testsupport::WriteFileText(dir + "/SECOND.TXT", "▽\nSecond \xE2\x98\x83▼");  // a snowman
  testsupport::WriteFileText(dir + "/entry0002.txt", "▽\nBlank▼\n*go x");
  testsupport::WriteFileText(dir + "/clean.txt", "▽\nClean▼");
  testsupport::WriteFileText(dir + "/stray.txt", "▽\nNobody's▼");
  testsupport::WriteFileText(dir + "/manifest.txt", "not a translation");
  testsupport::WriteFileText(dir + "/notes.md", "not a translation either");
  std::string error;
  const std::optional<engine::Folder> folder = engine::Folder::Open(dir, error);
  ASSERT_TRUE(folder) << error;
  std::vector<std::string> said;
  for (const engine::FileFinding& f : engine::CheckFolder(archive, *folder))
    said.push_back(engine::Describe(f));
  const std::vector<std::string> expected = {
      "main.txt, line 1 (the original's line 2): \"*gra A002,0\" stands where the original has \"*gra "
      "A001,0\"; commands, labels and empty lines must stay as they are",
      "SECOND.TXT, line 2 (the original's line 2): character 8 (U+2603) is not in code page 932, which the "
      "message window cannot show; the original line is shown",
      "entry0002.txt, line 3: \"*go x\" is not in the original; commands, labels and empty lines must stay "
      "as "
      "they are",
      "stray.txt: translates no script of the archive; it is not used",
  };
  EXPECT_EQ(said, expected);

  std::string missing;
  EXPECT_FALSE(engine::Folder::Open(dir + "/none", missing));
  EXPECT_NE(missing.find("cannot read the folder " + dir + "/none"), std::string::npos) << missing;
}
