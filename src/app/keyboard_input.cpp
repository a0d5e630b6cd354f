// The keys beside the mouse: Enter and Space are the left button at the
// pointer, Escape the right one, Ctrl holds skip mode while it is down, and
// F12 saves the picture as a screenshot. The mouse handlers decide what a
// press does, so a key does exactly what the button would. Page Up and the
// Up arrow page back through the backlog as the wheel does, Page Down and the
// Down arrow forward.
#include <cstdio>

#include "app/engine.h"
#include "platform/screenshot.h"

using platform::Key;
using platform::MouseButton;

void TForm1::FormKeyDown(Key key, int x, int y) {
  switch (key) {
    case Key::Enter:
    case Key::Space:
      Image1MouseDown(MouseButton::mbLeft, x, y);
      break;
    case Key::Escape:
      Image1MouseDown(MouseButton::mbRight, x, y);
      break;
    case Key::Control:
      timing.autoAdvance = 1;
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
  }
}

void TForm1::FormKeyUp(Key key, int x, int y) {
  switch (key) {
    case Key::Enter:
    case Key::Space:
      Image1MouseUp(MouseButton::mbLeft, x, y);
      break;
    case Key::Escape:
      Image1MouseUp(MouseButton::mbRight, x, y);
      break;
    case Key::Control:
      timing.autoAdvance = 0;
      break;
    case Key::F12:
    case Key::PageUp:
    case Key::PageDown:
    case Key::Up:
    case Key::Down:
      break;
  }
}

// The game goes on whether the file could be written or not; the player
// learns which on standard error.
void TForm1::SaveScreenshot() {
  const platform::SavedScreenshot saved = platform::SaveScreenshot(Image1);
  if (saved.path.empty()) {
    std::fprintf(stderr, "quenlow: no screenshot: %s\n", saved.error.c_str());
  } else {
    std::fprintf(stderr, "quenlow: screenshot saved as %s\n", saved.path.c_str());
  }
}
