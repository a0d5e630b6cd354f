// The full-screen text mode's pages: where characters land, how they are
// drawn (Mincho, black on white cells over the picture), the markers and the
// page wiped by a click.
#include <gtest/gtest.h>

#include "../message_window/text_checks.h"
#include "base/code_page.h"

using render::Rect;
using render::Surface;
using texttest::Play;

namespace {

struct Cell {
  const char* utf8;
  int x, y;
  int columns;  // of the cell that no later character covers
};

// Every cell shows its Mincho glyph; every pixel outside the cells shows the
// picture.
void ExpectPage(const Surface& shown, const Surface& background, const std::vector<Cell>& cells) {
  for (const Cell& c : cells)
    EXPECT_EQ(
        texttest::CellDifference(shown, c.x, c.y, texttest::PageGlyph(base::Utf8ToSjis(c.utf8)), c.columns),
        0)
        << c.utf8 << " at " << c.x << ", " << c.y;
  int stray = 0;
  texttest::ForEachInk(shown, 0, 0, background, Rect{0, 0, 640, 480}, [&](int x, int y, render::TColor) {
    for (const Cell& c : cells)
      if (x >= c.x && x < c.x + 32 && y >= c.y && y < c.y + 32) return;
    ++stray;
  });
  EXPECT_EQ(stray, 0) << "pixels changed outside the cells";
}

}  // namespace

TEST(NovelPage, CharactersSitInTheirCells) {
  Play play("*gra A001,0\n*mode 1\n▽\nあaい\n\nう\n[1]x　◆y▼");
  ASSERT_TRUE(play.Events("until-wait 5000\n"));
  engine::Engine& e = play.Engine();
  ASSERT_EQ(e.State().run.timing.clickWait, engine::ClickWait::PageWait);
  // Two-byte cells 32 wide move 28 pixels, single-byte cells 16 wide move 14;
  // rows are 40 apart; the blank and the heart are characters like others.
  ExpectPage(e.windowPicture, *e.State().presentation.pictures.bmpBackground,
             {{"あ", 32, 20, 28},
              {"a", 60, 20, 14},
              {"い", 74, 20, 32},
              {"う", 32, 100, 32},
              {"x", 32, 140, 14},
              {"　", 46, 140, 28},
              {"◆", 74, 140, 28},
              {"y", 102, 140, 16}});
  EXPECT_EQ(e.State().presentation.message.textColumn, 6);
  EXPECT_EQ(e.State().presentation.message.textRow, 3);
}

TEST(NovelPage, TheFontIsMinchoThirtyPixelsHigh) {
  Play play("*mode 1\n▽\n国■▼");
  ASSERT_TRUE(play.Events("until-wait 5000\n"));
  engine::Engine& e = play.Engine();
  const std::string kuni = base::Utf8ToSjis("国");
  EXPECT_EQ(texttest::CellDifference(e.windowPicture, 32, 20, texttest::PageGlyph(kuni), 28), 0);
  EXPECT_GT(texttest::CellDifference(e.windowPicture, 32, 20, texttest::PageGlyph(kuni, "ＭＳ ゴシック"), 28),
            20)
      << "a Gothic glyph would look different";
  // The block's black ink nearly fills the 32-pixel cell.
  const Rect ink = texttest::ColorBox(e.windowPicture, Rect{60, 20, 92, 52}, render::clBlack);
  EXPECT_GT(ink.Height(), 20);
  EXPECT_LE(ink.Height(), 30);
  EXPECT_EQ(e.State().presentation.pictures.bmpGlyph->font.name, "ＭＳ 明朝");
  EXPECT_EQ(e.State().presentation.pictures.bmpGlyph->font.height, 30);
}

TEST(NovelPage, ThePageStartsWhereTheWindowsCursorStood) {
  Play play("▽\nあ\n*mode 1\nい▼");
  ASSERT_TRUE(play.Events("until-wait 5000\n"));
  engine::Engine& e = play.Engine();
  // Row 1 after the window's line; each character shows the whole frame,
  // which covers the message window.
  EXPECT_EQ(
      texttest::CellDifference(e.windowPicture, 32, 60, texttest::PageGlyph(base::Utf8ToSjis("い")), 32), 0);
  EXPECT_EQ(texttest::DifferentPixels(texttest::ShownWindow(e.windowPicture),
                                      texttest::ShownWindow(*e.State().presentation.pictures.bmpScreen)),
            0);
  // The message window keeps the normal style from here on.
  EXPECT_FALSE(e.State().presentation.pictures.bmpText->font.bold);
}

