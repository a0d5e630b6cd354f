// The backlog's record of pages, without the engine: where pages begin and
// end, the limits, the voices of a page and where their marks are.
#include <gtest/gtest.h>

#include <string>

#include "base/code_page.h"
#include "engine/text/backlog.h"
#include "render/text_render.h"

using engine::text::BacklogState;
using engine::text::PageKind;

namespace {

render::Font FontNamed(const char* name) {
  render::Font font;
  font.name = name;
  return font;
}

void Write(BacklogState& backlog, PageKind kind, const std::string& utf8, int row = 0) {
  const std::string sjis = base::Utf8ToSjis(utf8);
  int column = 0;
  for (size_t i = 0; i < sjis.size();) {
    const size_t size = static_cast<uint8_t>(sjis[i]) < 0x80 ? 1 : 2;
    engine::text::RecordGlyph(backlog, kind, FontNamed("ＭＳ ゴシック"), {sjis.substr(i, size), column, row});
    column += static_cast<int>(size);
    i += size;
  }
}

}  // namespace

TEST(BacklogPages, APageRunsFromOneEndToTheNextAndEmptyPagesAreNotKept) {
  BacklogState backlog;
  engine::text::EndBacklogPage(backlog);
  engine::text::EndBacklogPage(backlog);  // a window opened twice without text
  EXPECT_TRUE(backlog.pages.empty());
  Write(backlog, PageKind::Window, "あい", 0);
  Write(backlog, PageKind::Window, "う", 1);  // a line wait keeps the page
  engine::text::EndBacklogPage(backlog);
  engine::text::EndBacklogPage(backlog);
  Write(backlog, PageKind::Window, "え");
  ASSERT_EQ(backlog.pages.size(), 2u);
  EXPECT_EQ(engine::text::PageText(backlog.pages[0]), "あい\nう");
  EXPECT_EQ(engine::text::PageText(backlog.pages[1]), "え");
}

TEST(BacklogPages, AChangeOfKindStartsAPage) {
  BacklogState backlog;
  Write(backlog, PageKind::Window, "窓");
  Write(backlog, PageKind::FullScreen, "全");
  Write(backlog, PageKind::Window, "また");
  ASSERT_EQ(backlog.pages.size(), 3u);
  EXPECT_EQ(backlog.pages[0].kind, PageKind::Window);
  EXPECT_EQ(backlog.pages[1].kind, PageKind::FullScreen);
  EXPECT_EQ(engine::text::PageText(backlog.pages[2]), "また");
}

TEST(BacklogPages, AVoiceBelongsToThePageItOpensOrPlaysOn) {
  BacklogState backlog;
  Write(backlog, PageKind::Window, "前");
  engine::text::EndBacklogPage(backlog);
  // A voice before the next page's text opens that page; its first glyph
  // gives it its kind.
  engine::text::RecordVoice(backlog, PageKind::Window, "v01");
  engine::text::EndBacklogPage(backlog);  // "▽" right after the voice
  Write(backlog, PageKind::FullScreen, "声");
  engine::text::RecordVoice(backlog, PageKind::FullScreen, "v02");
  ASSERT_EQ(backlog.pages.size(), 2u);
  EXPECT_TRUE(backlog.pages[0].voices.empty());
  EXPECT_EQ(backlog.pages[1].kind, PageKind::FullScreen);
  EXPECT_EQ(backlog.pages[1].voices, (std::vector<std::string>{"v01", "v02"}));
  EXPECT_EQ(engine::text::PageText(backlog.pages[1]), "声");
}

TEST(BacklogPages, KeepsTheLastPagesAndBoundsAPage) {
  BacklogState backlog;
  for (size_t n = 1; n <= engine::text::kBacklogPages + 5; ++n) {
    Write(backlog, PageKind::Window, "Page " + std::to_string(n));
    engine::text::EndBacklogPage(backlog);
  }
  ASSERT_EQ(backlog.pages.size(), engine::text::kBacklogPages);
  EXPECT_EQ(engine::text::PageText(backlog.pages.front()), "Page 6");
  EXPECT_EQ(engine::text::PageText(backlog.pages.back()),
            "Page " + std::to_string(engine::text::kBacklogPages + 5));

  // A page that is never ended keeps its first glyphs and voices.
  for (int row = 0; row < 3000; ++row) Write(backlog, PageKind::Window, "x", row);
  for (int n = 0; n < 40; ++n) engine::text::RecordVoice(backlog, PageKind::Window, "v" + std::to_string(n));
  EXPECT_EQ(backlog.pages.back().glyphs.size(), engine::text::kBacklogGlyphsPerPage);
  EXPECT_EQ(backlog.pages.back().glyphs.back().row,
            static_cast<int>(engine::text::kBacklogGlyphsPerPage) - 1);
  EXPECT_EQ(backlog.pages.back().voices.size(), engine::text::kBacklogVoicesPerPage);
  EXPECT_EQ(backlog.pages.back().voices.back(), "v15");
}

TEST(BacklogPages, TheFirstGlyphGivesThePageItsFont) {
  BacklogState backlog;
  engine::text::RecordGlyph(backlog, PageKind::Window, FontNamed("ＭＳ 明朝"), {"a", 0, 0});
  engine::text::RecordGlyph(backlog, PageKind::Window, FontNamed("ＭＳ ゴシック"), {"b", 1, 0});
  EXPECT_EQ(backlog.pages.back().font.name, "ＭＳ 明朝");
}

TEST(BacklogPages, VoiceMarksSitSideBySideInTheTopStrip) {
  engine::text::BacklogPage page;
  page.voices = {"a", "b", "c"};
  struct Case {
    int x, y, voice;
  } cases[] = {
      {4, 0, 0},   {23, 19, 0},  {24, 0, 1},  {43, 10, 1},  {44, 10, 2},
      {63, 10, 2}, {64, 10, -1}, {3, 10, -1}, {10, 20, -1}, {10, -1, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(engine::text::VoiceMarkAt(page, c.x, c.y), c.voice) << c.x << ", " << c.y;
  // Below the strip the full-screen page's first row begins.
  EXPECT_LE(engine::text::VoiceMarkBox(engine::text::kBacklogVoicesPerPage - 1).right, 600);
  EXPECT_LE(engine::text::VoiceMarkBox(0).bottom, 20);
}
