// The transitions that bring a new frame on screen: the composed frame in
// bmpScreen reaches Image1 through one of fifteen effects, one presented
// frame at a time.
#include <array>
#include <cstdint>
#include <vector>

#include "app/engine.h"
#include "graphics/transition_compose.h"
#include "graphics/transition_frames.h"

using platform::PixelFormat;
using platform::Rect;
using platform::Surface;

namespace {

using namespace transition;

SurfacePtr NewWorkSurface(int width, int height, PixelFormat format = PixelFormat::pfDevice) {
  return std::make_unique<Surface>(width, height, format);
}

// Each frame is painted, held for one frame period, and then the timer ticks
// and mouse events that came meanwhile are handled.
void Present(TForm1& e) {
  e.UpdateWindow();
  e.Platform().FramePause();
  e.Platform().ProcessMessages();
}

// The frame that ends a cut or a card turn is painted without handling
// messages.
void PresentLast(TForm1& e) {
  e.UpdateWindow();
  e.Platform().FramePause();
}

// The frame loop every effect shares: draw frame f, present it.
template <class DrawFrame>
void RunFrames(TForm1& e, int count, DrawFrame draw) {
  for (int frame = 0; frame < count; ++frame) {
    draw(frame);
    Present(e);
  }
}

// Frames that show the new frame in rectangles given by `rectsOf`.
template <class RectsOf>
void RunCopyFrames(TForm1& e, int count, RectsOf rectsOf) {
  std::vector<Rect> rects;
  RunFrames(e, count, [&](int frame) {
    rects.clear();
    rectsOf(frame, rects);
    CopyRects(e.Image1, *e.bmpScreen, rects);
  });
}

void Cut(TForm1& e, int, int) {
  e.Image1.Draw(0, 0, *e.bmpScreen);
  PresentLast(e);
}

void Copying(TForm1& e, int kind, int m) {
  RunCopyFrames(e, CopyFrameCount(kind, m),
                [&](int frame, std::vector<Rect>& out) { AppendCopyRects(kind, m, frame, out); });
}

void CardTurn(TForm1& e, int, int m) {
  e.bmpWorkA = NewWorkSurface(kScreenWidth, kScreenHeight);
  e.bmpWorkB = NewWorkSurface(kScreenWidth, kScreenHeight);
  e.bmpWorkA->CopyRect(kFullScreen, e.Image1, kFullScreen);  // the old picture
  e.Image1.brush.color = platform::clBlack;
  const std::vector<CardFrame> frames = CardTurnFrames(m);
  RunFrames(e, static_cast<int>(frames.size()), [&](int frame) {
    const CardFrame& f = frames[static_cast<size_t>(frame)];
    DrawCardFrame(e.Image1, *e.bmpWorkB, f.newPicture ? *e.bmpScreen : *e.bmpWorkA, f.width);
  });
  e.Image1.Draw(0, 0, *e.bmpScreen);
  e.bmpWorkA.reset();
  e.bmpWorkB.reset();
  PresentLast(e);
}

void Dissolve(TForm1& e, int, int m) {
  e.bmpWorkA = NewWorkSurface(kScreenWidth, kScreenHeight);
  RunFrames(e, DissolveFrameCount(m), [&](int frame) {
    e.FillDitherTile(DissolveLevel(m, frame));
    DissolveThroughMask(e.Image1, *e.bmpWorkA, *e.bmpScreen);
  });
  e.bmpWorkA.reset();
}

void FallApart(TForm1& e, int, int) {
  e.bmpWorkC = NewWorkSurface(kScreenWidth, kScreenHeight);
  e.bmpWorkC->CopyRect(kFullScreen, e.Image1, kFullScreen);  // the old picture
  FallingBlocks blocks;
  std::vector<BlockCopy> shown;
  RunFrames(e, FallingBlocks::kFrames, [&](int) {
    shown.clear();
    blocks.NextFrame(shown);
    DrawFallingBlocks(e.Image1, *e.bmpScreen, *e.bmpWorkC, shown);
  });
  e.bmpWorkC.reset();
}

void SoftWipe(TForm1& e, int, int m) {
  e.bmpWorkA = NewWorkSurface(kBandWidth, kScreenHeight);
  e.bmpWorkC = NewWorkSurface(kBandWidth, kScreenHeight);
  e.bmpTemp = NewWorkSurface(kBandWidth, kScreenHeight);
  BuildDitherRamp(*e.bmpWorkA, *e.bmpWorkC, *e.bmpDither);
  RunFrames(e, BandFrameCount(m), [&](int frame) {
    DrawBand(e.Image1, *e.bmpTemp, *e.bmpWorkA, *e.bmpWorkC, *e.bmpScreen, BandLeft(m, frame));
  });
  e.bmpWorkA.reset();
  e.bmpWorkC.reset();
  e.bmpTemp.reset();
}

void Fade(TForm1& e, int, int) {
  e.bmpTemp = NewWorkSurface(kScreenWidth, kScreenHeight, PixelFormat::pf24bit);
  e.bmpWorkA = NewWorkSurface(kScreenWidth, kScreenHeight, PixelFormat::pf24bit);
  e.bmpTemp->CopyRect(kFullScreen, e.Image1, kFullScreen);       // the old picture
  e.bmpWorkA->CopyRect(kFullScreen, *e.bmpScreen, kFullScreen);  // the new frame
  RunFrames(e, kFadeFrames, [&](int) { DrawFadeFrame(e.Image1, *e.bmpTemp, *e.bmpWorkA); });
  e.bmpTemp.reset();
  e.bmpWorkA.reset();
}

void HalfRows(TForm1& e, int, int) {
  const HalfRowOrder tables = ShuffleHalfRows([&e] { return e.NextRandom(); });
  RunCopyFrames(e, kHalfRowFrames,
                [&](int frame, std::vector<Rect>& out) { AppendHalfRowRects(tables, frame, out); });
}

// The work surfaces an effect finds live (the map screens hold theirs; an
// effect whose frames let a mouse handler start another one holds its own)
// are put aside while it runs and given back after it, so that neither loses
// its surfaces to the other.
class WorkSurfacesAside {
 public:
  explicit WorkSurfacesAside(TForm1& e)
      : e_(e),
        a_(std::move(e.bmpWorkA)),
        b_(std::move(e.bmpWorkB)),
        c_(std::move(e.bmpWorkC)),
        temp_(std::move(e.bmpTemp)) {}
  ~WorkSurfacesAside() {
    e_.bmpWorkA = std::move(a_);
    e_.bmpWorkB = std::move(b_);
    e_.bmpWorkC = std::move(c_);
    e_.bmpTemp = std::move(temp_);
  }
  WorkSurfacesAside(const WorkSurfacesAside&) = delete;
  WorkSurfacesAside& operator=(const WorkSurfacesAside&) = delete;

