// A real X display for windowed tests: the one of the session when there is
// one, else an Xvfb that the test starts and stops.
#pragma once

#include <sys/types.h>

#include <string>

namespace testsupport {

class XDisplay {
 public:
  XDisplay();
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

 private:
  std::string name_;
  pid_t xvfb_ = -1;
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
