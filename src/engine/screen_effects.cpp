// The special command's four short effects: the shake of the main picture,
// the band, the white strobe and the white flash. Each blocks with plain
// sleeps until it is over; timer ticks and clicks wait until it returns.
#include "engine/screen_effects.h"

#include <algorithm>
#include <utility>

#include "engine/command_table.h"
#include "engine/context.h"
#include "engine/engine.h"

namespace engine {

using render::PixelFormat;
using render::Rect;
using render::Surface;

Band ParseBand(std::string_view argument, int frameHeight) {
  // The byte after the "2" separates, whatever it is.
  const std::string_view rest = argument.substr(std::min<size_t>(2, argument.size()));
  const size_t comma = rest.find(',');
  if (comma == std::string_view::npos) return {0, frameHeight};
  int top = std::clamp(engine::ReadNumber(rest), 0, frameHeight);
  int bottom = std::clamp(engine::ReadNumber(rest.substr(comma + 1)), 0, frameHeight);
  if (top > bottom) std::swap(top, bottom);
  return {top, bottom};
}

void DarkenOutsideBand(Surface& frame, Band band) {
  for (int y = 0; y < frame.Height(); ++y) {
    if (y >= band.top && y < band.bottom) continue;
    auto row = frame.ScanLine(y);
    for (uint8_t& channel : row.first(std::min(row.size(), static_cast<size_t>(frame.Width()) * 3)))
      channel = static_cast<uint8_t>(channel >> 1);
  }
}

namespace {

constexpr int kShakeAmplitude = 20;
constexpr int kShakeStepMs = 50;
constexpr int kStrobeFlashes = 7;
constexpr int kStrobeMs = 20;
constexpr int kFlashMs = 50;

// Ten jumps of the picture inside the main window, up first, and back.
// The window itself stays: a window manager may refuse a program's moves
// and pay them back elsewhere, and some desktops allow none.
void Shake(const Context& e) {
  host::Window& window = e.MainWindow();
  for (int k = 20; k >= 2; k -= 2) {
    window.SetPictureShift(k & 2 ? kShakeAmplitude : -kShakeAmplitude);
    e.ops.UpdateWindow();
    e.Platform().Sleep(kShakeStepMs);
  }
  window.SetPictureShift(0);
  e.ops.UpdateWindow();
}

// Every line outside the band at half brightness, in the composed frame
// itself: it stays so until the frame is composed again.
void DarkenAllButBand(const Context& e, std::string_view argument) {
  Surface frame = *e.pictures.bmpScreen;
  frame.SetPixelFormat(PixelFormat::pf24bit);
  engine::DarkenOutsideBand(frame, engine::ParseBand(argument, frame.Height()));
  e.pictures.bmpScreen->Draw(0, 0, frame);
  e.windowPicture.Draw(0, 0, *e.pictures.bmpScreen);
  e.ops.UpdateWindow();
}

// The main picture all white for `ms`, then what it showed before.
void WhiteFor(const Context& e, const Surface& shown, int ms) {
  e.windowPicture.FillRect(Rect{0, 0, e.windowPicture.Width(), e.windowPicture.Height()},
                           render::SolidBrush(render::clWhite));
  e.ops.UpdateWindow();
  e.Platform().Sleep(ms);
  e.windowPicture.Draw(0, 0, shown);
  e.ops.UpdateWindow();
}

void Strobe(const Context& e) {
  const Surface shown = e.windowPicture;
  for (int i = 0; i < kStrobeFlashes; ++i) {
    WhiteFor(e, shown, kStrobeMs);
    e.Platform().Sleep(kStrobeMs);
  }
}

void Flash(const Context& e) {
  const Surface shown = e.windowPicture;
  WhiteFor(e, shown, kFlashMs);
}

}  // namespace

void Engine::RunSpecial(std::string_view text) {
  switch (text.empty() ? '\0' : text[0]) {
    case '1':
      Shake(*this);
      break;
    case '2':
      DarkenAllButBand(*this, text);
      break;
    case '3':
      Strobe(*this);
      break;
    case '4':
      Flash(*this);
      break;
    default:
      break;  // no effect
  }
}

}  // namespace engine
