// What the tests of the reader's modes share: a game of five pages, slow to
// type, with a transition, a timed wait and a voice between them, and the
// ways to look at where it stands.
#pragma once

#include <string>

#include "audio/media_files.h"
#include "game_fixture.h"
#include "render/surface.h"

namespace readertest {

// Page 1 and 2 type slowly, page 3 comes after a dissolve and a timed wait,
// page 4 has a voice of two seconds; V001 is set after page 5.
inline testsupport::GameFolder FivePages() {
  testsupport::GameFolder game;
  game.Script("main",
              "*gra S00F,0\n"
              "[delay 40]いちページ▼\n"
              "[delay 40]にページ▼\n"
              "*gra A001,6\n"
              "[wait 50]さんページ▼\n"
              "[voice 1234]よんページ▼\n"
              "ごページ▼\n"
              "*calc V001=1");
  game.Picture("GRA/A/A001.PRS", render::Surface(640, 480, render::PixelFormat::pf24bit));
  game.File("wave/1/1234.wav", testmedia::WavOfLength(2000));
  return game;
}

// The text of the newest page of the backlog: the page being read.
inline std::string PageRead(testsupport::EngineSession& session) {
  const auto& pages = session.Engine().State().presentation.backlog.pages;
  return pages.empty() ? "" : engine::text::PageText(pages.back());
}

// Reads the first `pages` pages with a click each, and ends the session:
// the lines shown are stored then.
inline void ReadPages(const testsupport::GameFolder& game, int pages) {
  testsupport::EngineSession session(game);
  for (int page = 0; page < pages; ++page) session.Events("until-wait\nclick 300 200\n");
}

}  // namespace readertest
