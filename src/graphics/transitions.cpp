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
    CopyRects(e.Image1, *e.pictures.bmpScreen, rects);
  });
}

void Cut(TForm1& e, int, int) {
  e.Image1.Draw(0, 0, *e.pictures.bmpScreen);
  PresentLast(e);
}

void Copying(TForm1& e, int kind, int m) {
  RunCopyFrames(e, CopyFrameCount(kind, m),
                [&](int frame, std::vector<Rect>& out) { AppendCopyRects(kind, m, frame, out); });
}

void CardTurn(TForm1& e, int, int m) {
  e.pictures.bmpWorkA = NewWorkSurface(kScreenWidth, kScreenHeight);
  e.pictures.bmpWorkB = NewWorkSurface(kScreenWidth, kScreenHeight);
  e.pictures.bmpWorkA->CopyRect(kFullScreen, e.Image1, kFullScreen);  // the old picture
  e.Image1.brush.color = platform::clBlack;
  const std::vector<CardFrame> frames = CardTurnFrames(m);
  RunFrames(e, static_cast<int>(frames.size()), [&](int frame) {
    const CardFrame& f = frames[static_cast<size_t>(frame)];
    DrawCardFrame(e.Image1, *e.pictures.bmpWorkB, f.newPicture ? *e.pictures.bmpScreen : *e.pictures.bmpWorkA,
                  f.width);
  });
  e.Image1.Draw(0, 0, *e.pictures.bmpScreen);
  e.pictures.bmpWorkA.reset();
  e.pictures.bmpWorkB.reset();
  PresentLast(e);
}

void Dissolve(TForm1& e, int, int m) {
  e.pictures.bmpWorkA = NewWorkSurface(kScreenWidth, kScreenHeight);
  RunFrames(e, DissolveFrameCount(m), [&](int frame) {
    e.FillDitherTile(DissolveLevel(m, frame));
    DissolveThroughMask(e.Image1, *e.pictures.bmpWorkA, *e.pictures.bmpScreen);
  });
  e.pictures.bmpWorkA.reset();
}

void FallApart(TForm1& e, int, int) {
  e.pictures.bmpWorkC = NewWorkSurface(kScreenWidth, kScreenHeight);
  e.pictures.bmpWorkC->CopyRect(kFullScreen, e.Image1, kFullScreen);  // the old picture
  FallingBlocks blocks;
  std::vector<BlockCopy> shown;
  RunFrames(e, FallingBlocks::kFrames, [&](int) {
    shown.clear();
    blocks.NextFrame(shown);
    DrawFallingBlocks(e.Image1, *e.pictures.bmpScreen, *e.pictures.bmpWorkC, shown);
  });
  e.pictures.bmpWorkC.reset();
}

void SoftWipe(TForm1& e, int, int m) {
  e.pictures.bmpWorkA = NewWorkSurface(kBandWidth, kScreenHeight);
  e.pictures.bmpWorkC = NewWorkSurface(kBandWidth, kScreenHeight);
  e.pictures.bmpTemp = NewWorkSurface(kBandWidth, kScreenHeight);
  BuildDitherRamp(*e.pictures.bmpWorkA, *e.pictures.bmpWorkC, *e.pictures.bmpDither);
  RunFrames(e, BandFrameCount(m), [&](int frame) {
    DrawBand(e.Image1, *e.pictures.bmpTemp, *e.pictures.bmpWorkA, *e.pictures.bmpWorkC, *e.pictures.bmpScreen,
             BandLeft(m, frame));
  });
  e.pictures.bmpWorkA.reset();
  e.pictures.bmpWorkC.reset();
  e.pictures.bmpTemp.reset();
}

void Fade(TForm1& e, int, int) {
  e.pictures.bmpTemp = NewWorkSurface(kScreenWidth, kScreenHeight, PixelFormat::pf24bit);
  e.pictures.bmpWorkA = NewWorkSurface(kScreenWidth, kScreenHeight, PixelFormat::pf24bit);
  e.pictures.bmpTemp->CopyRect(kFullScreen, e.Image1, kFullScreen);                // the old picture
  e.pictures.bmpWorkA->CopyRect(kFullScreen, *e.pictures.bmpScreen, kFullScreen);  // the new frame
  RunFrames(e, kFadeFrames, [&](int) { DrawFadeFrame(e.Image1, *e.pictures.bmpTemp, *e.pictures.bmpWorkA); });
  e.pictures.bmpTemp.reset();
  e.pictures.bmpWorkA.reset();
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
  explicit WorkSurfacesAside(graphics::PictureState& pictures)
      : pictures_(pictures),
        a_(std::move(pictures.bmpWorkA)),
        b_(std::move(pictures.bmpWorkB)),
        c_(std::move(pictures.bmpWorkC)),
        temp_(std::move(pictures.bmpTemp)) {}
  ~WorkSurfacesAside() {
    pictures_.bmpWorkA = std::move(a_);
    pictures_.bmpWorkB = std::move(b_);
    pictures_.bmpWorkC = std::move(c_);
    pictures_.bmpTemp = std::move(temp_);
  }
  WorkSurfacesAside(const WorkSurfacesAside&) = delete;
  WorkSurfacesAside& operator=(const WorkSurfacesAside&) = delete;

 private:
  graphics::PictureState& pictures_;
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
  pictures.bmpScreen->Draw(0, 0, *pictures.bmpBackground);
  if (pictures.overlayVisible) ImageList1.Draw(*pictures.bmpScreen, 0, 0, 0);
  ShadeWindowArea();
  if (pictures.graphicMode != 1 && pictures.graphicMode != 2) kind = 0;
  // Negative numbers count as out of range: nothing is shown.
  const auto index = static_cast<uint32_t>(kind);
  if (index >= kEffects.size()) return;
  const WorkSurfacesAside aside(pictures);
  kEffects[index](*this, kind, pictures.graphicMode);
}

void TForm1::FillDitherTile(int level) {
  if (!pictures.bmpWorkA) return;
  pictures.bmpWorkB = NewWorkSurface(8, 8);
  FillDitherMask(*pictures.bmpWorkA, *pictures.bmpWorkB, *pictures.bmpDither, level);
  pictures.bmpWorkB.reset();
}
