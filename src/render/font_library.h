// Faces for the engine's font names, found through fontconfig and drawn with
// FreeType. Opened faces and rendered glyphs are kept for the life of the
// process, so a page of text reopens no font and renders each glyph once.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "render/surface.h"

namespace render {

// One character's coverage, placed from the pen position on the baseline.
struct GlyphImage {
  int left = 0;  // first column, right of the pen
  int top = 0;   // first row, above the baseline
  int width = 0;
  int rows = 0;
  std::vector<uint8_t> coverage;  // width x rows, 0 no ink to 255 full ink
  int advance = 0;                // the face's own advance in pixels
};

// A font as it is drawn: the chain of faces (the named face, then fallbacks
// for the characters it lacks), the cell size and where the baseline sits.
struct ResolvedFont {
  int chain = -1;       // -1: no face at all is installed
  int cellHeight = 16;  // pixels; also the em size
  int baseline = 14;    // rows from the cell's top down to the baseline
  bool fixedPitch = false;
  bool bold = false;
  int64_t emSize = 0;  // em size in 1/64 pixel, so the face's ascent plus descent fills the cell
};

ResolvedFont ResolveFont(const Font& font);
// The glyph from the first face of the chain that has the character, or
// nullptr when none has it. The glyph stays valid for the life of the process.
const GlyphImage* FindGlyph(const ResolvedFont& font, char32_t codepoint);

// The family of the face an engine font name draws with first ("IPAMincho"
// for "ＭＳ 明朝"); empty when no font is installed.
std::string ResolvedFamily(const Font& font);
// Whether any face of the font's chain has a glyph for the character.
bool HasGlyph(const Font& font, char32_t codepoint);

}  // namespace render
