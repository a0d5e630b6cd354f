#include "x_display.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace testsupport {

namespace {
pid_t Spawn(const char* shellCommand, int stdoutFd = -1) {
  pid_t pid = fork();
  if (pid == 0) {
    setpgid(0, 0);
    if (stdoutFd >= 0) dup2(stdoutFd, 1);
    execl("/bin/sh", "sh", "-c", shellCommand, static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

void Stop(pid_t pid) {
  if (pid <= 0) return;
  kill(-pid, SIGTERM);
  for (int i = 0; i < 50; ++i) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  kill(-pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

// Whether a window manager has said so on the root window within seconds.
bool WindowManagerRunning(const std::string& name) {
  Display* display = XOpenDisplay(name.c_str());
  if (!display) return false;
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  bool running = false;
  for (int i = 0; i < 250 && !running; ++i) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type, &format,
                           &count, &left, &data) == Success &&
        count == 1)
      running = true;
    if (data) XFree(data);
    if (!running) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  XCloseDisplay(display);
  return running;
}

}  // namespace

XDisplay::XDisplay(DisplayKind kind) {
  if (const char* display = std::getenv("DISPLAY");
      kind == DisplayKind::SessionOrXvfb && display && *display) {
    name_ = display;
    return;
  }
  // -displayfd lets Xvfb choose a free display and tell which.
  int fds[2];
  if (pipe(fds) != 0) return;
  std::string command =
      "exec Xvfb -displayfd " + std::to_string(fds[1]) + " -screen 0 1280x1024x24 -nolisten tcp";
  xvfb_ = Spawn(command.c_str());
  close(fds[1]);
  char buffer[32] = {};
  ssize_t n = read(fds[0], buffer, sizeof buffer - 1);
  close(fds[0]);
  if (n > 0) name_ = ":" + std::to_string(std::atoi(buffer));
  if (kind != DisplayKind::XvfbWithOpenbox || name_.empty()) return;
  windowManager_ = Spawn(("DISPLAY=" + name_ + " exec openbox --sm-disable 2>/dev/null").c_str());
  if (!WindowManagerRunning(name_)) name_.clear();
}

XDisplay::~XDisplay() {
  Stop(windowManager_);
  Stop(xvfb_);
}

std::string XDisplay::LegacyName(unsigned long window) const {
  Display* display = XOpenDisplay(name_.c_str());
  if (!display) return {};
  std::string name;
  XTextProperty text;
  if (XGetWMName(display, window, &text) != 0) {
    char** list = nullptr;
    int count = 0;
    if (Xutf8TextPropertyToTextList(display, &text, &list, &count) == Success && count > 0) name = list[0];
    if (list) XFreeStringList(list);
    XFree(text.value);
  }
  XCloseDisplay(display);
  return name;
}

bool XDisplay::PressCloseBox(unsigned long window) const {
  Display* display = XOpenDisplay(name_.c_str());
  if (!display) return false;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  const bool sent = XSendEvent(display, window, False, NoEventMask, &event) != 0;
  XCloseDisplay(display);
  return sent;
}

// `env` lets the command start with variable assignments.
Background::Background(const std::string& command) { pid_ = Spawn(("exec env " + command).c_str()); }

Background::~Background() { Stop(pid_); }

bool Background::Running() const {
  // An ended child still answers kill until it is waited for, so waitpid must tell the two apart.
  return pid_ > 0 && kill(pid_, 0) == 0 && waitpid(pid_, nullptr, WNOHANG) == 0;
}

int Background::Wait(double seconds) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      // Once reaped, the id may go to another process, so the destructor must not signal it.
      pid_ = -1;
      return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return -1;
}

}  // namespace testsupport
