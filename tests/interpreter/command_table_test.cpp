// The command table: which word a line finds, and where each argument starts.
#include "engine/command_table.h"

#include <gtest/gtest.h>

// A command's argument is the rest of its line after "*" and the word (the
// blank included); "view" alone reads its number one byte further on, and the
// commands without an argument get none.
TEST(CommandTable, EachArgumentStartsAfterTheStarAndTheWord) {
  for (const engine::Command& command : engine::CommandTable()) {
    if (command.word == "view") {
      EXPECT_EQ(command.argument, 6);
    } else if (command.word.back() == ' ') {
      EXPECT_EQ(command.argument, static_cast<int>(1 + command.word.size())) << command.word;
    } else {
      EXPECT_EQ(command.argument, -1) << command.word;
    }
    EXPECT_NE(command.run, nullptr) << command.word;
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
