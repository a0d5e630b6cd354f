#include "host/sdl/x11_window_kind.h"

#include <SDL_syswm.h>

#ifdef __EMSCRIPTEN__
namespace host::sdl {

void TellWindowKind(SDL_Window*, WindowRole, SDL_Window*) {}
void TellLegacyName(SDL_Window*, const std::string&) {}

}  // namespace host::sdl
#else
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <array>

namespace host::sdl {

namespace {

struct X11Window {
  Display* display = nullptr;
  ::Window id = 0;
};

X11Window Of(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
  return {info.info.x11.display, info.info.x11.window};
}

void SetAtom(const X11Window& w, const char* property, const char* value) {
  Atom atom = XInternAtom(w.display, value, False);
  XChangeProperty(w.display, w.id, XInternAtom(w.display, property, False), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&atom), 1);
}

// The Motif hints that a window manager reads for the buttons of a frame:
// a title and a border, moved and closed, never minimized or maximized.
void CloseBoxOnly(const X11Window& w) {
  constexpr unsigned long kFunctions = 1, kDecorations = 2;
  constexpr unsigned long kMove = 4, kClose = 32;
  constexpr unsigned long kBorder = 2, kTitle = 8, kMenu = 16;
  std::array<unsigned long, 5> hints{kFunctions | kDecorations, kMove | kClose, kBorder | kTitle | kMenu, 0, 0};
  const Atom motif = XInternAtom(w.display, "_MOTIF_WM_HINTS", False);
  XChangeProperty(w.display, w.id, motif, motif, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(hints.data()), static_cast<int>(hints.size()));
}

}  // namespace

void TellWindowKind(SDL_Window* window, WindowRole role, SDL_Window* owner) {
  const X11Window w = Of(window);
  if (!w.display) return;
  const X11Window main = Of(owner);
  switch (role) {
    case WindowRole::FloatingText:
      SetAtom(w, "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_UTILITY");
      break;
    case WindowRole::Settings:
    case WindowRole::Options:
    case WindowRole::FileDialog:
      SetAtom(w, "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_DIALOG");
      CloseBoxOnly(w);
      break;
    case WindowRole::Main:
    case WindowRole::VariableEditor:
      return;
  }
  if (main.display && main.id != w.id) XSetTransientForHint(w.display, w.id, main.id);
  XFlush(w.display);
}

void TellLegacyName(SDL_Window* window, const std::string& utf8) {
  const X11Window w = Of(window);
  if (!w.display) return;
  char* list[] = {const_cast<char*>(utf8.c_str())};
  XTextProperty text;
  if (Xutf8TextListToTextProperty(w.display, list, 1, XStdICCTextStyle, &text) < Success) return;
  XSetWMName(w.display, w.id, &text);
  XFree(text.value);
  XFlush(w.display);
}

}  // namespace host::sdl
#endif
