// PlayTransition on the engine: the frames each kind presents, the picture on
// chosen frames and after the last, the speeds, the kinds out of range, and
// what runs between frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <optional>

#include "arrange.h"
#include "transition_rig.h"

using render::BlueOf;
using render::GreenOf;
using render::RedOf;
using render::RGB;
using render::Surface;
using render::TColor;
using transitiontest::OldColor;
using transitiontest::Rig;

namespace {

// The dither thresholds of the 17 patterns: pattern p is white where p < T.
constexpr int kThreshold[8][8] = {
    {1, 9, 3, 15, 1, 9, 3, 15},   {13, 5, 12, 8, 13, 5, 12, 8}, {4, 14, 2, 10, 4, 14, 2, 10},
    {16, 7, 11, 6, 16, 6, 11, 6}, {1, 9, 3, 15, 1, 9, 3, 15},   {13, 5, 12, 8, 13, 5, 12, 8},
    {4, 14, 2, 10, 4, 14, 2, 10}, {16, 7, 11, 6, 16, 7, 11, 6},
};
// The table repeats every 8 pixels both ways. Coordinates must not be negative, since the
// remainder would then be a negative index.
int Threshold(int x, int y) { return kThreshold[y % 8][x % 8]; }

// What a pixel of a frame should show.
struct Look {
  // The squeezed kinds ask only which picture a pixel comes from, not its exact colour, and kAny
  // accepts any colour where an expectation leaves the pixel open.
  enum Kind { kExact, kBlack, kOldSqueezed, kNewSqueezed, kAny } kind = kExact;
  TColor color = 0;
};

// The two pictures of a transition: `old` is windowPicture before, `fresh` bmpScreen.
struct Pictures {
  // Both members are references, so the surfaces must outlive this object, and later painting on
  // them shows through. `old` therefore has to be a copy of Image1, which the transition paints
  // over.
  const Surface& old;
  const Surface& fresh;
  Look Old(int x, int y) const { return {Look::kExact, old.Pixel(x, y)}; }
  Look New(int x, int y) const { return {Look::kExact, fresh.Pixel(x, y)}; }
  Look NewWhere(bool shown, int x, int y) const { return shown ? New(x, y) : Old(x, y); }
};

bool Matches(const Look& look, TColor got) {
  switch (look.kind) {
    case Look::kExact:
      return got == look.color;
    case Look::kBlack:
      return got == 0;
    case Look::kOldSqueezed:
      // The pictures are told apart by blue: 255 for the old one, 0 with green of at least 128 for
      // the new one. No colour passes both tests, and black passes neither.
      return BlueOf(got) == 255;
    case Look::kNewSqueezed:
      return BlueOf(got) == 0 && GreenOf(got) >= 128;
    case Look::kAny:
      return true;
  }
  return false;
}

// The first pixel of `image` that does not look as `expect` says.
std::optional<std::string> FirstMismatch(const Surface& image, const std::function<Look(int, int)>& expect) {
  // The scan stops at the first mismatch and returns its position, so a failure prints one pixel.
  // No value means that the full 640 by 480 image matches.
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      if (!Matches(expect(x, y), image.Pixel(x, y)))
        return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
  return std::nullopt;
}

// Old and new pictures in place; returns a copy of the old picture.
Surface PrepareSwap(engine::Engine& e) {
  transitiontest::PaintOldPicture(e.windowPicture);
  transitiontest::PaintNewPicture(*e.Scene().Surfaces().bmpBackground);
  return e.windowPicture;
}

struct FrameCountCase {
  int kind;
  int frames1, frames2;  // at graphicMode 1 and 2
};
// GoogleTest finds PrintTo through the type's namespace and uses it to print the parameter;
// otherwise it would dump the struct's bytes.
void PrintTo(const FrameCountCase& c, std::ostream* os) { *os << "kind " << c.kind; }
class FrameCounts : public ::testing::TestWithParam<FrameCountCase> {};

}  // namespace

