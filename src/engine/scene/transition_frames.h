// The geometry of the transitions: which rectangles, widths, dither levels and
// block places each frame of each kind shows. No surfaces and no engine here,
// so every frame can be looked at on its own.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "render/surface.h"

namespace engine::scene {

using render::Rect;

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;
inline constexpr Rect kFullScreen{0, 0, kScreenWidth, kScreenHeight};
inline constexpr int kKindCount = 15;  // kinds 0-14

// How many values first, first + step, ... lie below end (step > 0).
constexpr int StepCount(int first, int end, int step) {
  return first >= end ? 0 : (end - first + step - 1) / step;
}

// The kinds that only copy rectangles of the new frame onto the window:
// 1-4, 7, 8, 10 and 11. `m` is the speed (graphicMode 1 or 2).
bool IsCopyKind(int kind);
// The number of frames of a copying kind; 0 for any other kind.
int CopyFrameCount(int kind, int m);
// Appends the rectangles that frame `frame` of a copying kind copies, in the
// order they are drawn; rectangles may lie partly or wholly off the screen.
void AppendCopyRects(int kind, int m, int frame, std::vector<Rect>& out);

// Kind 14: the order of the 960 half-rows (v < 480 the left part of row v,
// v >= 480 the right part of row v - 480) and each row's split column.
struct HalfRowOrder {
  std::array<uint16_t, 2 * kScreenHeight> order{};
  std::array<uint16_t, kScreenHeight> split{};
};
inline constexpr int kHalfRowsPerFrame = 24;
inline constexpr int kHalfRowFrames = 2 * kScreenHeight / kHalfRowsPerFrame;

// Fills the tables from the engine's random numbers: the splits (20-619) in
// row order, then one exchange for each entry of the order.
template <class NextRandom>
HalfRowOrder ShuffleHalfRows(NextRandom&& next) {
  HalfRowOrder t;
  for (int i = 0; i < kScreenHeight; ++i) {
    t.order[static_cast<size_t>(2 * i)] = static_cast<uint16_t>(i);
    t.order[static_cast<size_t>(2 * i + 1)] = static_cast<uint16_t>(i + kScreenHeight);
    t.split[static_cast<size_t>(i)] = static_cast<uint16_t>(next() % 600 + 20);
  }
  for (size_t i = 0; i < t.order.size(); ++i) {
    const size_t j = next() % t.order.size();
    std::swap(t.order[i], t.order[j]);
  }
  return t;
}
void AppendHalfRowRects(const HalfRowOrder& tables, int frame, std::vector<Rect>& out);

// Kind 5: the old picture narrows to a line, then the new one widens from it.
inline constexpr std::array<int, 19> kCardWidths = {632, 630, 622, 610, 594, 573, 547, 518, 484, 447,
                                                    406, 363, 316, 267, 216, 164, 110, 50,  0};
struct CardFrame {
  int width = 0;
  bool newPicture = false;  // the new frame rather than the old picture
  bool operator==(const CardFrame&) const = default;
};
// The squeezed frames in order; the full new frame that ends the turn is not
// among them.
std::vector<CardFrame> CardTurnFrames(int m);

// Kind 6: frame k masks with dither level k * m; the last level is 16.
inline constexpr int kDitherLevels = 17;
constexpr int DissolveFrameCount(int m) { return StepCount(0, kDitherLevels, m); }
constexpr int DissolveLevel(int m, int frame) { return frame * m; }

// Kind 12: a 136-pixel band through the dither ramp moves right by 8m a frame.
inline constexpr int kBandWidth = 136;
constexpr int BandFrameCount(int m) { return StepCount(-kBandWidth, kScreenWidth, 8 * m); }
constexpr int BandLeft(int m, int frame) { return -kBandWidth + 8 * m * frame; }

// Kind 13: every channel moves towards its new value by at most 20 a frame.
inline constexpr int kFadeStep = 20;
inline constexpr int kFadeFrames = 13;
// One frame of the fade on a row of bytes; `target` has at least as many.
void FadeRow(std::span<uint8_t> current, std::span<const uint8_t> target);

// Kind 9: the old picture falls apart in 8 x 6 blocks of 80x80.
struct BlockCopy {
  Rect from;  // the block in the old picture
  Rect to;    // where it is drawn on the window
  bool operator==(const BlockCopy&) const = default;
};
class FallingBlocks {
 public:
  static constexpr int kColumns = 8, kRows = 6, kSide = 80;
  // The top-left block starts at -8 and the effect ends when it reaches 32.
  static constexpr int kFrames = 32 - (0 + 0 - 8);

  FallingBlocks();
  // One frame: every block's counter moves on; appends the blocks still
  // shown, lower rows first so that the upper rows are drawn over them.
  void NextFrame(std::vector<BlockCopy>& out);

 private:
  struct Block {
    int counter = 0;
    int drop = 0;
  };
  std::array<Block, kColumns * kRows> blocks_;
};

}  // namespace engine::scene
