// quenlow-demo-probe: measures from outside how long a program takes from
// exec to its first window on an X display, and to a given colour at a given
// place of that window; it reads the window's pixels from the X server, so
// the time is until the picture is really on screen.
//
//   quenlow-demo-probe X Y R G B -- COMMAND [ARGUMENTS...]
//
// Prints "window MS" and "picture MS" (or "picture none" after 10 s), then
// the resident memory of the program (VmRSS, VmHWM), ends it and exits.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

int IgnoreXError(Display*, XErrorEvent*) { return 0; }

std::optional<long> WindowPid(Display* display, Window window, Atom pidAtom) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                         &data) != Success ||
      !data)
    return std::nullopt;
  std::optional<long> pid;
  if (count == 1 && format == 32) pid = *reinterpret_cast<long*>(data);
  XFree(data);
  return pid;
}

// The program's viewable top-level window, if it has one yet.
std::optional<Window> FindWindow(Display* display, pid_t pid, Atom pidAtom) {
  Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, root, &root, &parent, &children, &count)) return std::nullopt;
  std::optional<Window> found;
  for (unsigned i = 0; i < count && !found; ++i) {
    XWindowAttributes attributes;
    if (WindowPid(display, children[i], pidAtom) == pid &&
        XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable)
      found = children[i];
  }
  if (children) XFree(children);
  return found;
}

std::optional<unsigned long> PixelAt(Display* display, Window window, int x, int y) {
  XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
  if (!image) return std::nullopt;
  unsigned long pixel = XGetPixel(image, 0, 0);
  XDestroyImage(image);
  return pixel;
}

bool Near(unsigned long pixel, const int want[3], int tolerance) {
  const int got[3] = {int(pixel >> 16 & 255), int(pixel >> 8 & 255), int(pixel & 255)};
  for (int i = 0; i < 3; ++i)
    if (std::abs(got[i] - want[i]) > tolerance) return false;
  return true;
}

std::string StatusLine(pid_t pid, const char* key) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(key, 0) == 0) return line;
  return std::string(key) + " ?";
}

double Ms(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 8 || std::strcmp(argv[6], "--") != 0) {
    std::fputs("Usage: quenlow-demo-probe X Y R G B -- COMMAND [ARGUMENTS...]\n", stderr);
    return 2;
  }
  const int x = std::atoi(argv[1]), y = std::atoi(argv[2]);
  const int want[3] = {std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5])};
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fputs("quenlow-demo-probe: no X display\n", stderr);
    return 1;
  }
  XSetErrorHandler(IgnoreXError);
  const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);

  const Clock::time_point start = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    execvp(argv[7], argv + 7);
    _exit(127);
  }
  std::optional<Clock::time_point> windowAt, pictureAt;
  std::optional<Window> window;
  while (!pictureAt && Ms(start, Clock::now()) < 10000) {
    if (!window) {
      window = FindWindow(display, pid, pidAtom);
      if (window) windowAt = Clock::now();
    }
    if (window) {
      auto pixel = PixelAt(display, *window, x, y);
      if (pixel && Near(*pixel, want, 12)) pictureAt = Clock::now();
    }
    if (waitpid(pid, nullptr, WNOHANG) == pid) break;
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  if (windowAt)
    std::printf("window %.1f\n", Ms(start, *windowAt));
  else
    std::printf("window none\n");
  if (pictureAt)
    std::printf("picture %.1f\n", Ms(start, *pictureAt));
  else
    std::printf("picture none\n");
  std::printf("%s\n%s\n", StatusLine(pid, "VmRSS").c_str(), StatusLine(pid, "VmHWM").c_str());
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  XCloseDisplay(display);
  return pictureAt ? 0 : 1;
}