TEST_P(FrameCounts, EachKindPresentsItsFramesAndEndsOnTheNewFrame) {
  const FrameCountCase c = GetParam();
  for (int m : {1, 2}) {
    SCOPED_TRACE("graphicMode " + std::to_string(m));
    Rig rig(m);
    engine::Engine& e = rig.Engine();
    PrepareSwap(e);
    const int64_t before = rig.Platform().Now();
    e.PlayTransition(c.kind);
    const int expected = m == 1 ? c.frames1 : c.frames2;
    EXPECT_EQ(rig.Platform().frames, expected);
    EXPECT_EQ(rig.Platform().Now() - before, 16 * expected) << "one 16 ms pause a frame";
    if (c.kind == 12 && m == 2) continue;  // leaves some old pixels (its own test)
    const Surface& screen = *e.State().presentation.pictures.bmpScreen;
    EXPECT_EQ(FirstMismatch(e.windowPicture,
                            [&](int x, int y) {
                              return Look{Look::kExact, screen.Pixel(x, y)};
                            }),
              std::nullopt);
  }
}

INSTANTIATE_TEST_SUITE_P(
    AllKinds, FrameCounts,
    ::testing::Values(FrameCountCase{0, 1, 1}, FrameCountCase{1, 8, 8}, FrameCountCase{2, 8, 8},
                      FrameCountCase{3, 60, 60}, FrameCountCase{4, 25, 25}, FrameCountCase{5, 39, 21},
                      FrameCountCase{6, 17, 9}, FrameCountCase{7, 48, 24}, FrameCountCase{8, 64, 32},
                      FrameCountCase{9, 40, 40}, FrameCountCase{10, 50, 50}, FrameCountCase{11, 76, 76},
                      FrameCountCase{12, 97, 49}, FrameCountCase{13, 13, 13}, FrameCountCase{14, 40, 40}),
    [](const auto& paramInfo) { return "Kind" + std::to_string(paramInfo.param.kind); });

