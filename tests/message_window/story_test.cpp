// A short story of more than two hundred lines, told in the message window
// and then in the full-screen text mode: every page is shot, and the ink on
// it must lie in the cells where its characters belong, every character
// leaving ink in its own cell.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "base/code_page.h"
#include "game_fixture.h"
#include "render/bmp_codec.h"
#include "render/text_render.h"
#include "test_support.h"
#include "text_checks.h"

using render::Rect;
using render::Surface;
using render::TColor;
using testsupport::EngineSession;
using texttest::Inside;

namespace {

// Where a character of a page is expected: its cell on the shown picture and
// whether it leaves ink (a blank does not).
struct ExpectedGlyph {
  std::string sjis;
  Rect cell;     // in bmpText coordinates for the window, screen coordinates for the full-screen mode
  Rect inkArea;  // where its ink may be: the cell and, in the window, its shadow
  int advance;   // columns of the cell no later character overwrites
  bool inked;
};

struct Page {
  bool fullScreen = false;
  int line = 0;  // of the page's "▼" in the story, 1-based
  std::vector<ExpectedGlyph> glyphs;
};

bool SingleByte(uint8_t c) { return c >= 0x20 && c <= 0x7E; }
bool Pair(const std::string& s, size_t i, uint8_t a, uint8_t b) {
  return i + 1 < s.size() && uint8_t(s[i]) == a && uint8_t(s[i + 1]) == b;
}

// The page layout the story should give: window cells 8 pixels a half-width
// cell from x 12, rows 20 apart from y 10, 16 pixels high (30 large), the
// shadow 2 pixels right and down; full-screen cells 32 pixels high at
// (14 column + 32, 40 row + 20), 16 or 32 wide.
std::vector<Page> LayOut(const std::vector<std::string>& lines) {
  std::vector<Page> pages;
  Page page;
  bool fullScreen = false, large = false;
  int column = 0, row = 0;
  auto newPage = [&] {
    page.glyphs.clear();
    column = row = 0;
  };
  for (size_t n = 0; n < lines.size(); ++n) {
    const std::string& s = lines[n];
    if (s.empty()) {
      ++row;
      continue;
    }
    if (s[0] == ';' || s[0] == ':') continue;
    if (s[0] == '*') {
      if (s.rfind("*mode", 0) == 0) fullScreen = !fullScreen;
      continue;
    }
    bool lineEnds = true;
    for (size_t i = 0; i < s.size();) {
      if (s[i] == '[') {
        size_t close = s.find(']', i);
        std::string word = s.substr(i + 1, close - i - 1);
        if (word == "4") large = true;
        if (word == "1") large = false;
        i = close + 1;
        continue;
      }
      if (Pair(s, i, 0x81, 0xA5)) {  // ▼
        page.fullScreen = fullScreen;
        page.line = static_cast<int>(n + 1);
        pages.push_back(page);
        newPage();
        lineEnds = false;
        break;
      }
      if (Pair(s, i, 0x81, 0xA4)) {  // ▽
        newPage();
        lineEnds = false;
        break;
      }
      const bool twoByte = !SingleByte(uint8_t(s[i]));
      const std::string sjis = s.substr(i, twoByte ? 2 : 1);
      i += sjis.size();
      const bool blank = sjis == " " || sjis == "\x81\x40";
      if (!fullScreen) {
        if (sjis == "\x81\x40") {
          column += 2;
          continue;
        }
        const int cells = (twoByte ? 2 : 1) * (large ? 2 : 1);
        const Rect cell{8 * column + 12, 20 * row + (large ? -2 : 10), 8 * column + 12 + 8 * cells,
                        20 * row + (large ? 28 : 26)};
        page.glyphs.push_back(
            {sjis, cell, texttest::Union(cell, texttest::Offset(cell, 2, 2)), 8 * cells, !blank});
        column += cells;
      } else {
        const int width = twoByte ? 32 : 16;
        const Rect cell{14 * column + 32, 40 * row + 20, 14 * column + 32 + width, 40 * row + 52};
        page.glyphs.push_back({sjis, cell, cell, twoByte ? 28 : 14, !blank});
        column += twoByte ? 2 : 1;
      }
    }
    if (lineEnds) {
      column = 0;
      ++row;
    }
  }
  return pages;
}

bool Dark(TColor c) { return render::RedOf(c) + render::GreenOf(c) + render::BlueOf(c) < 3 * 128; }

// The click-wait marker pulses in the bottom-right corner meanwhile.
bool InWaitMarker(int x, int y) { return x >= 620 && y >= 460; }

void CheckWindowPage(const Page& page, const Surface& shot, const Surface& emptyWindow) {
  int stray = 0;
  std::vector<int> inkPerGlyph(page.glyphs.size(), 0);
  texttest::ForEachInk(shot, 32, 376, emptyWindow, Rect{0, 0, 576, 96}, [&](int x, int y, TColor) {
    bool placed = false;
    for (size_t g = 0; g < page.glyphs.size(); ++g)
      if (Inside(Rect{x, y, x + 1, y + 1}, page.glyphs[g].inkArea)) {
        placed = true;
        ++inkPerGlyph[g];
      }
    if (!placed && stray++ < 3) ADD_FAILURE() << "ink outside every cell at (" << x << ", " << y << ")";
  });
  EXPECT_EQ(stray, 0);
  for (size_t g = 0; g < page.glyphs.size(); ++g)
    if (page.glyphs[g].inked) {
      EXPECT_GT(inkPerGlyph[g], 0) << "no ink for \"" << base::SjisToUtf8(page.glyphs[g].sjis) << "\" at x "
                                   << page.glyphs[g].cell.left << ", y " << page.glyphs[g].cell.top;
    }
}

void CheckFullScreenPage(const Page& page, const Surface& shot, const Surface& background) {
  int stray = 0;
  texttest::ForEachInk(shot, 0, 0, background, Rect{0, 0, 640, 480}, [&](int x, int y, TColor) {
    if (InWaitMarker(x, y)) return;
    for (const ExpectedGlyph& glyph : page.glyphs)
      if (Inside(Rect{x, y, x + 1, y + 1}, glyph.cell)) return;
    if (stray++ < 3) ADD_FAILURE() << "a changed pixel outside every cell at (" << x << ", " << y << ")";
  });
  EXPECT_EQ(stray, 0);
  for (const ExpectedGlyph& glyph : page.glyphs) {
    SCOPED_TRACE("\"" + base::SjisToUtf8(glyph.sjis) + "\" at x " + std::to_string(glyph.cell.left) + ", y " +
                 std::to_string(glyph.cell.top));
    EXPECT_EQ(texttest::CellDifference(shot, glyph.cell.left, glyph.cell.top, texttest::PageGlyph(glyph.sjis),
                                       glyph.advance),
              0);
    int dark = 0;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < glyph.advance; ++x)
        dark += Dark(shot.Pixel(glyph.cell.left + x, glyph.cell.top + y));
    if (glyph.inked) {
      EXPECT_GT(dark, 0);
    }
  }
}

