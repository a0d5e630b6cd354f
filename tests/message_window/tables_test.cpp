// The message window's tables: its tags, markers, colours, the cursor table
// of both sizes and the delay rule.
#include <gtest/gtest.h>

#include <string>

#include "engine/text_tables.h"

using render::RGB;

// One tag table for both text modes: which tag a text finds in the message
// window and on the full-screen page, where its argument starts, and
// whether it ends the pass.
TEST(TagTable, EachModeFindsItsOwnTags) {
  struct Case {
    const char* text;    // the bytes after "["
    const char* window;  // the tag found in the message window; nullptr none
    const char* page;    // the tag found on the full-screen page; nullptr none
    int argument;
    bool endsPass;
  } cases[] = {
      {"gra A001]", "gra", nullptr, 4, false}, {"1]", "1", nullptr, -1, false},
      {"4]", "4", nullptr, -1, false},         {"col 3]", "col", "col", 4, false},
      {"wait 5]", "wait", "wait", 5, true},    {"voice 1]", "voice", "voice", 6, false},
      {"clrb]", "clrb", nullptr, -1, false},   {"delay 8]", "delay", "delay", 6, false},
  };
  for (const Case& c : cases) {
    for (const auto& [mode, word] :
         {std::pair{engine::TextMode::Window, c.window}, std::pair{engine::TextMode::FullScreen, c.page}}) {
      const engine::Tag* tag = engine::FindTag(mode, c.text);
      if (!word) {
        EXPECT_EQ(tag, nullptr) << c.text;
        continue;
      }
      ASSERT_NE(tag, nullptr) << c.text;
      EXPECT_EQ(tag->word, word) << c.text;
      EXPECT_EQ(tag->argument, c.argument) << c.text;
      EXPECT_EQ(tag->endsPass, c.endsPass) << c.text;
    }
  }
  // The delay has a rule for each mode: two entries.
  EXPECT_NE(engine::FindTag(engine::TextMode::Window, "delay 1]"),
            engine::FindTag(engine::TextMode::FullScreen, "delay 1]"));
  EXPECT_EQ(engine::TagTable().size(), std::size(cases) + 1);
}

TEST(MessageTables, TagWordsMatchAsPrefixesIgnoringCase) {
  struct Case {
    const char* text;  // the bytes after "["
    const char* word;  // nullptr: no tag
  } cases[] = {
      {"gra A001]", "gra"}, {"GRA A001]", "gra"},  {"1]", "1"},
      {"10]", "1"},         {"4]", "4"},           {"Col 3]", "col"},
      {"wait 5]", "wait"},  {"WAITING]", "wait"},  {"voice 123]", "voice"},
      {"clrb]", "clrb"},    {"delay 8]", "delay"}, {"dela]", nullptr},
      {"]", nullptr},       {"", nullptr},         {"2]", nullptr},
      {"co", nullptr},
  };
  for (const Case& c : cases) {
    const engine::Tag* tag = engine::FindTag(engine::TextMode::Window, c.text);
    if (!c.word) {
      EXPECT_EQ(tag, nullptr) << c.text;
    } else {
      ASSERT_NE(tag, nullptr) << c.text;
      EXPECT_EQ(tag->word, c.word) << c.text;
    }
  }
}

TEST(MessageTables, Markers) {
  struct Case {
    uint8_t first, second;
    engine::Marker marker;
  } cases[] = {
      {0x81, 0xA5, engine::Marker::PageWait}, {0x81, 0xA4, engine::Marker::NewPage},
      {0x81, 0xAC, engine::Marker::LineWait}, {0x81, 0x40, engine::Marker::Blank},
      {0x81, 0x9F, engine::Marker::Heart},    {0x81, 0xA6, engine::Marker::None},
      {0x82, 0xA5, engine::Marker::None},     {0xA5, 0x81, engine::Marker::None},
      {'a', 'b', engine::Marker::None},
  };
  for (const Case& c : cases)
    EXPECT_EQ(engine::MarkerOf(c.first, c.second), c.marker)
        << std::hex << int(c.first) << " " << int(c.second);
}