namespace {

// The drop of block (c, r) in frame f of kind 9, or nullopt once it has gone.
std::optional<int> BlockDrop(int c, int r, int frame) {
  // The drop is the sum of the block's counters so far. Block (7, 5) in frame 2 has had 4, 5 and
  // 6, so it is 15 lines down.
  int drop = 0;
  for (int f = 0; f <= frame; ++f) {
    const int t = c + r - 8 + f;
    // The test comes before the sum: a block is gone in the very frame in which its counter
    // reaches 30.
    if (t >= 30) return std::nullopt;
    // Counters below 1 are waiting time and must not move the block upwards.
    if (t > 0) drop += t;
  }
  return drop;
}

Look FallingBlockLook(const Pictures& p, int frame, int x, int y) {
  // It stays empty when no block covers the pixel, and then the new picture shows. Otherwise the
  // last block to cover it wins, as it does when they are painted one over the other.
  std::optional<Look> look;
  for (int r = 5; r >= 0; --r)  // later blocks are drawn over earlier ones
    for (int c = 0; c < 8; ++c) {
      const std::optional<int> drop = BlockDrop(c, r, frame);
      // Blocks fall straight down, so only those of the pixel's own 80-pixel column can cover it.
      if (!drop || x / 80 != c) continue;
      const int top = 80 * r + *drop;
      // The block moves without changing, so the pixel shows what the old picture has `drop` lines
      // higher.
      if (y >= top && y < top + 80) look = p.Old(x, y - *drop);
    }
  return look ? *look : p.New(x, y);
}

Look CardLook(int width, bool newPicture, int x) {
  // The division rounds down: width 573 leaves 67 columns, 33 on the left and 34 on the right, so
  // the card covers columns 33 to 605. Width 0 leaves all columns black.
  const int left = (640 - width) / 2;
  if (x < left || x >= left + width) return {Look::kBlack};
  return {newPicture ? Look::kNewSqueezed : Look::kOldSqueezed};
}

// Kind 11 at frame t: a cell of diagonal d shows a square of half-size
// 8 - (d - t + 7) once its growth has begun.
Look DiagonalLook(const Pictures& p, int t, int x, int y) {
  const int c = x / 16, r = y / 16, d = c + r;
  // For d = 4 and t = 9 this gives 8 - 2 = 6, so offsets 2 to 13 show the new picture. The min
  // holds a finished cell at 8, and a value of 0 or less means that it has not begun.
  const int h = std::min(8, 8 - (d - t + 7));
  const int dx = x - 16 * c, dy = y - 16 * r;
  return p.NewWhere(h > 0 && dx >= 8 - h && dx < 8 + h && dy >= 8 - h && dy < 8 + h, x, y);
}

// Kind 12 at m = 1 with the band at `left`: columns left of it have passed
// pattern 0, the band shows the ramp, the columns right of it are old.
Look BandLook(const Pictures& p, int left, int x, int y) {
  if (x < left) return p.New(x, y);
  if (x >= left + 136) return p.Old(x, y);
  // The band holds 17 patterns of 8 columns, 0 at its left end and 16 at its right. Thresholds run
  // from 1 to 16, so pattern 0 shows only new pixels and pattern 16 only old ones. The checks
  // above keep the pattern number in that range.
  return p.NewWhere((x - left) / 8 < Threshold(x, y), x, y);
}

Look FadeLook(const Pictures& p, int frames, int x, int y) {
  const TColor a = p.old.Pixel(x, y), b = p.fresh.Pixel(x, y);
  auto channel = [frames](int from, int to) {
    // The clamp makes the last step as short as needed: from 200 to 195 moves by 5 and then stays.
    // `frames` is a number of steps, one more than the index of the frame shown.
    for (int i = 0; i < frames; ++i) from += std::clamp(to - from, -20, 20);
    return from;
  };
  return {Look::kExact,
          RGB(channel(RedOf(a), RedOf(b)), channel(GreenOf(a), GreenOf(b)), channel(BlueOf(a), BlueOf(b)))};
}

struct ChosenFrame {
  const char* name;
  int kind, m, frame;
  // It is called once a pixel and works from the position alone, so it can be asked in any order.
  std::function<Look(const Pictures&, int x, int y)> expect;
};

// Frames are numbered from 0, which the limits have to allow for. RowsFastFrame1 is the second
// frame at 20 lines a frame, hence 40 and 440; DissolveFastLevel6 is frame 3 at two levels a
// frame; FadeFrame6 has made 7 steps.
const ChosenFrame kChosenFrames[] = {
    {"VerticalBlindsPhase3", 1, 1, 3, [](auto& p, int x, int y) { return p.NewWhere(x % 8 <= 3, x, y); }},
    {"HorizontalBlindsPhase5", 2, 2, 5, [](auto& p, int x, int y) { return p.NewWhere(y % 8 <= 5, x, y); }},
    {"StaggeredWipeFrame20", 3, 1, 20,
     [](auto& p, int x, int y) { return p.NewWhere(20 >= x / 16 + x % 16, x, y); }},
    {"StaggeredWipeFrame57IsComplete", 3, 1, 57, [](auto& p, int x, int y) { return p.New(x, y); }},
    {"DiscFrame0", 4, 1, 0,
     [](auto& p, int x, int y) {
       // The radius is 5 in frame 0. Pixels up to 4 from the centre must be new and those more
       // than 7 away must be old; the ring between them is left open, as its shape depends on how
       // the edge is rounded.
       const int dx = x - 320, dy = y - 240;
       if (dx * dx + dy * dy <= 16) return p.New(x, y);
       if (dx * dx + dy * dy > 49) return p.Old(x, y);
       return Look{Look::kAny};  // the edge of the walk's disc
     }},
    {"CardOldAt573", 5, 1, 5, [](auto&, int x, int) { return CardLook(573, false, x); }},
    {"CardBlackAtTheTurn", 5, 1, 18, [](auto&, int, int) { return Look{Look::kBlack}; }},
    {"CardNewAt316", 5, 1, 25, [](auto&, int x, int) { return CardLook(316, true, x); }},
    {"CardFastOldAt547", 5, 2, 3, [](auto&, int x, int) { return CardLook(547, false, x); }},
    {"CardFastNewAt110", 5, 2, 11, [](auto&, int x, int) { return CardLook(110, true, x); }},
    {"DissolveLevel0ChangesNothing", 6, 1, 0, [](auto& p, int x, int y) { return p.Old(x, y); }},
    {"DissolveLevel8", 6, 1, 8, [](auto& p, int x, int y) { return p.NewWhere(8 >= Threshold(x, y), x, y); }},
    {"DissolveFastLevel6", 6, 2, 3,
     [](auto& p, int x, int y) { return p.NewWhere(6 >= Threshold(x, y), x, y); }},
    {"RowsFastFrame1", 7, 2, 1,
     [](auto& p, int x, int y) { return p.NewWhere(y % 2 == 0 ? y < 40 : y >= 440, x, y); }},
    {"ColumnsFrame2", 8, 1, 2,
     [](auto& p, int x, int y) { return p.NewWhere(x % 2 == 0 ? x < 30 : x >= 610, x, y); }},
    {"BlocksFrame0", 9, 1, 0, [](auto& p, int x, int y) { return FallingBlockLook(p, 0, x, y); }},
    {"BlocksFrame17", 9, 2, 17, [](auto& p, int x, int y) { return FallingBlockLook(p, 17, x, y); }},
    {"SquaresFrame0", 10, 1, 0,
     [](auto& p, int x, int y) { return p.NewWhere(x >= 7 && x <= 8 && y % 16 >= 7 && y % 16 <= 8, x, y); }},
    {"DiagonalsFrame9", 11, 1, 9, [](auto& p, int x, int y) { return DiagonalLook(p, 9, x, y); }},
    {"DiagonalsFrame40", 11, 2, 40, [](auto& p, int x, int y) { return DiagonalLook(p, 40, x, y); }},
    {"BandOffTheLeftEdge", 12, 1, 0, [](auto& p, int x, int y) { return p.Old(x, y); }},
    {"BandFrame40", 12, 1, 40, [](auto& p, int x, int y) { return BandLook(p, -136 + 8 * 40, x, y); }},
    {"FadeFrame0", 13, 1, 0, [](auto& p, int x, int y) { return FadeLook(p, 1, x, y); }},
    {"FadeFrame6", 13, 2, 6, [](auto& p, int x, int y) { return FadeLook(p, 7, x, y); }},
};

void PrintTo(const ChosenFrame& c, std::ostream* os) { *os << c.name; }
class ChosenFrames : public ::testing::TestWithParam<ChosenFrame> {};

}  // namespace

