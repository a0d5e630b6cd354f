// A real X display for windowed tests: the one of the session when there is
// one, else an Xvfb that the test starts and stops.
#pragma once

#include <sys/types.h>

#include <string>

namespace testsupport {

// The session's display or an Xvfb of 1280x1024 of the test's own; or one
// of its own always, with the openbox window manager on it.
enum class DisplayKind { SessionOrXvfb, XvfbWithOpenbox };

class XDisplay {
 public:
  explicit XDisplay(DisplayKind kind = DisplayKind::SessionOrXvfb);
  ~XDisplay();
  XDisplay(const XDisplay&) = delete;
  XDisplay& operator=(const XDisplay&) = delete;

  bool Ready() const { return !name_.empty(); }
  const std::string& Name() const { return name_; }
  // "DISPLAY=:N " to put in front of a command.
  std::string Env() const { return "DISPLAY=" + name_ + " "; }
  // What a click on a window's close box makes the window manager send: the
  // WM_DELETE_WINDOW message. (Under a bare Xvfb no window manager draws
  // close boxes.) False when the display cannot be reached.
  bool PressCloseBox(unsigned long window) const;
  // The window's WM_NAME as older window managers read it, in UTF-8; empty
  // when it has none that converts.
  std::string LegacyName(unsigned long window) const;

 private:
  std::string name_;
  pid_t xvfb_ = -1;
  pid_t windowManager_ = -1;
};

// A program started in the background with its process id, stopped (SIGTERM,
// then SIGKILL) when this goes.
class Background {
 public:
  explicit Background(const std::string& command);
  ~Background();
  pid_t Pid() const { return pid_; }
  bool Running() const;
  // Waits for the program to end; its exit status, or -1 after `seconds`.
  int Wait(double seconds);

 private:
  pid_t pid_ = -1;
};

}  // namespace testsupport
