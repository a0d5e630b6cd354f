#include "host/sdl/message_box.h"

#ifdef __EMSCRIPTEN__
namespace host::sdl {

// The page's alert: no helper process to end.
void ShowErrorBox(const char* title, const char* utf8, SDL_Window* parent) {
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title, utf8, parent);
}

}  // namespace host::sdl
#else

#include <fcntl.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>

namespace host::sdl {

namespace {

// Everything the signal handler reads, set before the box is shown; the
// handler itself only opens, reads, kills and raises.
constexpr int kMaxChildren = 64;
char childrenFile[64];
pid_t childrenBefore[kMaxChildren];
int childrenBeforeCount = 0;

// The children of the thread that shows the box, from the kernel's list.
int ReadChildren(pid_t* children) {
  const int fd = ::open(childrenFile, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  char text[1024];
  const ssize_t length = ::read(fd, text, sizeof text);
  ::close(fd);
  int count = 0;
  pid_t pid = 0;
  for (ssize_t i = 0; i < length && count < kMaxChildren; ++i) {
    if (text[i] >= '0' && text[i] <= '9') {
      pid = pid * 10 + (text[i] - '0');
    } else if (pid != 0) {
      children[count++] = pid;
      pid = 0;
    }
  }
  return count;
}

void EndWithTheBox(int signal) {
  pid_t children[kMaxChildren];
  const int count = ReadChildren(children);
  for (int i = 0; i < count; ++i) {
    bool before = false;
    for (int j = 0; j < childrenBeforeCount; ++j) before = before || children[i] == childrenBefore[j];
    if (!before) ::kill(children[i], SIGTERM);
  }
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

}  // namespace

void ShowErrorBox(const char* title, const char* utf8, SDL_Window* parent) {
  std::snprintf(childrenFile, sizeof childrenFile, "/proc/self/task/%ld/children",
                static_cast<long>(::syscall(SYS_gettid)));
  childrenBeforeCount = ReadChildren(childrenBefore);
  struct sigaction ending {};
  ending.sa_handler = EndWithTheBox;
  sigemptyset(&ending.sa_mask);
  struct sigaction oldTerm {
  }, oldInt{};
  ::sigaction(SIGTERM, &ending, &oldTerm);
  ::sigaction(SIGINT, &ending, &oldInt);
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title, utf8, parent);
  ::sigaction(SIGTERM, &oldTerm, nullptr);
  ::sigaction(SIGINT, &oldInt, nullptr);
}

}  // namespace host::sdl
#endif