TEST_P(ChosenFrames, FrameShowsWhatItsKindDraws) {
  const ChosenFrame& c = GetParam();
  Rig rig(c.m);
  engine::Engine& e = rig.Engine();
  const Surface old = PrepareSwap(e);
  bool looked = false;
  rig.Platform().onFrame = [&](int frame) {
    if (frame != c.frame) return;
    looked = true;
    const Pictures pictures{old, *e.State().presentation.pictures.bmpScreen};
    EXPECT_EQ(FirstMismatch(e.windowPicture, [&](int x, int y) { return c.expect(pictures, x, y); }),
              std::nullopt);
  };
  e.PlayTransition(c.kind);
  EXPECT_TRUE(looked) << "the kind has no frame " << c.frame;
}

INSTANTIATE_TEST_SUITE_P(Kinds, ChosenFrames, ::testing::ValuesIn(kChosenFrames),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST(Transition, SoftWipeAtTheFastSpeedLeavesOnePixelIn32) {
  Rig rig(2);
  engine::Engine& e = rig.Engine();
  const Surface old = PrepareSwap(e);
  e.PlayTransition(12);
  // Columns with x mod 16 below 8 end on pattern 1: old where its threshold is 1.
  const Pictures p{old, *e.State().presentation.pictures.bmpScreen};
  EXPECT_EQ(FirstMismatch(e.windowPicture,
                          [&](int x, int y) {
                            return p.NewWhere(!(x < 632 && x % 16 < 8 && Threshold(x, y) <= 1), x, y);
                          }),
            std::nullopt);
  EXPECT_EQ(e.windowPicture.Pixel(0, 0), old.Pixel(0, 0));
  EXPECT_EQ(e.windowPicture.Pixel(4, 0), old.Pixel(4, 0));
  EXPECT_EQ(e.windowPicture.Pixel(1, 0), e.State().presentation.pictures.bmpScreen->Pixel(1, 0));
  EXPECT_EQ(e.windowPicture.Pixel(8, 0), e.State().presentation.pictures.bmpScreen->Pixel(8, 0));
}

TEST(Transition, HalfRowsRevealTwentyFourPiecesAFrameFromTheSharedRandomNumbers) {
  Rig rig(1);
  engine::Engine& e = rig.Engine();
  const Surface old = PrepareSwap(e);
  testsupport::Arrange(e).RandomState(12345);
  rig.Platform().onFrame = [&](int frame) {
    const Surface& screen = *e.State().presentation.pictures.bmpScreen;
    auto isNew = [&](int x, int y) { return e.windowPicture.Pixel(x, y) == screen.Pixel(x, y); };
    int pieces = 0;
    for (int y = 0; y < 480; ++y) {
      const bool left = isNew(0, y), right = isNew(639, y);
      pieces += left + right;
      // Each piece is whole; the two meet at a split column from 20 to 619.
      int x = 0;
      while (x < 640 && isNew(x, y) == left) ++x;
      if (left != right) {
        ASSERT_TRUE(x >= 20 && x <= 619) << "row " << y << " splits at " << x;
      }
      while (x < 640 && isNew(x, y) == right) ++x;
      ASSERT_EQ(x, 640) << "row " << y << " frame " << frame;
    }
    EXPECT_EQ(pieces, 24 * (frame + 1)) << "frame " << frame;
  };
  e.PlayTransition(14);
  EXPECT_EQ(rig.Platform().frames, 40);
  // 480 splits and 960 exchanges draw from the generator the idle loop uses.
  uint32_t state = 12345;
  for (int i = 0; i < 1440; ++i) state = state * 22695477u + 1u;
  EXPECT_EQ(e.State().run.timing.randomState, state);
}

TEST(Transition, HalfRowPatternDependsOnTheRandomState) {
  auto revealedAfterFirstFrame = [](uint32_t seed) {
    Rig rig(1);
    engine::Engine& e = rig.Engine();
    PrepareSwap(e);
    testsupport::Arrange(e).RandomState(seed);
    std::vector<bool> rows;
    rig.Platform().onFrame = [&](int frame) {
      if (frame != 0) return;
      for (int y = 0; y < 480; ++y)
        rows.push_back(e.windowPicture.Pixel(0, y) == e.State().presentation.pictures.bmpScreen->Pixel(0, y));
    };
    e.PlayTransition(14);
    return rows;
  };
  EXPECT_EQ(revealedAfterFirstFrame(99), revealedAfterFirstFrame(99));
  EXPECT_NE(revealedAfterFirstFrame(99), revealedAfterFirstFrame(100));
}

TEST(Transition, KindsOutOfRangeComposeButShowNothing) {
  for (int kind : {15, 99, -1, INT_MIN, INT_MAX}) {
    SCOPED_TRACE(kind);
    Rig rig(1);
    engine::Engine& e = rig.Engine();
    const Surface old = PrepareSwap(e);
    e.PlayTransition(kind);
    EXPECT_EQ(rig.Platform().frames, 0);
    EXPECT_EQ(FirstMismatch(e.windowPicture,
                            [&](int x, int y) {
                              return Look{Look::kExact, old.Pixel(x, y)};
                            }),
              std::nullopt);
    EXPECT_EQ(
        FirstMismatch(*e.State().presentation.pictures.bmpScreen,
                      [&](int x, int y) {
                        return Look{Look::kExact, e.State().presentation.pictures.bmpBackground->Pixel(x, y)};
                      }),
        std::nullopt)
        << "bmpScreen holds the new frame";
  }
}

TEST(Transition, WithoutEffectsEveryKindIsACut) {
  for (int mode : {3, 0, 4, -2})
    for (int kind : {99, 6, 14, -5}) {
      SCOPED_TRACE("graphicMode " + std::to_string(mode) + " kind " + std::to_string(kind));
      Rig rig(mode);
      engine::Engine& e = rig.Engine();
      PrepareSwap(e);
      e.PlayTransition(kind);
      EXPECT_EQ(rig.Platform().frames, 1);
      EXPECT_EQ(
          FirstMismatch(e.windowPicture,
                        [&](int x, int y) {
                          return Look{Look::kExact, e.State().presentation.pictures.bmpScreen->Pixel(x, y)};
                        }),
          std::nullopt);
    }
}

TEST(Transition, TheNewFrameCarriesTheOverlayAndTheShadedWindow) {
  for (int kind : {1, 5, 6, 9, 12, 13, 14}) {
    SCOPED_TRACE(kind);
    Rig rig(1);
    engine::Engine& e = rig.Engine();
    PrepareSwap(e);
    Surface overlay(100, 50, render::PixelFormat::pf24bit);
    overlay.FillRect({0, 0, 100, 50},
                     render::SolidBrush(RGB(0, 255, 0)));  // the mask colour, from its top-left pixel
    overlay.FillRect({10, 10, 90, 40}, render::SolidBrush(RGB(255, 255, 255)));
    e.overlayImages.SetSize(100, 50);
    e.overlayImages.AddMasked(overlay, RGB(0, 255, 0));
    testsupport::Arrange(e).OverlayVisible(true);
    e.PlayTransition(kind);
    EXPECT_EQ(e.windowPicture.Pixel(50, 20), RGB(255, 255, 255));
    EXPECT_EQ(e.windowPicture.Pixel(5, 5), e.State().presentation.pictures.bmpBackground->Pixel(5, 5))
        << "the mask colour is transparent";
    // The window's background was rebuilt from the new frame.
    const TColor under = e.State().presentation.pictures.bmpScreen->Pixel(39, 383);
    EXPECT_EQ(e.State().presentation.pictures.bmpText->Pixel(7, 7),
              RGB(RedOf(under) >> 1, GreenOf(under) >> 1, BlueOf(under) >> 1 | 0x80));
  }
}

TEST(Transition, TimerTicksRunBetweenFramesButNotAfterTheLastPaint) {
  {
    Rig rig(1);
    engine::Engine& e = rig.Engine();
    PrepareSwap(e);
    testsupport::Arrange(e).WaitTicks(100);
    e.PlayTransition(3);  // 60 frames, 960 ms: 16 ticks
    EXPECT_EQ(e.State().run.timing.tickCount, 16);
    EXPECT_EQ(e.State().run.timing.waitTicks, 84);
  }
  // The frame that ends a cut or a card turn crosses a tick, which waits for
  // the loop.
  struct Case {
    int kind, m, start, ticksHandled;
  };
  for (const Case c : {Case{0, 1, 50, 0}, Case{5, 2, 30, 5}}) {
    SCOPED_TRACE(c.kind);
    Rig rig(c.m);
    engine::Engine& e = rig.Engine();
    PrepareSwap(e);
    rig.Platform().Sleep(c.start);
    e.PlayTransition(c.kind);
    EXPECT_EQ(e.State().run.timing.tickCount, c.ticksHandled);
    EXPECT_EQ(rig.Platform().Now() / 60, c.ticksHandled + 1) << "one more tick is due";
    rig.Platform().ProcessMessages();
    EXPECT_EQ(e.State().run.timing.tickCount, c.ticksHandled + 1);
  }
}

TEST(Transition, EffectsFreeTheirSurfaces) {
  for (int kind = 0; kind < 15; ++kind) {
    SCOPED_TRACE(kind);
    Rig rig(1);
    engine::Engine& e = rig.Engine();
    PrepareSwap(e);
    int framesSeen = 0;
    rig.Platform().onFrame = [&](int) { ++framesSeen; };
    e.PlayTransition(kind);
    EXPECT_GT(framesSeen, 0);
    EXPECT_FALSE(e.State().presentation.pictures.bmpWorkA || e.State().presentation.pictures.bmpWorkB ||
                 e.State().presentation.pictures.bmpWorkC || e.State().presentation.pictures.bmpTemp);
  }
}

TEST(Transition, FillDitherTileRepeatsOnePatternOverTheMask) {
  Rig rig(1);
  engine::Engine& e = rig.Engine();
  testsupport::Arrange(e).WorkPictureA(std::make_unique<Surface>(640, 480, render::PixelFormat::pfDevice));
  for (int level = 0; level <= 16; ++level) {
    e.FillDitherTile(level);
    EXPECT_FALSE(e.State().presentation.pictures.bmpWorkB) << "its tile is freed";
    for (int y : {0, 3, 7, 250, 479})
      for (int x = 0; x < 640; x += 7)
        ASSERT_EQ(e.State().presentation.pictures.bmpWorkA->Pixel(x, y),
                  level < Threshold(x, y) ? render::clWhite : render::clBlack)
            << "level " << level << " (" << x << ", " << y << ")";
  }
  testsupport::Arrange(e).WorkPictureA(nullptr);
  e.FillDitherTile(3);  // no mask to fill: nothing happens
  EXPECT_FALSE(e.State().presentation.pictures.bmpWorkA || e.State().presentation.pictures.bmpWorkB);
}

TEST(Transition, AnEffectStartedBetweenFramesLeavesTheRunningOneItsSurfaces) {
  // A mouse handler run between two frames may load a picture of its own
  // (the viewer does): its effect must not take the running one's surfaces.
  for (int outer : {5, 6, 9, 12, 13}) {
    SCOPED_TRACE(outer);
    Rig rig(1);
    engine::Engine& e = rig.Engine();
    PrepareSwap(e);
    e.Scene().Surfaces().bmpScreen->Draw(0, 0, *e.State().presentation.pictures.bmpBackground);
    const Surface first = *e.State().presentation.pictures.bmpScreen;
    bool nested = false;
    rig.Platform().onFrame = [&](int frame) {
      if (frame != 2 || nested) return;
      nested = true;
      transitiontest::PaintNewPicture(*e.Scene().Surfaces().bmpBackground);
      e.Scene().Surfaces().bmpBackground->FillRect({0, 0, 320, 480},
                                                              render::SolidBrush(RGB(255, 255, 255)));
      e.PlayTransition(outer == 13 ? 12 : 13);
    };
    e.PlayTransition(outer);
    EXPECT_TRUE(nested);
    EXPECT_FALSE(e.State().presentation.pictures.bmpWorkA || e.State().presentation.pictures.bmpWorkB ||
                 e.State().presentation.pictures.bmpWorkC || e.State().presentation.pictures.bmpTemp);
    if (outer == 13) {
      // The fade runs on towards its own copy of the frame it started with.
      EXPECT_EQ(e.windowPicture.Pixel(10, 10), first.Pixel(10, 10));
      continue;
    }
    // The others draw from bmpScreen to the end: the newest frame.
    EXPECT_EQ(e.windowPicture.Pixel(10, 10), RGB(255, 255, 255));
    EXPECT_EQ(
        FirstMismatch(e.windowPicture,
                      [&](int x, int y) {
                        return Look{Look::kExact, e.State().presentation.pictures.bmpScreen->Pixel(x, y)};
                      }),
        std::nullopt);
  }
}

TEST(Transition, SurfacesTheMapScreensHoldSurviveAnEffect) {
  Rig rig(1);
  engine::Engine& e = rig.Engine();
  PrepareSwap(e);
  testsupport::Arrange(e)
      .WorkPictureA(std::make_unique<Surface>(100, 60, render::PixelFormat::pfDevice))
      .TempPicture(std::make_unique<Surface>(100, 60, render::PixelFormat::pfDevice));
  const Surface* plate = e.State().presentation.pictures.bmpWorkA.get();
  const Surface* button = e.State().presentation.pictures.bmpTemp.get();
  for (int kind : {5, 6, 12, 13}) e.PlayTransition(kind);
  EXPECT_EQ(e.State().presentation.pictures.bmpWorkA.get(), plate);
  EXPECT_EQ(e.State().presentation.pictures.bmpTemp.get(), button);
  EXPECT_EQ(e.State().presentation.pictures.bmpWorkA->Width(), 100);
  EXPECT_FALSE(e.State().presentation.pictures.bmpWorkB || e.State().presentation.pictures.bmpWorkC);
}
