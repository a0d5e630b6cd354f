// The keys beside the mouse: Enter and Space are the left button at the
// pointer, Escape the right one, Ctrl holds skip mode, made fast, while it is
// down and Tab switches fast skip on and off, A switches auto-advance, H
// hides the message window, F1 opens the options and F12 saves the picture
// as a screenshot. The mouse handlers decide what a press does, so a key
// does exactly what the button would. Page Up and the Up arrow page back
// through the backlog as the wheel does, Page Down and the Down arrow forward.
#include <cstdio>

#include "engine/engine.h"
#include "host/screenshot.h"

namespace engine {

using host::Key;
using host::MouseButton;

void Engine::KeyDown(Key key, int x, int y) {
  // Any key brings the hidden window back, and does nothing more.
  if (ShowHiddenWindow()) return;
  if (key != Key::A && key != Key::Control && key != Key::Tab) SetAutoAdvance(false);
  switch (key) {
    case Key::Enter:
    case Key::Space:
      MouseDown(MouseButton::mbLeft, x, y);
      break;
    case Key::Escape:
      MouseDown(MouseButton::mbRight, x, y);
      break;
    case Key::Control:
      timing.skipMode = 1;
      SetFastSkip(true);
      break;
    case Key::Tab:
      SetFastSkip(!reader.fastSkip);
      break;
    case Key::F12:
      SaveScreenshot();
      break;
    case Key::PageUp:
    case Key::Up:
      BacklogBack();
      break;
    case Key::PageDown:
    case Key::Down:
      BacklogForward();
      break;
    case Key::A:
      SetAutoAdvance(!reader.autoAdvance);
      break;
    case Key::H:
      HideMessageWindow();
      break;
    case Key::F1:
      OpenOptionsWindow();
      break;
  }
}

void Engine::KeyUp(Key key, int x, int y) {
  switch (key) {
    case Key::Enter:
    case Key::Space:
      MouseUp(MouseButton::mbLeft, x, y);
      break;
    case Key::Escape:
      MouseUp(MouseButton::mbRight, x, y);
      break;
    case Key::Control:
      timing.skipMode = 0;
      SetFastSkip(false);
      break;
    case Key::F12:
    case Key::PageUp:
    case Key::PageDown:
    case Key::Up:
    case Key::Down:
    case Key::A:
    case Key::H:
    case Key::F1:
    case Key::Tab:
      break;
  }
}

// The game goes on whether the file could be written or not; the player
// learns which on standard error.
void Engine::SaveScreenshot() {
  const host::SavedScreenshot saved = host::SaveScreenshot(windowPicture);
  if (saved.path.empty()) {
    std::fprintf(stderr, "quenlow: no screenshot: %s\n", saved.error.c_str());
  } else {
    std::fprintf(stderr, "quenlow: screenshot saved as %s\n", saved.path.c_str());
  }
}

}  // namespace engine