TEST(MessageTables, SingleAndTwoByteCharacters) {
  EXPECT_TRUE(engine::IsSingleByte(0x20));
  EXPECT_TRUE(engine::IsSingleByte('A'));
  EXPECT_TRUE(engine::IsSingleByte(0x7E));
  for (int byte : {0x01, 0x1F, 0x7F, 0x80, 0x81, 0xA1, 0xDF, 0xE0, 0xFF})
    EXPECT_FALSE(engine::IsSingleByte(static_cast<uint8_t>(byte))) << std::hex << byte;
}

TEST(MessageTables, ColoursOfTheColourIndex) {
  struct Case {
    int32_t index;
    render::TColor color;
  } cases[] = {
      {0, RGB(255, 255, 255)},
      {1, RGB(0, 128, 0)},
      {2, RGB(255, 0, 0)},
      {3, RGB(128, 0, 128)},
      {4, RGB(255, 255, 0)},
      {5, RGB(0, 0, 255)},
      {6, RGB(0, 255, 255)},
      {7, RGB(0, 0, 0)},
      // Indices without a colour draw white.
      {8, RGB(255, 255, 255)},
      {-1, RGB(255, 255, 255)},
      {1000000, RGB(255, 255, 255)},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::TextColorOf(c.index), c.color) << c.index;
}

TEST(MessageTables, CursorTableOfBothSizes) {
  struct Case {
    const char* name;
    int column, row;
    bool large, twoByte;
    engine::GlyphPlace place;
  } cases[] = {
      {"normal single-byte at the start", 0, 0, false, false, {14, 12, 12, 10, 1}},
      {"normal two-byte at the start", 0, 0, false, true, {14, 12, 12, 10, 2}},
      {"normal, column 3, row 2", 3, 2, false, true, {38, 52, 36, 50, 2}},
      {"large single-byte", 0, 0, true, false, {14, 0, 12, -2, 2}},
      {"large two-byte, column 4, row 1", 4, 1, true, true, {46, 20, 44, 18, 4}},
      {"far off the window", 1 << 30, 1 << 30, false, true, {1 << 24, 1 << 24, 1 << 24, 1 << 24, 2}},
  };
  for (const Case& c : cases) {
    const engine::GlyphPlace p = engine::PlaceMessageGlyph(c.column, c.row, c.large, c.twoByte);
    EXPECT_EQ(p.shadowX, c.place.shadowX) << c.name;
    EXPECT_EQ(p.shadowY, c.place.shadowY) << c.name;
    EXPECT_EQ(p.x, c.place.x) << c.name;
    EXPECT_EQ(p.y, c.place.y) << c.name;
    EXPECT_EQ(p.cells, c.place.cells) << c.name;
  }
}

TEST(MessageTables, DelayRule) {
  struct Case {
    int32_t textDelay, waitTicksBefore, waitTicks;
  } cases[] = {
      {0, 7, 7},  // nothing changes
      {1, 7, 0}, {2, 0, 1}, {3, 0, 1}, {4, 0, 1}, {7, 0, 1}, {8, 0, 2}, {9, 0, 2}, {20, 0, 5}, {100, 0, 25},
  };
  for (const Case& c : cases)
    EXPECT_EQ(engine::DelayTicks(c.textDelay, c.waitTicksBefore), c.waitTicks) << "delay " << c.textDelay;
}

TEST(MessageTables, FastTextTable) {
  struct Case {
    int32_t textDelay;
    uint8_t fastText;
    bool wholeLine;
  } cases[] = {
      {0, 1, true},  {0, 0, true},  {1, 1, false}, {1, 0, true},
      {2, 1, false}, {2, 0, false}, {8, 1, false}, {8, 0, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(engine::DrawsWholeLine(c.textDelay, c.fastText), c.wholeLine)
        << "delay " << c.textDelay << ", fastText " << int(c.fastText);
}
