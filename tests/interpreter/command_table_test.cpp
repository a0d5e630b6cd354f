// The command table: the words in their order, where each argument starts,
// and the pass rule.
#include "engine/command_table.h"

#include <gtest/gtest.h>

using engine::Pass;

TEST(CommandTable, WordsArgumentsAndPassRulesInOrder) {
  struct Row {
    std::string_view word;
    int argument;
    Pass pass;
  } expected[] = {
      {"gra ", 5, Pass::GoesOn},       {"music ", 7, Pass::GoesOn},   {"voice ", 7, Pass::GoesOn},
      {"go ", 4, Pass::GoesOn},        {"clrb", -1, Pass::GoesOn},    {"flag_on ", 9, Pass::GoesOn},
      {"flag_off ", 10, Pass::GoesOn}, {"select ", 8, Pass::Ends},    {"chain ", 7, Pass::Ends},
      {"if_on ", 7, Pass::Decides},    {"if_off ", 8, Pass::Decides}, {"calc ", 6, Pass::GoesOn},
      {"if ", 4, Pass::Ends},          {"mess ", 6, Pass::Ends},      {"call ", 6, Pass::Decides},
      {"end", -1, Pass::Decides},      {"mode ", 6, Pass::Ends},      {"load", -1, Pass::Ends},
      {"gameinit", -1, Pass::GoesOn},  {"grb ", 5, Pass::GoesOn},     {"move", -1, Pass::Ends},
      {"special ", 9, Pass::GoesOn},   {"gameclr", -1, Pass::GoesOn}, {"view", 6, Pass::Ends},
  };
  auto table = engine::CommandTable();
  ASSERT_EQ(table.size(), std::size(expected));
  for (size_t i = 0; i < table.size(); ++i) {
    EXPECT_EQ(table[i].word, expected[i].word) << i;
    EXPECT_EQ(table[i].argument, expected[i].argument) << table[i].word;
    EXPECT_EQ(table[i].pass, expected[i].pass) << table[i].word;
    // Arguments start right after "*" and the word.
    if (table[i].argument >= 0 && table[i].word != "view") {
      EXPECT_EQ(table[i].argument, static_cast<int>(1 + table[i].word.size())) << table[i].word;
    }
  }
}

TEST(CommandTable, WordsMatchAsPrefixesIgnoringLetterCase) {
  struct Case {
    const char* line;
    const char* word;  // nullptr: no command
  } cases[] = {
      {"*GO start", "go "},      {"*endless", "end"},       // nothing after the word is compared
      {"*gra", nullptr},                                    // the blank is part of "gra "
      {"*gra A001", "gra "},     {"*if_on 5 x", "if_on "},  // tried before "if "
      {"*if V001=1 X", "if "},   {"*gameclr", "gameclr"},   // differs from "gameinit" at its fifth byte
      {"*GAMEINIT", "gameinit"}, {"*", nullptr},
      {"*unknown", nullptr},     {"* gra A001", nullptr},
      {"*view 3", "view"},       {"*viewer", "view"},
      {"*grb B001", "grb "},     {"*flag_off 3", "flag_off "},
  };
  for (const Case& c : cases) {
    const engine::Command* command = engine::FindCommand(c.line);
    if (!c.word) {
      EXPECT_EQ(command, nullptr) << c.line;
    } else {
      ASSERT_NE(command, nullptr) << c.line;
      EXPECT_EQ(command->word, c.word) << c.line;
    }
  }
}

TEST(ReadNumber, AtoiRules) {
  struct Case {
    const char* text;
    int32_t value;
  } cases[] = {
      {"12", 12},
      {"  7x", 7},
      {"\t-5", -5},
      {"+3", 3},
      {"", 0},
      {"abc", 0},
      {"- 5", 0},
      {"00000000005", 5},
      {"2147483647", 2147483647},
      {"2147483648", -2147483647 - 1},
      {"4294967297", 1},  // wraps modulo 2^32
      {"-2147483648", -2147483647 - 1},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::ReadNumber(c.text), c.value) << c.text;
}
