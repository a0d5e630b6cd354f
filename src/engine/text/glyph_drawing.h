// How a character reaches its surface, in the message window and in the
// full-screen text mode: shared by the text steps and the backlog, which
// draws its pages again the same way.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/text/text_tables.h"
#include "render/surface.h"

namespace engine::text {

// A character of the message window in `window`'s font: its black shadow,
// then the character in `color`.
void DrawWindowGlyph(render::Surface& window, const GlyphPlace& place, std::string_view sjis,
                     render::TColor color);

// The heart of "◆" at the cursor cell: white on a black shadow, whatever the
// text's colour and size. `glyph` is a scratch surface of at least 15x15.
void DrawWindowHeart(render::Surface& window, render::Surface& glyph, const render::Surface& heart,
                     int32_t column, int32_t row);

// A character of the full-screen mode onto `screen`: the cell ends up white
// with the character black at its top-left, whatever the picture under it.
// `glyph` (32x32) carries the mode's font.
void DrawPageGlyph(render::Surface& screen, render::Surface& glyph, const NovelCell& place,
                   std::string_view sjis);

}  // namespace engine::text