TEST(NovelPage, NewPageWipesAtOnceAndShowsWithTheNextCharacter) {
  Play play("*gra A001,0\n*mode 1\n▽\nあ\n▽\n[wait 50]い▼");
  engine::Engine& e = play.Engine();
  play.Passes(6);  // the picture and the mode, ▽, あ, the line end, ▽, the wait
  ASSERT_EQ(e.State().run.timing.waitTicks, 50);
  EXPECT_EQ(texttest::DifferentPixels(*e.State().presentation.pictures.bmpScreen,
                                      *e.State().presentation.pictures.bmpBackground),
            0)
      << "the page is wiped";
  EXPECT_EQ(e.State().presentation.message.textRow, 0);
  EXPECT_EQ(e.State().presentation.message.textColumn, 0);
  EXPECT_EQ(
      texttest::CellDifference(e.windowPicture, 32, 20, texttest::PageGlyph(base::Utf8ToSjis("あ")), 32), 0)
      << "the old page is still shown";
  ASSERT_TRUE(play.Events("until-wait 10000\n"));
  ExpectPage(e.windowPicture, *e.State().presentation.pictures.bmpBackground, {{"い", 32, 20, 32}});
}

TEST(NovelPage, ClickAfterThePageWaitWipesThePage) {
  Play play("*gra A001,0\n*mode 1\n▽\nあい▼う\nえ▼");
  engine::Engine& e = play.Engine();
  ASSERT_TRUE(play.Events("until-wait 5000\n"));
  ASSERT_EQ(e.State().run.timing.clickWait, engine::ClickWait::PageWait);
  EXPECT_EQ(e.State().presentation.message.textColumn, 4);
  const Surface page = e.windowPicture;
  ASSERT_TRUE(play.Events("click 320 240\n"));
  EXPECT_EQ(e.State().run.timing.clickWait, engine::ClickWait::None);
  EXPECT_EQ(e.State().presentation.message.textRow, 0);
  EXPECT_EQ(e.State().presentation.message.textColumn, 0);
  EXPECT_EQ(texttest::DifferentPixels(*e.State().presentation.pictures.bmpScreen,
                                      *e.State().presentation.pictures.bmpBackground),
            0);
  EXPECT_EQ(texttest::DifferentPixels(e.windowPicture, page), 0)
      << "the wiped page shows with the next character";
  ASSERT_TRUE(play.Events("until-wait 5000\n"));
  ExpectPage(e.windowPicture, *e.State().presentation.pictures.bmpBackground, {{"え", 32, 20, 32}});
}

TEST(NovelPage, LineWaitKeepsThePage) {
  Play play("*gra A001,0\n*mode 1\n▽\nあ〓い\nう▼");
  engine::Engine& e = play.Engine();
  ASSERT_TRUE(play.Events("until-wait 5000\n"));
  ASSERT_EQ(e.State().run.timing.clickWait, engine::ClickWait::LineWait);
  ASSERT_TRUE(play.Events("click 320 240\nuntil-wait 5000\n"));
  ASSERT_EQ(e.State().run.timing.clickWait, engine::ClickWait::PageWait);
  // The next line goes on after the marker on the same row.
  ExpectPage(e.windowPicture, *e.State().presentation.pictures.bmpBackground,
             {{"あ", 32, 20, 28}, {"う", 60, 20, 32}});
}

TEST(NovelPage, LineEndingInABackslashGoesOnOnTheSameRow) {
  Play play("*mode 1\n▽\nあ\\\nい▼");
  ASSERT_TRUE(play.Events("until-wait 5000\n"));
  EXPECT_EQ(play.Engine().State().presentation.message.textColumn, 4);
  EXPECT_EQ(play.Engine().State().presentation.message.textRow, 0);
}

TEST(NovelPage, FastTextShowsEachLineAtItsEnd) {
  // The line is drawn whole in one pass; it is shown at its end, so that the
  // page is seen with the fast text setting too.
  Play play("*gra A001,0\n*mode 1\n▽\nあい\nう▼");
  engine::Engine& e = play.Engine();
  play.TextSpeedSetting(1);
  play.Passes(2);  // the picture and the mode, ▽
  const Surface before = e.windowPicture;
  play.Passes(1);
  EXPECT_EQ(e.State().presentation.message.textRow, 1);
  EXPECT_EQ(texttest::DifferentPixels(e.windowPicture, *e.State().presentation.pictures.bmpScreen), 0);
  EXPECT_GT(texttest::DifferentPixels(e.windowPicture, before), 0);
}

TEST(NovelPage, DelayZeroDrawsUnseen) {
  Play play("*gra A001,0\n*mode 1\n▽\n[delay 0]あい\nう▼");
  engine::Engine& e = play.Engine();
  play.Passes(1);
  const Surface before = e.windowPicture;
  ASSERT_TRUE(play.Events("until-wait 5000\n"));
  EXPECT_EQ(e.State().presentation.message.textDelay, 0);
  EXPECT_EQ(e.State().run.timing.clickWait, engine::ClickWait::PageWait);
  EXPECT_EQ(texttest::DifferentPixels(e.windowPicture, before), 0)
      << "the page is seen only when the frame is shown";
  ExpectPage(*e.State().presentation.pictures.bmpScreen, *e.State().presentation.pictures.bmpBackground,
             {{"あ", 32, 20, 28}, {"い", 60, 20, 32}, {"う", 32, 60, 32}});
}
