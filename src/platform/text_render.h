// Shift-JIS text onto surfaces, rendered with FreeType from fonts that
// fontconfig finds for the engine's font names.
#pragma once

#include <string>
#include <string_view>

#include "platform/surface.h"

namespace platform {

// Draws `sjis` with its top-left cell corner at (x, y). With a solid brush the
// cells are first filled with the brush colour; with a clear brush only the
// glyphs are drawn, blended onto what is there.
void RenderText(Surface& destination, int x, int y, std::string_view sjis, const Font& font,
                const Brush& brush);
// The advance of `sjis` in pixels.
int MeasureText(const Font& font, std::string_view sjis);

// Code page 932 to UTF-8 and back; bytes that do not convert become U+FFFD
// (or '?' the other way).
std::string SjisToUtf8(std::string_view sjis);
std::string Utf8ToSjis(std::string_view utf8);

}  // namespace platform
