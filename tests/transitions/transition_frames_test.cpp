// The transitions' geometry on its own: what each frame of each kind covers.
#include "engine/scene/transition_frames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

using namespace engine::scene;

namespace {

// Which screen pixels a set of rectangles covers, clipped to the screen.
class Coverage {
 public:
  // Each screen pixel gets a counter and not a flag, so a test can also tell when a pixel was
  // covered twice.
  Coverage() : cells_(kScreenWidth * kScreenHeight, 0) {}
  void Add(const std::vector<Rect>& rects) {
    // The max and min clip each rectangle before Index sees a coordinate. One that lies wholly off
    // the screen gives empty loops and adds nothing.
    for (const Rect& r : rects)
      for (int y = std::max(r.top, 0); y < std::min(r.bottom, kScreenHeight); ++y)
        for (int x = std::max(r.left, 0); x < std::min(r.right, kScreenWidth); ++x) ++cells_[Index(x, y)];
  }
  int At(int x, int y) const { return cells_[Index(x, y)]; }
  int Covered() const {
    return static_cast<int>(std::count_if(cells_.begin(), cells_.end(), [](int n) { return n > 0; }));
  }

 private:
  // Cells are stored row by row and there is no range check: an x of kScreenWidth would land on
  // the first pixel of the next row, so callers must stay on the screen.
  static size_t Index(int x, int y) { return static_cast<size_t>(y) * kScreenWidth + static_cast<size_t>(x); }
  std::vector<int> cells_;
};

// The vector is new for each call, so the result holds the rectangles of this one frame and is
// empty when AppendCopyRects appends none.
std::vector<Rect> RectsOf(int kind, int m, int frame) {
  std::vector<Rect> rects;
  AppendCopyRects(kind, m, frame, rects);
  return rects;
}

// The coverage after frames 0..last of a copying kind.
Coverage CoverageUpTo(int kind, int m, int last) {
  // Copying kinds leave earlier frames standing on the screen, so the picture at `last` is the
  // union of all frames up to it. The counters add up where frames overlap.
  Coverage c;
  for (int f = 0; f <= last; ++f) c.Add(RectsOf(kind, m, f));
  return c;
}

constexpr int kAllPixels = kScreenWidth * kScreenHeight;

}  // namespace

TEST(CopyKinds, EveryKindEndsWithTheWholeScreenShown) {
  for (int kind : {1, 2, 3, 4, 7, 8, 10, 11})
    for (int m : {1, 2}) {
      SCOPED_TRACE("kind " + std::to_string(kind) + " m " + std::to_string(m));
      ASSERT_TRUE(IsCopyKind(kind));
      // Frames count from 0, so the last one is the count less one; the next line asks for the
      // frame after it.
      EXPECT_EQ(CoverageUpTo(kind, m, CopyFrameCount(kind, m) - 1).Covered(), kAllPixels);
      EXPECT_TRUE(RectsOf(kind, m, CopyFrameCount(kind, m)).empty()) << "no frame past the last";
    }
  // These are the numbers in the gaps between the copying kinds and just outside the range of
  // kinds.
  for (int kind : {0, 5, 6, 9, 12, 13, 14, 15, -1}) EXPECT_FALSE(IsCopyKind(kind)) << kind;
}

TEST(CopyKinds, BlindsShowOneLineOfEachStripePerPhase) {
  for (int p = 0; p < 8; ++p) {
    Coverage vertical, horizontal;
    vertical.Add(RectsOf(1, 1, p));
    horizontal.Add(RectsOf(2, 1, p));
    for (int i = 0; i < 16; ++i) {
      EXPECT_EQ(vertical.At(i, 100) > 0, i % 8 == p) << "phase " << p << " column " << i;
      EXPECT_EQ(horizontal.At(100, i) > 0, i % 8 == p) << "phase " << p << " row " << i;
    }
    // The loop above looks at the first 16 columns only; the total rules out extra or missing
    // columns in the rest of the screen.
    EXPECT_EQ(vertical.Covered(), kAllPixels / 8);
  }
}

