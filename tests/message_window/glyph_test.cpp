// Characters in the message window: the cursor after them in both sizes,
// where their glyphs and shadows land, the colours, the heart and the
// markers that end a line.
#include <gtest/gtest.h>

#include <array>

#include "text_checks.h"
#include "windows/floating_window.h"

using render::Rect;
using render::RGB;
using render::Surface;
using render::TColor;
using texttest::Play;
using texttest::WindowGlyph;

// "▽" opens the window first: the first character would open it and so
// reset the size, the colour and the cursor that tags before it had set.
TEST(WindowGlyphs, CursorAfterCharactersInBothSizes) {
  struct Case {
    const char* name;
    const char* line;
    int column;
  } cases[] = {
      {"single-byte characters", "ab▼", 2},
      {"two-byte characters", "あい▼", 4},
      {"mixed", "aあb▼", 4},
      {"half-width katakana take the next byte along",
       "\xef\xbd\xb1"
       "a▼",
       2},
      {"large single-byte", "[4]ab▼", 4},
      {"large two-byte", "[4]あい▼", 8},
      {"back to normal", "[4]あ[1]あ▼", 6},
      {"full-width blank in normal size", "　a▼", 3},
      {"full-width blank in large size", "[4]　a▼", 4},
      {"heart", "a◆b▼", 4},
  };
  for (const Case& c : cases) {
    Play play(std::string("▽\n") + c.line);
    ASSERT_TRUE(play.Events("until-wait 5000\n")) << c.name;
    EXPECT_EQ(play.Engine().State().run.timing.clickWait, engine::ClickWait::PageWait) << c.name;
    EXPECT_EQ(play.Engine().State().presentation.message.textColumn, c.column) << c.name;
    EXPECT_EQ(play.Engine().State().presentation.message.textRow, 0) << c.name;
  }
}

TEST(WindowGlyphs, OpeningTheWindowResetsSizeColourAndCursor) {
  Play play("[4][col 2]　ab▼");
  ASSERT_TRUE(play.Events("until-wait 5000\n"));
  engine::Engine& e = play.Engine();
  EXPECT_EQ(e.State().presentation.message.textColumn, 2);
  EXPECT_EQ(e.State().presentation.message.largeText, 0);
  EXPECT_EQ(e.State().presentation.message.textColor, 0);
  EXPECT_EQ(e.State().presentation.pictures.bmpText->font.height, 16);
}

TEST(WindowGlyphs, GlyphsAndShadowsLandAtTheirPositions) {
  struct Case {
    const char* name;
    const char* script;
    std::vector<WindowGlyph> glyphs;
  } cases[] = {
      {"first cell", "あ▼", {{"あ", 12, 10}}},
      {"two-byte then single-byte", "あa▼", {{"あ", 12, 10}, {"a", 28, 10}}},
      {"second row", "あ\nい▼", {{"あ", 12, 10}, {"い", 12, 30}}},
      {"after a full-width blank", "　あ▼", {{"あ", 28, 10}}},
      {"an empty line is an empty row", "あ\n\nい▼", {{"あ", 12, 10}, {"い", 12, 50}}},
      {"large", "[4]あa▼", {{"あ", 12, -2, 30}, {"a", 44, -2, 30}}},
      {"large on row 2", "\n\n[4]■▼", {{"■", 12, 38, 30}}},
      {"coloured",
       "[col 2]あ[col 5]い▼",
       {{"あ", 12, 10, 16, RGB(255, 0, 0)}, {"い", 28, 10, 16, RGB(0, 0, 255)}}},
  };
  for (const Case& c : cases) {
    Play play(std::string("▽\n") + c.script);
    ASSERT_TRUE(play.Events("until-wait 5000\n")) << c.name;
    engine::Engine& e = play.Engine();
    const Surface expected = texttest::WindowWith(*e.State().presentation.pictures.bmpTextBack, c.glyphs);
    EXPECT_EQ(texttest::DifferentPixels(*e.State().presentation.pictures.bmpText, expected), 0) << c.name;
    // The page is on the main picture at (32, 376).
    EXPECT_EQ(texttest::DifferentPixels(texttest::ShownWindow(e.windowPicture), expected), 0) << c.name;
  }
}

