// Shift-JIS text onto surfaces, rendered with FreeType from fonts that
// fontconfig finds for the engine's font names.
#pragma once

#include <string>
#include <string_view>

#include "render/surface.h"

namespace render {

// Draws `sjis` with its top-left cell corner at (x, y). With a solid brush the
// cells are first filled with the brush colour; with a clear brush only the
// glyphs are drawn, blended onto what is there.
void RenderText(Surface& destination, int x, int y, std::string_view sjis, const Font& font,
                const Brush& brush);
// The advance of `sjis` in pixels.
int MeasureText(const Font& font, std::string_view sjis);

}  // namespace render