TEST(CopyKinds, StaggeredWipeGrowsEachColumnAPixelAFrame) {
  for (int t : {0, 5, 20, 40, 54}) {
    Coverage c = CoverageUpTo(3, 1, t);
    for (int x = 0; x < kScreenWidth; ++x) {
      const int column = x / 16, offset = x % 16;
      // A pixel column waits one frame for each 16-pixel column before it and one for each pixel
      // within its own. For x = 37, column 2 and offset 5, it appears from frame 7.
      ASSERT_EQ(c.At(x, 200) > 0, t >= column + offset) << "frame " << t << " x " << x;
    }
  }
  // The last pixel column, x = 639, is column 39 at offset 15, so it arrives in frame 39 + 15 =
  // 54.
  EXPECT_EQ(CoverageUpTo(3, 1, 54).Covered(), kAllPixels);
  // Frames 55 to 59 draw only off the screen.
  for (int t = 55; t < 60; ++t) {
    Coverage c;
    c.Add(RectsOf(3, 1, t));
    EXPECT_EQ(c.Covered(), 0) << t;
  }
}

TEST(CopyKinds, DiscGrowsFromTheCentre) {
  Coverage first;
  first.Add(RectsOf(4, 1, 0));  // radius 5
  EXPECT_GT(first.At(320, 240), 0);
  EXPECT_GT(first.At(325, 240), 0);
  EXPECT_GT(first.At(320, 235), 0);
  EXPECT_EQ(first.At(327, 240), 0);
  EXPECT_EQ(first.At(320, 247), 0);
  // The point is 5 across and 5 down, about 7.1 from the centre, so a square of half-size 5 would
  // cover it but the disc doesn't.
  EXPECT_EQ(first.At(325, 245), 0) << "outside the disc, inside its square";
  Coverage middle;
  middle.Add(RectsOf(4, 1, 10));  // radius 205
  EXPECT_GT(middle.At(320 + 200, 240), 0);
  // 150 in both directions is about 212 from the centre, just beyond the radius of 205.
  EXPECT_EQ(middle.At(320 + 150, 240 + 150), 0);
  Coverage last;
  // The farthest corner is 400 from the centre (320 across, 240 down), so this frame needs no help
  // from the earlier ones.
  last.Add(RectsOf(4, 1, 24));  // radius 485 alone covers the whole screen
  EXPECT_EQ(last.Covered(), kAllPixels);
}

TEST(CopyKinds, RowsAndColumnsCloseFromBothEnds) {
  for (int m : {1, 2}) {
    const int per = 10 * m;  // lines per frame and end, two apart
    for (int f : {0, 3}) {
      Coverage rows = CoverageUpTo(7, m, f), columns = CoverageUpTo(8, m, f);
      // With m = 1 and f = 3 the reach is 40: the even rows 0 to 38 and the odd rows 441 to 479
      // are shown.
      const int reach = per * (f + 1);
      for (int y = 0; y < kScreenHeight; ++y) {
        // Even lines advance from the top and odd ones from the bottom. The two sets pass through
        // each other, and the screen is full once the reach equals its height.
        const bool shown = y % 2 == 0 ? y < reach : y >= kScreenHeight - reach;
        ASSERT_EQ(rows.At(7, y) > 0, shown) << "m " << m << " frame " << f << " row " << y;
      }
      for (int x = 0; x < kScreenWidth; ++x) {
        const bool shown = x % 2 == 0 ? x < reach : x >= kScreenWidth - reach;
        ASSERT_EQ(columns.At(x, 7) > 0, shown) << "m " << m << " frame " << f << " column " << x;
      }
    }
  }
}

