#include "engine/scene/transition_frames.h"

#include <algorithm>
#include <cstring>

namespace engine::scene {

namespace {

using Rects = std::vector<Rect>;

// Kind 1: phase p shows column p of every 8-pixel stripe.
void VerticalBlinds(int, int phase, Rects& out) {
  for (int x = 0; x < kScreenWidth; x += 8) out.push_back({x + phase, 0, x + phase + 1, kScreenHeight});
}

// Kind 2: phase p shows row p of every 8-pixel stripe.
void HorizontalBlinds(int, int phase, Rects& out) {
  for (int y = 0; y < kScreenHeight; y += 8) out.push_back({0, y + phase, kScreenWidth, y + phase + 1});
}

// Kind 3: 16-pixel column c grows by a pixel a frame from frame c to c + 15;
// columns 40-79 lie off the screen.
void StaggeredWipe(int, int t, Rects& out) {
  for (int k = 0; k < 16; ++k) {
    const int c = t + k - 15;
    if (c >= 0 && c < 80) out.push_back({16 * c, 0, 16 * c + 16 - k, kScreenHeight});
  }
}

// Kind 4: the disc of radius 5 + 20 t around (320, 240) in horizontal lines,
// by an integer circle walk.
void GrowingDisc(int, int t, Rects& out) {
  const int r = 5 + 20 * t;
  int e = r, x = r, y = 0;
  while (x >= y) {
    int w = std::min(x, 320);
    if (y <= 240) {
      out.push_back({320 - w, 240 - y, 321 + w, 241 - y});
      out.push_back({320 - w, 240 + y, 321 + w, 241 + y});
    }
    w = std::min(y, 320);
    if (x <= 240) {
      out.push_back({320 - w, 240 - x, 321 + w, 241 - x});
      out.push_back({320 - w, 240 + x, 321 + w, 241 + x});
    }
    e -= 2 * y - 1;
    ++y;
    if (e < 0) {
      e += 2 * (x - 1);
      --x;
    }
  }
}

// Kinds 7 and 8: pairs of lines two apart, one from each end, 5m pairs a frame.
void ClosingRows(int m, int t, Rects& out) {
  for (int i = 0; i < 5 * m; ++i) {
    const int y = 2 * (5 * m * t + i);
    out.push_back({0, y, kScreenWidth, y + 1});
    out.push_back({0, kScreenHeight - 1 - y, kScreenWidth, kScreenHeight - y});
  }
}

void ClosingColumns(int m, int t, Rects& out) {
  for (int i = 0; i < 5 * m; ++i) {
    const int x = 2 * (5 * m * t + i);
    out.push_back({x, 0, x + 1, kScreenHeight});
    out.push_back({kScreenWidth - 1 - x, 0, kScreenWidth - x, kScreenHeight});
  }
}

// Kinds 10 and 11: squares of half-size h around the centres of the 16x16
// cells of a 40 x 30 grid.
constexpr int kCellColumns = 40, kCellRows = 30;
void AddSquare(int c, int r, int h, Rects& out) {
  out.push_back({16 * c + 8 - h, 16 * r + 8 - h, 16 * c + 8 + h, 16 * r + 8 + h});
}

void GrowingSquares(int, int t, Rects& out) {
  for (int k = 0; k < 8; ++k) {
    const int c = t + k - 7;
    if (c < 0 || c >= kCellColumns) continue;
    for (int r = 0; r < kCellRows; ++r) AddSquare(c, r, 8 - k, out);
  }
}

void DiagonalSquares(int, int t, Rects& out) {
  for (int k = 0; k < 8; ++k) {
    const int d = t + k - 7;
    for (int r = 0; r < kCellRows; ++r) {
      const int c = d - r;
      if (c >= 0 && c < kCellColumns) AddSquare(c, r, 8 - k, out);
    }
  }
}

struct CopyKind {
  int kind;
  int frames1, frames2;  // at m = 1 and m = 2
  void (*rects)(int m, int frame, Rects& out);
};

constexpr int RowFrames(int m) { return StepCount(0, kScreenHeight, 2 * 5 * m); }
constexpr int ColumnFrames(int m) { return StepCount(0, kScreenWidth, 2 * 5 * m); }
constexpr int kDiscFrames = StepCount(5, 500, 20);

constexpr std::array<CopyKind, 8> kCopyKinds{{
    {1, 8, 8, VerticalBlinds},
    {2, 8, 8, HorizontalBlinds},
    {3, 60, 60, StaggeredWipe},
    {4, kDiscFrames, kDiscFrames, GrowingDisc},
    {7, RowFrames(1), RowFrames(2), ClosingRows},
    {8, ColumnFrames(1), ColumnFrames(2), ClosingColumns},
    {10, 50, 50, GrowingSquares},
    {11, 76, 76, DiagonalSquares},
}};

const CopyKind* FindCopyKind(int kind) {
  auto it = std::ranges::find(kCopyKinds, kind, &CopyKind::kind);
  return it == kCopyKinds.end() ? nullptr : &*it;
}

}  // namespace

bool IsCopyKind(int kind) { return FindCopyKind(kind) != nullptr; }

int CopyFrameCount(int kind, int m) {
  const CopyKind* k = FindCopyKind(kind);
  if (!k) return 0;
  return m == 2 ? k->frames2 : k->frames1;
}

void AppendCopyRects(int kind, int m, int frame, std::vector<Rect>& out) {
  if (const CopyKind* k = FindCopyKind(kind); k && frame >= 0 && frame < CopyFrameCount(kind, m))
    k->rects(m, frame, out);
}

void AppendHalfRowRects(const HalfRowOrder& tables, int frame, std::vector<Rect>& out) {
  if (frame < 0 || frame >= kHalfRowFrames) return;
  for (int i = 0; i < kHalfRowsPerFrame; ++i) {
    const int v = tables.order[static_cast<size_t>(frame * kHalfRowsPerFrame + i)];
    if (v < kScreenHeight) {
      out.push_back({0, v, tables.split[static_cast<size_t>(v)], v + 1});
    } else {
      const int row = v - kScreenHeight;
      out.push_back({tables.split[static_cast<size_t>(row)], row, kScreenWidth, row + 1});
    }
  }
}

std::vector<CardFrame> CardTurnFrames(int m) {
  std::vector<CardFrame> frames;
  const int last = static_cast<int>(kCardWidths.size()) - 1;
  for (int i = 0; i <= last; i += m) frames.push_back({kCardWidths[static_cast<size_t>(i)], false});
  for (int i = last; i >= 0; i -= m) frames.push_back({kCardWidths[static_cast<size_t>(i)], true});
  return frames;
}

namespace {

// a < b gives min(a + 20, b), a > b gives max(a - 20, b), in byte arithmetic
// that the compiler turns into vector instructions.
inline uint8_t FadeByte(uint8_t a, uint8_t b) {
  const uint8_t up = std::min<uint8_t>(a > 255 - kFadeStep ? 255 : static_cast<uint8_t>(a + kFadeStep), b);
  const uint8_t down = std::max<uint8_t>(a < kFadeStep ? 0 : static_cast<uint8_t>(a - kFadeStep), b);
  return a < b ? up : down;
}

}  // namespace

void FadeRow(std::span<uint8_t> current, std::span<const uint8_t> target) {
  const size_t n = std::min(current.size(), target.size());
  uint8_t* a = current.data();
  const uint8_t* b = target.data();
  // Blocks of a fixed size through local copies, which the vectorizer takes
  // whole without checking whether the rows overlap.
  constexpr size_t kBlock = 32;
  size_t i = 0;
  for (; i + kBlock <= n; i += kBlock) {
    std::array<uint8_t, kBlock> x, y;
    std::memcpy(x.data(), a + i, kBlock);
    std::memcpy(y.data(), b + i, kBlock);
    for (size_t j = 0; j < kBlock; ++j) x[j] = FadeByte(x[j], y[j]);
    std::memcpy(a + i, x.data(), kBlock);
  }
  for (; i < n; ++i) a[i] = FadeByte(a[i], b[i]);
}

FallingBlocks::FallingBlocks() {
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c) blocks_[static_cast<size_t>(r * kColumns + c)] = {c + r - 8, 0};
}

void FallingBlocks::NextFrame(std::vector<BlockCopy>& out) {
  for (int r = kRows - 1; r >= 0; --r) {
    for (int c = 0; c < kColumns; ++c) {
      Block& b = blocks_[static_cast<size_t>(r * kColumns + c)];
      const int t = b.counter++;
      const Rect home{kSide * c, kSide * r, kSide * c + kSide, kSide * r + kSide};
      if (t <= 0) {
        out.push_back({home, home});  // still in place
      } else if (t < 30) {
        b.drop += t;  // it speeds up by a pixel a frame
        out.push_back({home, {home.left, home.top + b.drop, home.right, home.bottom + b.drop}});
      }
    }
  }
}

}  // namespace engine::scene
