// The text backlog: the last pages of the message window and of the
// full-screen text mode as they were drawn, glyph by glyph, with the voices
// each page played, so that the player can page back through them at a click
// wait. Nothing of it is saved with a game.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "render/surface.h"

namespace engine::text {

inline constexpr size_t kBacklogPages = 200;
// A page that never ends (text written row after row below the window
// without a page break) keeps what fits these; the rest lies off the
// window anyway.
inline constexpr size_t kBacklogGlyphsPerPage = 1024;
inline constexpr size_t kBacklogVoicesPerPage = 16;

enum class PageKind { Window, FullScreen };

// One character as it was drawn: its bytes (Shift-JIS), its cursor cell and
// how it looked. A heart of the message window is a glyph of its own (its
// bytes are those of "◆").
struct BacklogGlyph {
  std::string bytes;
  int32_t column = 0, row = 0;
  bool large = false;
  int32_t color = 0;  // the message window's colour index
  bool heart = false;
};

struct BacklogPage {
  PageKind kind = PageKind::Window;
  // The font the page was drawn in: the message window's, or the full-screen
  // mode's glyph font (its height and colour are the glyphs' own).
  render::Font font;
  std::vector<BacklogGlyph> glyphs;
  std::vector<std::string> voices;  // the voice names, in the order played
};

struct BacklogState {
  std::deque<BacklogPage> pages;  // oldest first; the last is the page being written
  bool pageEnded = true;          // the next glyph or voice starts a new page
  // While the backlog is open: the page shown (an index into pages), and the
  // main picture as it was, put back when it closes.
  int shown = -1;
  std::unique_ptr<render::Surface> covered;

  bool Open() const { return shown >= 0; }
};

// The page that is being written ends; the next glyph or voice starts
// another. An empty page is never kept, and a page of voices alone waits for
// its text.
void EndBacklogPage(BacklogState& backlog);

// A glyph of a page of `kind` in `font`; a change of kind starts a new page.
void RecordGlyph(BacklogState& backlog, PageKind kind, const render::Font& font, BacklogGlyph glyph);
void RecordVoice(BacklogState& backlog, PageKind kind, std::string_view name);

// The marks of the voices a page played, in the strip above the text of
// either kind of page: mark k (0-based) and where a click on it counts.
render::Rect VoiceMarkBox(size_t k);
// The voice whose mark holds (x, y); -1 for none.
int VoiceMarkAt(const BacklogPage& page, int x, int y);

// The page's text in UTF-8, a line a row of glyphs: for the state JSON and
// for tests.
std::string PageText(const BacklogPage& page);

}  // namespace engine::text