TEST(CopyKinds, SquaresGrowFromTheCellCentres) {
  Coverage first;
  first.Add(RectsOf(10, 1, 0));  // column 0 at half-size 1
  // Column 0 has 480 / 16 = 30 cells, and a square of half-size 1 is 2 by 2 pixels.
  EXPECT_EQ(first.Covered(), 30 * 4);
  // Half-size h covers the offsets 8 - h to 7 + h within a cell, so here 7 and 8 but not 6.
  EXPECT_GT(first.At(7, 7), 0);
  EXPECT_GT(first.At(8, 8), 0);
  EXPECT_EQ(first.At(6, 8), 0);
  // Column c is complete after frame c + 7, and only the columns up to it.
  Coverage upTo = CoverageUpTo(10, 1, 12);
  for (int y = 0; y < kScreenHeight; y += 5) {
    // Offsets 0 and 15 are the cell's outermost columns, reached only at the full half-size of 8.
    // Column 5 gets there in frame 5 + 7 = 12.
    EXPECT_GT(upTo.At(16 * 5 + 0, y), 0);
    EXPECT_GT(upTo.At(16 * 5 + 15, y), 0);
    // Column 6 has half-size 7 by now, which covers offsets 1 to 14 and leaves offset 0 open.
    EXPECT_EQ(upTo.At(16 * 6, y), 0) << "column 6 is not complete by frame 12";
    EXPECT_EQ(upTo.At(16 * 13 + 8, y), 0) << "column 13 has not begun";
  }

  // Diagonals: the cells with c + r = d are complete after frame d + 7.
  Coverage diagonal = CoverageUpTo(11, 1, 10);  // d = 3 complete
  EXPECT_GT(diagonal.At(16 * 3, 0), 0);
  // Cell (1, 2) also lies on diagonal 3; its bottom right corner is among the last pixels to be
  // covered.
  EXPECT_GT(diagonal.At(16 * 1 + 15, 16 * 2 + 15), 0);
  EXPECT_EQ(diagonal.At(16 * 4, 0), 0);
  EXPECT_EQ(diagonal.At(16 * 0, 16 * 4), 0);
  EXPECT_GT(diagonal.At(16 * 4 + 8, 8), 0) << "d = 4 has begun at its centre";
}

TEST(HalfRows, EveryRowIsRevealedInTwoPiecesMeetingAtItsSplit) {
  // A fixed seed makes the shuffle, and so the whole test, the same on each run.
  uint32_t state = 7;
  auto next = [&state] {
    state = state * 22695477u + 1u;
    // The shift binds before the mask, so the result is bits 16 to 30 of the state, a number from
    // 0 to 32767.
    return state >> 16 & 0x7FFF;
  };
  const HalfRowOrder tables = ShuffleHalfRows(next);
  // There are 960 pieces, two for each of the 480 rows. Counting the entries finds a missing piece
  // as well as a repeated one.
  std::vector<int> seen(960, 0);
  for (uint16_t v : tables.order) ++seen[v];
  EXPECT_TRUE(std::ranges::all_of(seen, [](int n) { return n == 1; })) << "the order is a permutation";
  for (uint16_t s : tables.split) {
    // A split is 20 plus a remainder of 600, so it lies from 20 to 619 and neither piece of a row
    // is narrower than 20 pixels.
    EXPECT_GE(s, 20);
    EXPECT_LE(s, 619);
  }

  Coverage all;
  for (int f = 0; f < kHalfRowFrames; ++f) {
    std::vector<Rect> rects;
    AppendHalfRowRects(tables, f, rects);
    // 960 pieces over 40 frames make 24 a frame.
    ASSERT_EQ(rects.size(), 24u);
    for (const Rect& r : rects) {
      ASSERT_EQ(r.Height(), 1);
      // A piece is one row high, so its top is the row number and picks the split that belongs to
      // it.
      const int split = tables.split[static_cast<size_t>(r.top)];
      EXPECT_TRUE((r.left == 0 && r.right == split) || (r.left == split && r.right == 640));
    }
    all.Add(rects);
  }
  EXPECT_EQ(kHalfRowFrames, 40);
  EXPECT_EQ(all.Covered(), kAllPixels);
  // Covered has already shown that no pixel is missing; a count of exactly 1 adds that the pieces
  // don't overlap. Looking at one column in 13 is enough, since pieces are at least 20 wide.
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; x += 13) ASSERT_EQ(all.At(x, y), 1) << "no pixel shown twice";
}