 private:
  TForm1& e_;
  SurfacePtr a_, b_, c_, temp_;
};

// By kind, 0 to 14.
using Effect = void (*)(TForm1& e, int kind, int m);
constexpr std::array<Effect, kKindCount> kEffects = {
    Cut,     Copying,   Copying, Copying, Copying,  CardTurn, Dissolve, Copying,
    Copying, FallApart, Copying, Copying, SoftWipe, Fade,     HalfRows,
};

}  // namespace

void TForm1::PlayTransition(int kind) {
  bmpScreen->Draw(0, 0, *bmpBackground);
  if (overlayVisible) ImageList1.Draw(*bmpScreen, 0, 0, 0);
  ShadeWindowArea();
  if (graphicMode != 1 && graphicMode != 2) kind = 0;
  // Negative numbers count as out of range: nothing is shown.
  const auto index = static_cast<uint32_t>(kind);
  if (index >= kEffects.size()) return;
  const WorkSurfacesAside aside(*this);
  kEffects[index](*this, kind, graphicMode);
}

void TForm1::FillDitherTile(int level) {
  if (!bmpWorkA) return;
  bmpWorkB = NewWorkSurface(8, 8);
  FillDitherMask(*bmpWorkA, *bmpWorkB, *bmpDither, level);
  bmpWorkB.reset();
}
