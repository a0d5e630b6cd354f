#include "engine/text/backlog.h"

#include "base/code_page.h"

namespace engine::text {

namespace {

// The page that the next glyph or voice of `kind` belongs to.
BacklogPage& WritingPage(BacklogState& backlog, PageKind kind) {
  if (!backlog.pageEnded && !backlog.pages.empty()) {
    BacklogPage& page = backlog.pages.back();
    // A page of voices alone takes the kind of its first glyph.
    if (page.glyphs.empty()) page.kind = kind;
    if (page.kind == kind) return page;
  }
  if (backlog.pages.size() == kBacklogPages) backlog.pages.pop_front();
  backlog.pages.emplace_back().kind = kind;
  backlog.pageEnded = false;
  return backlog.pages.back();
}

}  // namespace

void EndBacklogPage(BacklogState& backlog) {
  // Voices that come before a page's first glyph stay with the text that
  // follows them.
  if (!backlog.pageEnded && backlog.pages.back().glyphs.empty()) return;
  backlog.pageEnded = true;
}

void RecordGlyph(BacklogState& backlog, PageKind kind, const render::Font& font, BacklogGlyph glyph) {
  BacklogPage& page = WritingPage(backlog, kind);
  if (page.glyphs.empty()) page.font = font;
  if (page.glyphs.size() < kBacklogGlyphsPerPage) page.glyphs.push_back(std::move(glyph));
}

void RecordVoice(BacklogState& backlog, PageKind kind, std::string_view name) {
  BacklogPage& page = WritingPage(backlog, kind);
  if (page.voices.size() < kBacklogVoicesPerPage) page.voices.emplace_back(name);
}

render::Rect VoiceMarkBox(size_t k) {
  const int left = 4 + 20 * static_cast<int>(k);
  return {left, 0, left + 20, 20};
}

int VoiceMarkAt(const BacklogPage& page, int x, int y) {
  for (size_t k = 0; k < page.voices.size(); ++k) {
    const render::Rect box = VoiceMarkBox(k);
    if (box.left <= x && x < box.right && box.top <= y && y < box.bottom) return static_cast<int>(k);
  }
  return -1;
}

std::string PageText(const BacklogPage& page) {
  std::string sjis;
  for (size_t i = 0; i < page.glyphs.size(); ++i) {
    const BacklogGlyph& glyph = page.glyphs[i];
    if (i > 0 && glyph.row != page.glyphs[i - 1].row) sjis += '\n';
    sjis += glyph.bytes;
  }
  return base::SjisToUtf8(sjis);
}

}  // namespace engine::text
