// How a character reaches its surface, in the message window and in the
// full-screen text mode: shared by the text steps and the backlog, which
// draws its pages again the same way.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/surface.h"
#include "script/text_tables.h"

namespace text {

// A character of the message window in `window`'s font: its black shadow,
// then the character in `color`.
void DrawWindowGlyph(platform::Surface& window, const GlyphPlace& place, std::string_view sjis,
                     platform::TColor color);

// The heart of "◆" at the cursor cell: white on a black shadow, whatever the
// text's colour and size. `glyph` is a scratch surface of at least 15x15.
void DrawWindowHeart(platform::Surface& window, platform::Surface& glyph, const platform::Surface& heart,
                     int32_t column, int32_t row);

// A character of the full-screen mode onto `screen`: the cell ends up white
// with the character black at its top-left, whatever the picture under it.
// `glyph` (32x32) carries the mode's font.
void DrawPageGlyph(platform::Surface& screen, platform::Surface& glyph, const NovelCell& place,
                   std::string_view sjis);

}  // namespace text
