// Overlays: gra with a "B" name, grb before a background, a missing grb
// file, and the transparent colour.
#include <gtest/gtest.h>

#include "picture_support.h"

using namespace picturetest;
using testsupport::EngineSession;
using testsupport::GameFolder;

namespace {

// Two backgrounds of different colours and one overlay. B009 is left out on purpose: the scripts
// for a missing grb file name it.
GameFolder OverlayGame(const std::string& script) {
  GameFolder game;
  game.Script("main", script);
  game.Picture("GRA/A/A001.PRS", Solid(kRed));
  game.Picture("GRA/A/A003.PRS", Solid(kBlue));
  game.Picture("GRA/B/B002.PRS", Overlay(120, 60));
  return game;
}

struct Shown {
  render::TColor insideOverlay, outside;  // windowPicture at (60, 30) and (140, 100)
};

// A script and the state it must end in. The frame count covers the whole script, not just its
// last command.
struct SequenceCase {
  const char* name;
  const char* script;
  Shown shown;
  int overlayVisible, overlayPending;
  int frames;
};

void PrintTo(const SequenceCase& c, std::ostream* os) { *os << c.name; }

// Each gra here asks for transition 0 and costs one frame; grb and clrb cost none. A missing grb
// file still sets the pending flag and leaves the held image in place. So in the longest script
// B002, hidden by the second A001, comes back with A003 after four frames.
const SequenceCase kSequences[] = {
    {"OverlayOverTheBackground", "*gra A001,0\n*gra B002,0", {kWhite, kRed}, 1, 0, 2},
    {"NextBackgroundDropsTheOverlay", "*gra A001,0\n*gra B002,0\n*gra A003,0", {kBlue, kBlue}, 0, 0, 3},
    {"PlainColourDropsTheOverlayToo", "*gra A001,0\n*gra B002,0\n*gra S000,0", {0, 0}, 0, 0, 3},
    {"GrbDrawsNothing", "*gra A001,0\n*grb B002,0", {kRed, kRed}, 1, 1, 1},
    {"GrbThenBackgroundShowsBoth", "*gra A001,0\n*grb B002,0\n*gra A003,0", {kWhite, kBlue}, 1, 0, 2},
    {"GrbThenPlainColourShowsBoth", "*gra A001,0\n*grb B002,0\n*gra S000,0", {kWhite, 0}, 1, 0, 2},
    {"MissingGrbKeepsWaitingWithTheHeldOverlay",
     "*gra A001,0\n*gra B002,0\n*gra A001,0\n*grb B009,0",
     {kRed, kRed},
     0,
     1,
     3},
    {"MissingGrbThenBackgroundShowsTheHeldOverlay",
     "*gra A001,0\n*gra B002,0\n*gra A001,0\n*grb B009,0\n*gra A003,0",
     {kWhite, kBlue},
     1,
     0,
     4},
    {"ClrbHidesTheOverlay", "*gra A001,0\n*gra B002,0\n*clrb", {kRed, kRed}, 0, 0, 2},
};

class OverlaySequences : public ::testing::TestWithParam<SequenceCase> {};

}  // namespace

TEST_P(OverlaySequences, ShowWhatTheScriptAsks) {
  const SequenceCase& c = GetParam();
  GameFolder game = OverlayGame(c.script);
  EngineSession session(game);
  ASSERT_EQ(session.Events("until-wait 5000\n"), 0);
  engine::Engine& e = session.Engine();
  ASSERT_EQ(e.State().run.script.scriptActive, 0);
  // One idle pass of 20 ms runs the whole script; the rest is frames.
  EXPECT_EQ(session.Platform().Now(), 20 + 16 * c.frames);
  EXPECT_EQ(e.windowPicture.Pixel(60, 30), c.shown.insideOverlay);
  EXPECT_EQ(e.windowPicture.Pixel(140, 100), c.shown.outside);
  EXPECT_EQ(e.State().presentation.pictures.overlayVisible, c.overlayVisible);
  EXPECT_EQ(e.State().presentation.pictures.overlayPending, c.overlayPending);
  EXPECT_EQ(e.State().run.records.seenB[2], 1);
}

INSTANTIATE_TEST_SUITE_P(Scripts, OverlaySequences, ::testing::ValuesIn(kSequences),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST(Overlay, TopLeftColourIsTransparentAndTheOverlaySitsAtTheCorner) {
  GameFolder game;
  game.Script("main", "; nothing");
  game.Picture("GRA/A/A001.PRS", Solid(kRed));
  render::Surface overlay = Overlay(120, 60, kBlue);
  overlay.SetPixel(60, 30, kBlue);  // the corner colour inside the box
  overlay.SetPixel(61, 30, render::RGB(0, 0, 254));
  game.Picture("GRA/B/B004.PRS", overlay);
  EngineSession session(game);
  engine::Engine& e = session.Engine();
  e.LoadPicture("A001,0");
  e.LoadPicture("B004,0");
  EXPECT_EQ(e.overlayImages.Width(), 120);
  EXPECT_EQ(e.overlayImages.Height(), 60);
  EXPECT_EQ(e.windowPicture.Pixel(0, 0), kRed);
  EXPECT_EQ(e.windowPicture.Pixel(60, 30), kRed) << "exactly the mask colour is transparent";
  EXPECT_NE(e.windowPicture.Pixel(61, 30), kRed) << "a near colour is not";
  EXPECT_EQ(e.windowPicture.Pixel(20, 20), kWhite);
  EXPECT_EQ(e.windowPicture.Pixel(125, 20), kRed) << "nothing right of the overlay";
  EXPECT_EQ(e.State().presentation.pictures.bmpSprite->Width(), 120) << "bmpSprite takes the picture's size";
}