TEST(HalfRows, TablesComeFromTheRandomNumbersInOrder) {
  // A counting source shows which draw goes where: the splits take draws
  // 0-479 in row order, the exchanges draws 480-1439.
  uint32_t n = 0;
  // The source returns the number of the draw itself, so a value in the tables tells which draw it
  // came from.
  const HalfRowOrder tables = ShuffleHalfRows([&n] { return n++; });
  EXPECT_EQ(n, 1440u);
  EXPECT_EQ(tables.split[0], 20);
  EXPECT_EQ(tables.split[5], 25);
  EXPECT_EQ(tables.split[479], 479 % 600 + 20);
  // Replaying the exchanges on the start order gives the same order.
  std::vector<uint16_t> order(960);
  // The start order alternates between the two halves of the piece numbers: 0, 480, 1, 481 and so
  // on.
  for (int i = 0; i < 480; ++i) {
    order[static_cast<size_t>(2 * i)] = static_cast<uint16_t>(i);
    order[static_cast<size_t>(2 * i + 1)] = static_cast<uint16_t>(i + 480);
  }
  // Exchange i uses draw 480 + i, whose value is also 480 + i, and takes it modulo 960 as the
  // partner. At i = 480 the partner wraps to 0. The exchanges must run in ascending order, as each
  // works on the result of the ones before.
  for (size_t i = 0; i < 960; ++i) std::swap(order[i], order[(480 + i) % 960]);
  EXPECT_TRUE(std::ranges::equal(order, tables.order));
}

TEST(CardTurn, WidthsNarrowThenWiden) {
  const std::vector<CardFrame> normal = CardTurnFrames(1);
  ASSERT_EQ(normal.size(), 38u) << "with the full frame after them, 39 frames";
  EXPECT_EQ(normal.front(), (CardFrame{632, false}));
  // The old picture's last frame and the new one's first both have width 0, so the pictures change
  // places while nothing of the card can be seen.
  EXPECT_EQ(normal[18], (CardFrame{0, false}));
  EXPECT_EQ(normal[19], (CardFrame{0, true}));
  EXPECT_EQ(normal.back(), (CardFrame{632, true}));

  const std::vector<int> expected = {632, 622, 594, 547, 484, 406, 316, 216, 110, 0,
                                     0,   110, 216, 316, 406, 484, 547, 594, 622, 632};
  const std::vector<CardFrame> fast = CardTurnFrames(2);
  ASSERT_EQ(fast.size(), expected.size());
  for (size_t i = 0; i < fast.size(); ++i) {
    EXPECT_EQ(fast[i].width, expected[i]) << i;
    // The expected widths read the same in both directions, so only this flag tells the closing
    // half from the opening one.
    EXPECT_EQ(fast[i].newPicture, i >= 10) << i;
  }
}

TEST(Dissolve, BothSpeedsEndOnTheLastPattern) {
  EXPECT_EQ(DissolveFrameCount(1), 17);
  EXPECT_EQ(DissolveFrameCount(2), 9);
  EXPECT_EQ(DissolveLevel(1, 0), 0);
  EXPECT_EQ(DissolveLevel(1, DissolveFrameCount(1) - 1), 16);
  EXPECT_EQ(DissolveLevel(2, 1), 2);
  // The fast speed steps two levels a frame, 0, 2, 4 up to 16, so 9 frames reach the level that
  // takes 17 at the slow speed.
  EXPECT_EQ(DissolveLevel(2, DissolveFrameCount(2) - 1), 16);
}

TEST(SoftWipe, BandRunsFromOffTheLeftToTheRightEdge) {
  EXPECT_EQ(BandFrameCount(1), 97);
  EXPECT_EQ(BandFrameCount(2), 49);
  // The band is 136 pixels wide, so it starts just off the screen. It moves 8 pixels a frame, or
  // 16 at the fast speed: -136 + 96 * 8 = 632, and 48 * 16 covers the same way.
  EXPECT_EQ(BandLeft(1, 0), -136);
  EXPECT_EQ(BandLeft(1, 96), 632);
  EXPECT_EQ(BandLeft(2, 1), -120);
  EXPECT_EQ(BandLeft(2, 48), 632);
}

