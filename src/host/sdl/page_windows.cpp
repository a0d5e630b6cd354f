#include "host/sdl/page_windows.h"

#ifdef __EMSCRIPTEN__
#include <SDL.h>
#include <emscripten.h>

#include <span>
#include <vector>

#include "host/sdl/geometry.h"

// The page's side (web/page/windows.js); each call does nothing until it is
// there.
EM_JS(void, quenlow_page_place,
      (uint32_t id, const char* title, int mainWindow, int visible, int x, int y, int w, int h), {
        if (Module.quenlowWindows)
          Module.quenlowWindows.place(id, UTF8ToString(title), mainWindow, visible, x, y, w, h);
      });
EM_JS(void, quenlow_page_paint, (uint32_t id, const uint8_t* pixels, int x, int y, int w, int h), {
  if (Module.quenlowWindows)
    Module.quenlowWindows.paint(id, HEAPU8.subarray(pixels, pixels + w * h * 4), x, y, w, h);
});
EM_JS(void, quenlow_page_raise, (uint32_t id), {
  if (Module.quenlowWindows) Module.quenlowWindows.raise(id);
});
EM_JS(void, quenlow_page_close, (uint32_t id), {
  if (Module.quenlowWindows) Module.quenlowWindows.close(id);
});

// The page's input on one of its windows, as SDL's own would come: kind 0
// moves, 1 presses, 2 releases, 3 closes; (x, y) in the window's pixels.
extern "C" EMSCRIPTEN_KEEPALIVE void quenlow_page_input(uint32_t id, int kind, int button, int x, int y) {
  SDL_Event event{};
  if (kind == 3) {
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = id;
    event.window.event = SDL_WINDOWEVENT_CLOSE;
  } else if (kind == 0) {
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = id;
    event.motion.x = x;
    event.motion.y = y;
    event.motion.state = button ? SDL_BUTTON_LMASK : 0;
  } else {
    event.type = kind == 1 ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = id;
    event.button.button = static_cast<uint8_t>(button == 2   ? SDL_BUTTON_RIGHT
                                               : button == 1 ? SDL_BUTTON_MIDDLE
                                                             : SDL_BUTTON_LEFT);
    event.button.state = kind == 1 ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = x;
    event.button.y = y;
  }
  SDL_PushEvent(&event);
}

namespace host::sdl::page {

bool Enabled(bool mainWindow) { return !mainWindow; }

uint32_t NewId() {
  static uint32_t next = 1000;
  return next++;
}

void Place(uint32_t id, const std::string& title, bool mainWindow, bool visible, int x, int y, int w, int h) {
  quenlow_page_place(id, title.c_str(), mainWindow, visible, x, y, w, h);
}

void Paint(uint32_t id, const render::Surface& picture, int x, int y, int w, int h) {
  // The device rows are 0x00RRGGBB words; the page wants R, G, B, A bytes.
  std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
  std::vector<uint8_t> row(static_cast<size_t>(w) * 4);
  for (int r = 0; r < h; ++r) {
    ToDeviceRow(picture, y + r, x, std::span(row));
    uint8_t* out = rgba.data() + static_cast<size_t>(r) * w * 4;
    for (int c = 0; c < w; ++c) {
      out[c * 4] = row[c * 4 + 2];
      out[c * 4 + 1] = row[c * 4 + 1];
      out[c * 4 + 2] = row[c * 4];
      out[c * 4 + 3] = 255;
    }
  }
  quenlow_page_paint(id, rgba.data(), x, y, w, h);
}

void Raise(uint32_t id) { quenlow_page_raise(id); }
void Close(uint32_t id) { quenlow_page_close(id); }

}  // namespace host::sdl::page
#else
namespace host::sdl::page {

bool Enabled(bool) { return false; }
uint32_t NewId() { return 0; }
void Place(uint32_t, const std::string&, bool, bool, int, int, int, int) {}
void Paint(uint32_t, const render::Surface&, int, int, int, int) {}
void Raise(uint32_t) {}
void Close(uint32_t) {}

}  // namespace host::sdl::page
#endif