std::vector<std::string> StoryLines() {
  const auto bytes = testsupport::ReadFileBytes(testsupport::SourcePath("tests/fixtures/text/story.txt"));
  std::istringstream in(std::string(bytes.begin(), bytes.end()));
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace

TEST(Story, EveryPageShowsItsCharactersInTheirCells) {
  const std::vector<std::string> utf8 = StoryLines();
  ASSERT_GE(utf8.size(), 200u);
  std::vector<std::string> sjis;
  std::string script = "*gra A001,0\n";
  for (const std::string& line : utf8) {
    sjis.push_back(base::Utf8ToSjis(line));
    ASSERT_EQ(base::SjisToUtf8(sjis.back()), line) << "code page 932 has every character of the story";
    script += line + "\n";
  }
  const std::vector<Page> pages = LayOut(sjis);
  ASSERT_GE(pages.size(), 50u);

  testsupport::GameFolder game = texttest::GameWith(script);
  EngineSession session(game);
  engine::Engine& e = session.Engine();
  int fullScreenPages = 0;
  for (size_t k = 0; k < pages.size(); ++k) {
    const Page& page = pages[k];
    SCOPED_TRACE("page " + std::to_string(k + 1) + ", story line " + std::to_string(page.line));
    ASSERT_EQ(session.Events("until-wait 120000\nshot page.bmp image\n"), 0);
    ASSERT_EQ(e.State().run.timing.clickWait, engine::ClickWait::PageWait);
    ASSERT_EQ(e.State().run.script.novelMode != 0, page.fullScreen);
    const Surface shot = render::ReadBmp(testsupport::ReadFileBytes(game.Path() + "/page.bmp"));
    if (page.fullScreen) {
      ++fullScreenPages;
      CheckFullScreenPage(page, shot, *e.State().presentation.pictures.bmpBackground);
    } else {
      CheckWindowPage(page, shot, *e.State().presentation.pictures.bmpTextBack);
    }
    ASSERT_EQ(session.Events("click 320 240\n"), 0);
  }
  EXPECT_GE(fullScreenPages, 6);
  ASSERT_EQ(session.Events("until-wait 120000\n"), 0);
  EXPECT_EQ(e.State().run.script.scriptActive, 0) << "the story ends after its last page";
}
