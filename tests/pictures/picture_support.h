// Pictures for the picture-loading tests: plain surfaces and overlays whose
// colours survive every format the engine keeps them in.
#pragma once

#include <cstdint>
#include <string>

#include "game_fixture.h"

namespace picturetest {

// Colours that the 16-bit frame keeps exactly.
inline constexpr render::TColor kRed = render::RGB(255, 0, 0);
inline constexpr render::TColor kGreen = render::RGB(0, 255, 0);
inline constexpr render::TColor kBlue = render::RGB(0, 0, 255);
inline constexpr render::TColor kWhite = render::RGB(255, 255, 255);
inline constexpr render::TColor kMarker = render::RGB(8, 12, 8);

// Small by default: the optimal parse of the picture encoder takes its time
// on a whole screen.
render::Surface Solid(render::TColor color, int width = 160, int height = 120,
                      render::PixelFormat format = render::PixelFormat::pf24bit);
// An overlay of the given size: its corner colour `mask` everywhere but a
// white box from (10, 10) to (width - 10, height - 10).
render::Surface Overlay(int width, int height, render::TColor mask = kGreen);

// The frames presented by `LoadPicture(text)`, counted on the virtual clock.
int FramesOfLoad(testsupport::EngineSession& session, std::string_view text);

// Paints the background and the window in `kMarker`, so that a load that does
// not happen can be seen.
void MarkScreen(engine::Engine& e);

}  // namespace picturetest