TEST(WindowGlyphs, LargeTextIsThirtyPixelsHigh) {
  // The full block nearly fills its cell: its ink shows the glyph's height,
  // inside a cell 16 pixels high at normal size and 30 large.
  struct Case {
    const char* script;
    Rect cell;
  } cases[] = {
      {" \n■▼", {12, 30, 28, 46}},
      {" \n[4]■▼", {12, 18, 44, 48}},
  };
  std::vector<int> heights;
  for (const Case& c : cases) {
    Play play(c.script);
    ASSERT_TRUE(play.Events("until-wait 5000\n"));
    SCOPED_TRACE(c.script);
    // Inside the window's frame; the shaded background is never pure white or black.
    const Rect inner{6, 6, 100, 90};
    const Rect ink =
        texttest::ColorBox(*play.Engine().State().presentation.pictures.bmpText, inner, render::clWhite);
    EXPECT_TRUE(texttest::Inside(ink, c.cell));
    heights.push_back(ink.Height());
    // The shadow's black shows below and right of the white glyph.
    const Rect shadow =
        texttest::ColorBox(*play.Engine().State().presentation.pictures.bmpText, inner, render::clBlack);
    EXPECT_EQ(shadow.right, ink.right + 2);
    EXPECT_EQ(shadow.bottom, ink.bottom + 2);
  }
  ASSERT_EQ(heights.size(), 2u);
  EXPECT_GT(heights[1], 20);
  EXPECT_NEAR(double(heights[1]) / heights[0], 30.0 / 16.0, 0.15);
}

TEST(WindowGlyphs, ColourTable) {
  struct Case {
    const char* index;
    TColor color;
  } cases[] = {
      {"0", RGB(255, 255, 255)}, {"1", RGB(0, 128, 0)},      {"2", RGB(255, 0, 0)},   {"3", RGB(128, 0, 128)},
      {"4", RGB(255, 255, 0)},   {"5", RGB(0, 0, 255)},      {"6", RGB(0, 255, 255)}, {"7", RGB(0, 0, 0)},
      {"8", RGB(255, 255, 255)}, {"-2", RGB(255, 255, 255)},
  };
  for (const Case& c : cases) {
    Play play(std::string("▽\n[col ") + c.index + "]■▼");
    ASSERT_TRUE(play.Events("until-wait 5000\n"));
    const Surface& window = *play.Engine().State().presentation.pictures.bmpText;
    SCOPED_TRACE(std::string("colour ") + c.index);
    // The middle of the block is all character.
    EXPECT_EQ(window.Pixel(20, 18), c.color);
    EXPECT_EQ(play.Engine().State().presentation.message.textColor, std::stoi(c.index));
  }
}

namespace {

// The heart picture, white on black.
constexpr std::array<const char*, 16> kHeart = {
    "................", "................", "....##....##....", "...####..####...",
    "..############..", ".##############.", ".##############.", ".##############.",
    ".##############.", "..############..", "...##########...", "....########....",
    ".....######.....", "......####......", ".......##.......", "................",
};

bool HeartAt(int i, int j) { return i >= 0 && j >= 0 && i < 15 && j < 15 && kHeart[j][i] == '#'; }

}  // namespace

TEST(WindowGlyphs, HeartWithItsShadowInItsOwnColours) {
  // In red and large, the heart still comes white on black, at normal size.
  Play play("▽\n[col 2][4]a[1]◆b▼");
  ASSERT_TRUE(play.Events("until-wait 5000\n"));
  engine::Engine& e = play.Engine();
  EXPECT_EQ(e.State().presentation.message.textColumn, 5);
  Surface expected =
      texttest::WindowWith(*e.State().presentation.pictures.bmpTextBack, {{"a", 12, -2, 30, RGB(255, 0, 0)}});
  const int x = 16, y = 0;  // the heart at column 2
  for (int py = 0; py < 96; ++py)
    for (int px = 0; px < 576; ++px) {
      if (HeartAt(px - x - 12, py - y - 10)) {
        expected.SetPixel(px, py, render::clWhite);
      } else if (HeartAt(px - x - 14, py - y - 12)) {
        expected.SetPixel(px, py, render::clBlack);
      }
    }
  expected = texttest::WindowWith(expected, {{"b", 44, 10, 16, RGB(255, 0, 0)}});
  EXPECT_EQ(texttest::DifferentPixels(*e.State().presentation.pictures.bmpText, expected), 0);
  EXPECT_EQ(texttest::DifferentPixels(texttest::ShownWindow(e.windowPicture), expected), 0);
}

TEST(WindowGlyphs, HeartShowsWithTheNextCharacter) {
  Play play("あ◆い▼");
  engine::Engine& e = play.Engine();
  play.Passes(2);  // "あ", then the heart
  EXPECT_EQ(e.State().presentation.message.textColumn, 4);
  EXPECT_GT(texttest::DifferentPixels(texttest::ShownWindow(e.windowPicture),
                                      *e.State().presentation.pictures.bmpText),
            0);
  play.Passes(1);
  EXPECT_EQ(texttest::DifferentPixels(texttest::ShownWindow(e.windowPicture),
                                      *e.State().presentation.pictures.bmpText),
            0);
}

