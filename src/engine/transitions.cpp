// The transitions that bring a new frame on screen: the composed frame in
// bmpScreen reaches windowPicture through one of fifteen effects, one presented
// frame at a time.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/context.h"
#include "engine/engine.h"
#include "engine/scene/transition_compose.h"
#include "engine/scene/transition_frames.h"

namespace engine {

using render::PixelFormat;
using render::Rect;
using render::Surface;

namespace {

using namespace scene;

engine::scene::SurfacePtr NewWorkSurface(int width, int height, PixelFormat format = PixelFormat::pfDevice) {
  return std::make_unique<Surface>(width, height, format);
}

// Each frame is painted, held for one frame period, and then the timer ticks
// and mouse events that came meanwhile are handled.
void Present(const Context& e) {
  e.ops.UpdateWindow();
  e.Platform().FramePause();
  e.Platform().ProcessMessages();
}

// The frame that ends a cut or a card turn is painted without handling
// messages.
void PresentLast(const Context& e) {
  e.ops.UpdateWindow();
  e.Platform().FramePause();
}

// The frame loop every effect shares: draw frame f, present it.
template <class DrawFrame>
void RunFrames(const Context& e, int count, DrawFrame draw) {
  for (int frame = 0; frame < count; ++frame) {
    draw(frame);
    Present(e);
  }
}

// Frames that show the new frame in rectangles given by `rectsOf`.
template <class RectsOf>
void RunCopyFrames(const Context& e, int count, RectsOf rectsOf) {
  std::vector<Rect> rects;
  RunFrames(e, count, [&](int frame) {
    rects.clear();
    rectsOf(frame, rects);
    CopyRects(e.windowPicture, *e.pictures.bmpScreen, rects);
  });
}

void Cut(const Context& e, int, int) {
  e.windowPicture.Draw(0, 0, *e.pictures.bmpScreen);
  PresentLast(e);
}

void Copying(const Context& e, int kind, int m) {
  RunCopyFrames(e, engine::scene::CopyFrameCount(kind, m), [&](int frame, std::vector<Rect>& out) {
    engine::scene::AppendCopyRects(kind, m, frame, out);
  });
}

void CardTurn(const Context& e, int, int m) {
  e.pictures.bmpWorkA = NewWorkSurface(engine::scene::kScreenWidth, engine::scene::kScreenHeight);
  e.pictures.bmpWorkA->CopyRect(engine::scene::kFullScreen, e.windowPicture,
                                kFullScreen);  // the old picture
  const std::vector<engine::scene::CardFrame> frames = engine::scene::CardTurnFrames(m);
  RunFrames(e, static_cast<int>(frames.size()), [&](int frame) {
    const CardFrame& f = frames[static_cast<size_t>(frame)];
    engine::scene::DrawCardFrame(e.windowPicture, f.newPicture ? *e.pictures.bmpScreen : *e.pictures.bmpWorkA,
                                 f.width);
  });
  e.windowPicture.Draw(0, 0, *e.pictures.bmpScreen);
  e.pictures.bmpWorkA = nullptr;
  PresentLast(e);
}

void Dissolve(const Context& e, int, int m) {
  e.pictures.bmpWorkA = NewWorkSurface(engine::scene::kScreenWidth, engine::scene::kScreenHeight);
  RunFrames(e, engine::scene::DissolveFrameCount(m), [&](int frame) {
    e.ops.FillDitherTile(engine::scene::DissolveLevel(m, frame));
    engine::scene::DissolveThroughMask(e.windowPicture, *e.pictures.bmpWorkA, *e.pictures.bmpScreen);
  });
  e.pictures.bmpWorkA = nullptr;
}

void FallApart(const Context& e, int, int) {
  e.pictures.bmpWorkC = NewWorkSurface(engine::scene::kScreenWidth, engine::scene::kScreenHeight);
  e.pictures.bmpWorkC->CopyRect(engine::scene::kFullScreen, e.windowPicture,
                                kFullScreen);  // the old picture
  engine::scene::FallingBlocks blocks;
  std::vector<engine::scene::BlockCopy> shown;
  RunFrames(e, FallingBlocks::kFrames, [&](int) {
    shown.clear();
    blocks.NextFrame(shown);
    engine::scene::DrawFallingBlocks(e.windowPicture, *e.pictures.bmpScreen, *e.pictures.bmpWorkC, shown);
  });
  e.pictures.bmpWorkC = nullptr;
}

void SoftWipe(const Context& e, int, int m) {
  e.pictures.bmpWorkA = NewWorkSurface(engine::scene::kBandWidth, engine::scene::kScreenHeight);
  e.pictures.bmpWorkC = NewWorkSurface(kBandWidth, kScreenHeight);
  e.pictures.bmpTemp = NewWorkSurface(kBandWidth, kScreenHeight);
  engine::scene::BuildDitherRamp(*e.pictures.bmpWorkA, *e.pictures.bmpWorkC, *e.pictures.bmpDither);
  RunFrames(e, engine::scene::BandFrameCount(m), [&](int frame) {
    engine::scene::DrawBand(e.windowPicture, *e.pictures.bmpTemp, *e.pictures.bmpWorkA, *e.pictures.bmpWorkC,
                            *e.pictures.bmpScreen, engine::scene::BandLeft(m, frame));
  });
  e.pictures.bmpWorkA = nullptr;
  e.pictures.bmpWorkC = nullptr;
  e.pictures.bmpTemp = nullptr;
}

void Fade(const Context& e, int, int) {
  e.pictures.bmpTemp =
      NewWorkSurface(engine::scene::kScreenWidth, engine::scene::kScreenHeight, PixelFormat::pf24bit);
  e.pictures.bmpWorkA = NewWorkSurface(kScreenWidth, kScreenHeight, PixelFormat::pf24bit);
  e.pictures.bmpTemp->CopyRect(engine::scene::kFullScreen, e.windowPicture,
                               kFullScreen);                                       // the old picture
  e.pictures.bmpWorkA->CopyRect(kFullScreen, *e.pictures.bmpScreen, kFullScreen);  // the new frame
  RunFrames(e, engine::scene::kFadeFrames, [&](int) {
    engine::scene::DrawFadeFrame(e.windowPicture, *e.pictures.bmpTemp, *e.pictures.bmpWorkA);
  });
  e.pictures.bmpTemp = nullptr;
  e.pictures.bmpWorkA = nullptr;
}

void HalfRows(const Context& e, int, int) {
  const HalfRowOrder tables = ShuffleHalfRows([&e] { return e.ops.NextRandom(); });
  RunCopyFrames(e, engine::scene::kHalfRowFrames, [&](int frame, std::vector<Rect>& out) {
    engine::scene::AppendHalfRowRects(tables, frame, out);
  });
}

// The work surfaces an effect finds live (the map screens hold theirs; an
// effect whose frames let a mouse handler start another one holds its own)
// are put aside while it runs and given back after it, so that neither loses
// its surfaces to the other.
class WorkSurfacesAside {
 public:
  explicit WorkSurfacesAside(engine::scene::PictureSurfaces& pictures)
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
  engine::scene::PictureSurfaces& pictures_;
  engine::scene::SurfacePtr a_, b_, c_, temp_;
};

// By kind, 0 to 14.
using Effect = void (*)(const Context& e, int kind, int m);
constexpr std::array<Effect, engine::scene::kKindCount> kEffects = {
    Cut,     Copying,   Copying, Copying, Copying,  CardTurn, Dissolve, Copying,
    Copying, FallApart, Copying, Copying, SoftWipe, Fade,     HalfRows,
};

}  // namespace

void Engine::PlayTransition(int kind) {
  scene_.ComposeScreen();
  ShadeWindowArea();
  const int32_t graphicMode = scene_.State().graphicMode;
  // Fast skip shows the last frame at once, as the setting without effects does.
  if ((graphicMode != 1 && graphicMode != 2) || reader.fastSkip) kind = 0;
  // Negative numbers count as out of range: nothing is shown.
  const auto index = static_cast<uint32_t>(kind);
  if (index >= kEffects.size()) return;
  const WorkSurfacesAside aside(pictures);
  kEffects[index](*this, kind, graphicMode);
}

void Engine::FillDitherTile(int level) {
  if (!pictures.bmpWorkA) return;
  pictures.bmpWorkB = NewWorkSurface(8, 8);
  engine::scene::FillDitherMask(*pictures.bmpWorkA, *pictures.bmpWorkB, *pictures.bmpDither, level);
  pictures.bmpWorkB = nullptr;
}

}  // namespace engine