TEST(Fade, ChannelsStepBy20WithoutOvershooting) {
  struct Case {
    uint8_t from, to;
    // A repeated last value, as in 50, 50, checks that a channel stays put once it has arrived.
    std::vector<uint8_t> steps;  // values after each frame until arrived
  };
  const Case cases[] = {
      {0, 50, {20, 40, 50, 50}},
      {200, 195, {195}},
      {100, 30, {80, 60, 40, 30}},
      {77, 77, {77}},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> current = {c.from}, target = {c.to};
    for (uint8_t value : c.steps) {
      // FadeRow works on `current` in place, so each call goes on from the value the last one
      // left.
      FadeRow(current, target);
      EXPECT_EQ(current[0], value) << int(c.from) << " to " << int(c.to);
    }
  }
  // 0 to 255 needs all 13 frames; 12 are not enough.
  std::vector<uint8_t> current(3, 0), target(3, 255);
  for (int f = 0; f < kFadeFrames - 1; ++f) FadeRow(current, target);
  // Twelve steps of 20 make 240; the 13th has only 15 to go and must not overshoot.
  EXPECT_EQ(current[1], 240);
  FadeRow(current, target);
  EXPECT_EQ(current[1], 255);
}

TEST(FallingBlocks, BlocksFallAlongTheDiagonalsAndSpeedUp) {
  FallingBlocks blocks;
  std::vector<std::vector<BlockCopy>> frames;
  for (int f = 0; f < FallingBlocks::kFrames; ++f) {
    frames.emplace_back();
    // NextFrame takes no frame number: the object carries the fall from one call to the next, so
    // the frames have to be asked for in order from one object.
    blocks.NextFrame(frames.back());
  }
  EXPECT_EQ(FallingBlocks::kFrames, 40);
  auto find = [&](int frame, int c, int r) -> const BlockCopy* {
    // A block is known by its home cell in `from`, which stays the same while `to` moves down.
    const Rect home{80 * c, 80 * r, 80 * c + 80, 80 * r + 80};
    for (const BlockCopy& b : frames[static_cast<size_t>(frame)])
      if (b.from == home) return &b;
    return nullptr;
  };
  auto dropOf = [&](int frame, int c, int r) {
    const BlockCopy* b = find(frame, c, r);
    // A block that has gone gives -1, which can't be mistaken for a drop of 0.
    return b ? b->to.top - b->from.top : -1;
  };
  // Frame 0: blocks with c + r >= 9 already fall by their counter; the rest stay.
  EXPECT_EQ(dropOf(0, 7, 5), 4);
  EXPECT_EQ(dropOf(0, 4, 5), 1);
  EXPECT_EQ(dropOf(0, 3, 5), 0);
  // The counter is -8 here; a counter of 0 or less leaves the block at home and must not lift it.
  EXPECT_EQ(dropOf(0, 0, 0), 0);
  EXPECT_EQ(frames[0].size(), 48u);
  // Each frame adds the next counter value to the drop.
  EXPECT_EQ(dropOf(1, 7, 5), 4 + 5);
  EXPECT_EQ(dropOf(2, 7, 5), 4 + 5 + 6);
  EXPECT_EQ(dropOf(9, 0, 0), 1);
  EXPECT_EQ(dropOf(11, 0, 0), 1 + 2 + 3);
  // Counter 30 and on: gone. Block (7, 5) goes at frame 26, block (0, 0) at 38.
  EXPECT_NE(find(25, 7, 5), nullptr);
  EXPECT_EQ(find(26, 7, 5), nullptr);
  // In frame 37 this block's counter is 29, and its drop is the sum of 1 to 29, which is 435.
  EXPECT_EQ(dropOf(37, 0, 0), 29 * 30 / 2);
  EXPECT_EQ(find(38, 0, 0), nullptr);
  EXPECT_TRUE(frames.back().empty()) << "the last frame shows only the new frame";
  // Lower rows first, so upper rows are drawn over them.
  const auto& order = frames[0];
  // Blocks of the same row have equal tops, so the comparison allows equality.
  for (size_t i = 1; i < order.size(); ++i) EXPECT_LE(order[i].from.top, order[i - 1].from.top);
  // Blocks keep their size and column.
  for (const auto& frame : frames)
    for (const BlockCopy& b : frame) {
      EXPECT_EQ(b.to.Width(), 80);
      EXPECT_EQ(b.to.Height(), 80);
      EXPECT_EQ(b.to.left, b.from.left);
    }
}