TEST(WindowMarkers, PageWaitShowsTheTextBeforeItAndDropsTheRest) {
  Play play("あ▼い\nう▼");
  engine::Engine& e = play.Engine();
  ASSERT_TRUE(play.Events("until-wait 5000\n"));
  EXPECT_EQ(e.State().run.timing.clickWait, engine::ClickWait::PageWait);
  EXPECT_EQ(e.State().run.script.needLine, 1);
  EXPECT_EQ(e.State().presentation.message.textColumn, 2);
  const Surface first = texttest::WindowWith(*e.State().presentation.pictures.bmpTextBack, {{"あ", 12, 10}});
  EXPECT_EQ(texttest::DifferentPixels(texttest::ShownWindow(e.windowPicture), first), 0);
  // The click starts a new page; "い" never shows.
  ASSERT_TRUE(play.Events("click 300 200\nuntil-wait 5000\n"));
  EXPECT_EQ(e.State().run.timing.clickWait, engine::ClickWait::PageWait);
  EXPECT_EQ(texttest::DifferentPixels(
                *e.State().presentation.pictures.bmpText,
                texttest::WindowWith(*e.State().presentation.pictures.bmpTextBack, {{"う", 12, 10}})),
            0);
}

TEST(WindowMarkers, PageWaitInAWholeLineShowsTheLine) {
  // With the fast text setting the line is drawn in one pass; the page is
  // shown before the engine waits, so that the player can read it.
  Play play("あい▼");
  engine::Engine& e = play.Engine();
  play.TextSpeedSetting(1);
  play.Passes(1);
  EXPECT_EQ(e.State().run.timing.clickWait, engine::ClickWait::PageWait);
  const Surface page =
      texttest::WindowWith(*e.State().presentation.pictures.bmpTextBack, {{"あ", 12, 10}, {"い", 28, 10}});
  EXPECT_EQ(texttest::DifferentPixels(texttest::ShownWindow(e.windowPicture), page), 0);
}

TEST(WindowMarkers, NewPageOpensAFreshWindowAtOnce) {
  Play play("あ\nい▽う\n[wait 50]\nえ▼");
  engine::Engine& e = play.Engine();
  play.Passes(5);  // あ, line end, い, ▽, the wait
  ASSERT_EQ(e.State().run.timing.waitTicks, 50);
  EXPECT_EQ(e.State().presentation.message.textRow, 0);
  EXPECT_EQ(e.State().presentation.message.textColumn, 0);
  EXPECT_EQ(e.State().run.timing.clickWait, engine::ClickWait::None);
  EXPECT_EQ(texttest::DifferentPixels(texttest::ShownWindow(e.windowPicture),
                                      *e.State().presentation.pictures.bmpTextBack),
            0)
      << "an empty window";
  ASSERT_TRUE(play.Events("until-wait 10000\n"));
  // The wait's line ends after the tag: "え" comes on the second row.
  EXPECT_EQ(texttest::DifferentPixels(
                *e.State().presentation.pictures.bmpText,
                texttest::WindowWith(*e.State().presentation.pictures.bmpTextBack, {{"え", 12, 30}})),
            0)
      << "\"う\" after the marker never shows";
}

// The line wait ends the line where it stands, without a line end: the next
// line goes on after it on the same row.
TEST(WindowMarkers, LineWaitGoesOnInTheSameWindow) {
  Play play("あ〓い\nう▼");
  engine::Engine& e = play.Engine();
  ASSERT_TRUE(play.Events("until-wait 5000\n"));
  EXPECT_EQ(e.State().run.timing.clickWait, engine::ClickWait::LineWait);
  EXPECT_EQ(e.State().presentation.message.textColumn, 2);
  ASSERT_TRUE(play.Events("click 300 200\nuntil-wait 5000\n"));
  EXPECT_EQ(e.State().run.timing.clickWait, engine::ClickWait::PageWait);
  EXPECT_EQ(e.State().presentation.message.textRow, 0);
  EXPECT_EQ(e.State().presentation.message.textColumn, 4);
  const Surface page =
      texttest::WindowWith(*e.State().presentation.pictures.bmpTextBack, {{"あ", 12, 10}, {"う", 28, 10}});
  EXPECT_EQ(texttest::DifferentPixels(*e.State().presentation.pictures.bmpText, page), 0);
}

TEST(WindowMarkers, FloatingWindowShowsThePage) {
  Play play("あ▼");
  engine::Engine& e = play.Engine();
  e.WriteSetting("TextWind", 1);  // the floating window, as the settings dialog sets it
  e.ReloadSettings();
  const Surface mainBefore = texttest::ShownWindow(e.windowPicture);
  ASSERT_TRUE(play.Events("until-wait 5000\n"));
  ASSERT_NE(e.sideWindows, nullptr);
  EXPECT_TRUE(e.sideWindows->FloatingWindow().Visible());
  // Unshaded: the window's own background, with the text on it.
  Surface background;
  background.LoadFromResourceName("TEXT_BG");
  background.SetPixelFormat(render::PixelFormat::pf24bit);
  const Surface page = texttest::WindowWith(background, {{"あ", 12, 10}});
  EXPECT_EQ(texttest::DifferentPixels(e.sideWindows->FloatingPicture(), page), 0);
  EXPECT_EQ(texttest::DifferentPixels(texttest::ShownWindow(e.windowPicture), mainBefore), 0)
      << "the main picture shows no window";
}
