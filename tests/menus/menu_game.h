// Game folders for the menu tests: the click sounds, and what the menus
// draw on the window's picture.
#pragma once

#include <string>

#include "audio/media_files.h"
#include "base/code_page.h"
#include "game_fixture.h"
#include "render/surface.h"
#include "render/text_render.h"

namespace menutest {

// A game folder with the two click sounds of the menus.
inline testsupport::GameFolder GameWithClicks() {
  testsupport::GameFolder game;
  game.File("wave/9/90022.wav", testmedia::WavOfLength(50));
  game.File("wave/9/90023.wav", testmedia::WavOfLength(50));
  return game;
}

// The voice clips opened since start, in order ("90022", ...).
inline std::vector<std::string> VoicesOpened(testsupport::EngineSession& session) {
  std::vector<std::string> voices;
  for (const std::string& entry : session.Platform().AudioLog())
    if (entry.starts_with("voice open wave/9/")) voices.push_back(entry.substr(18, 5));
  return voices;
}

inline std::string Utf8(const std::string& sjis) { return base::SjisToUtf8(sjis); }

// Pixels of `picture` within `r` that equal `color`.
inline int CountColor(const render::Surface& picture, render::Rect r, render::TColor color) {
  int count = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) count += picture.Pixel(x, y) == color;
  return count;
}

}  // namespace menutest
