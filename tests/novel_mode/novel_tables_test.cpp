// The full-screen text mode's tables: its commands, its tags and its page
// geometry.
#include <gtest/gtest.h>

#include <string>

#include "engine/text_tables.h"

TEST(NovelTables, CommandsInTheOrderTriedWithTheirArguments) {
  struct Expected {
    std::string_view word;
    int argument;
  } expected[] = {
      {"gra", 5},
      {"music", 7},
      {"end", -1},
      {"mode", -1},
  };
  auto table = engine::NovelCommandTable();
  ASSERT_EQ(table.size(), std::size(expected));
  for (size_t i = 0; i < table.size(); ++i) {
    EXPECT_EQ(table[i].word, expected[i].word) << i;
    EXPECT_EQ(table[i].argument, expected[i].argument) << expected[i].word;
  }
}

TEST(NovelTables, CommandLinesMatchByPrefixIgnoringCase) {
  struct Case {
    const char* line;
    const char* word;  // nullptr: ignored in this mode
  } cases[] = {
      {"*gra A001", "gra"},   {"*GRAphics", "gra"},    {"*music 3", "music"}, {"*End", "end"},
      {"*endless", "end"},    {"*mode 0", "mode"},     {"*MODE", "mode"},     {"*select 2", nullptr},
      {"*go start", nullptr}, {"*if V1=1 X", nullptr}, {"*voice 1", nullptr}, {"*", nullptr},
      {"*gr", nullptr},
  };
  for (const Case& c : cases) {
    const engine::Command* command = engine::FindNovelCommand(c.line);
    if (!c.word) {
      EXPECT_EQ(command, nullptr) << c.line;
    } else {
      ASSERT_NE(command, nullptr) << c.line;
      EXPECT_EQ(command->word, c.word) << c.line;
    }
  }
}

TEST(NovelTables, PageCells) {
  struct Case {
    const char* name;
    int column, row;
    bool twoByte;
    render::Rect cell;
    int columns;
  } cases[] = {
      {"origin, two-byte", 0, 0, true, {32, 20, 64, 52}, 2},
      {"origin, single-byte", 0, 0, false, {32, 20, 48, 52}, 1},
      {"second two-byte character", 2, 0, true, {60, 20, 92, 52}, 2},
      {"after a single-byte one", 1, 0, false, {46, 20, 62, 52}, 1},
      {"row 1", 0, 1, true, {32, 60, 64, 92}, 2},
      {"last row", 0, 10, true, {32, 420, 64, 452}, 2},
      {"right edge", 40, 3, true, {592, 140, 624, 172}, 2},
  };
  for (const Case& c : cases) {
    const engine::NovelCell place = engine::PlaceNovelGlyph(c.column, c.row, c.twoByte);
    EXPECT_EQ(place.cell, c.cell) << c.name;
    EXPECT_EQ(place.columns, c.columns) << c.name;
  }
}
