#include "base/file_io.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>

namespace base {

namespace {

std::error_code LastError() { return {errno, std::generic_category()}; }

class FileFaultCategory : public std::error_category {
 public:
  const char* name() const noexcept override { return "file"; }
  std::string message(int fault) const override {
    switch (static_cast<FileFault>(fault)) {
      case FileFault::kNotARegularFile:
        return "not a regular file";
      case FileFault::kTooLarge:
        return "too large";
    }
    return "unknown fault";
  }
};

// Links are followed no deeper than the system follows them.
constexpr int kMaxLinks = 40;

// The file a write to `path` reaches: `path` itself, or the end of the
// chain of symbolic links that starts there (which need not exist yet).
std::optional<std::string> LinkTarget(std::string path, std::error_code& error) {
  for (int depth = 0; depth < kMaxLinks; ++depth) {
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    std::string target(static_cast<size_t>(info.st_size > 0 ? info.st_size : 256) + 1, '\0');
    const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
    if (length < 0) {
      error = LastError();
      return std::nullopt;
    }
    target.resize(static_cast<size_t>(length));
    const size_t slash = path.rfind('/');
    path =
        target.starts_with('/') || slash == std::string::npos ? target : path.substr(0, slash + 1) + target;
  }
  error = std::make_error_code(std::errc::too_many_symbolic_link_levels);
  return std::nullopt;
}

// A file descriptor that closes with its owner.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int Get() const { return fd_; }
  // Closes now, for the error a close can report.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

bool WriteAll(int fd, std::span<const uint8_t> data) {
  while (!data.empty()) {
    const ssize_t written = ::write(fd, data.data(), data.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return false;
    if (written == 0) {
      errno = EIO;
      return false;
    }
    data = data.subspan(static_cast<size_t>(written));
  }
  return true;
}

}  // namespace

std::error_code make_error_code(FileFault fault) {
  static const FileFaultCategory category;
  return {static_cast<int>(fault), category};
}

std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path, std::error_code& error,
                                                  uint64_t maxBytes) {
  error.clear();
  // Non-blocking, so that opening a pipe with no writer does not wait; only
  // regular files are read.
  Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (file.Get() < 0) {
    error = LastError();
    return std::nullopt;
  }
  struct stat info;
  if (::fstat(file.Get(), &info) != 0) {
    error = LastError();
    return std::nullopt;
  }
  if (S_ISDIR(info.st_mode))
    error = std::make_error_code(std::errc::is_a_directory);
  else if (!S_ISREG(info.st_mode))
    error = FileFault::kNotARegularFile;
  else if (static_cast<uint64_t>(info.st_size) > maxBytes)
    error = FileFault::kTooLarge;
  if (error) return std::nullopt;
  std::vector<uint8_t> bytes;
  bytes.reserve(static_cast<size_t>(info.st_size));
  uint8_t buffer[65536];
  for (;;) {
    const ssize_t count = ::read(file.Get(), buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) {
      error = LastError();
      return std::nullopt;
    }
    if (count == 0) return bytes;
    // A file that grows while it is read is held to the same bound.
    if (bytes.size() + static_cast<size_t>(count) > maxBytes) {
      error = FileFault::kTooLarge;
      return std::nullopt;
    }
    bytes.insert(bytes.end(), buffer, buffer + count);
  }
}

bool WriteFileAtomically(const std::string& path, std::span<const uint8_t> data, std::error_code& error) {
  error.clear();
  const std::optional<std::string> target = LinkTarget(path, error);
  if (!target) return false;
  struct stat old;
  const bool replaces = ::stat(target->c_str(), &old) == 0;
  if (replaces && !S_ISREG(old.st_mode)) {
    error = S_ISDIR(old.st_mode) ? std::make_error_code(std::errc::is_a_directory)
                                 : make_error_code(FileFault::kNotARegularFile);
    return false;
  }
  // The process id keeps two programs that write the same file apart.
  const std::string temporary = *target + ".tmp" + std::to_string(::getpid());
  Descriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
  if (file.Get() < 0) {
    error = LastError();
    return false;
  }
  // The file replaced keeps its owner too, as far as this user may give it:
  // a store rewritten by root stays the player's.
  if (replaces && (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) &&
      ::fchown(file.Get(), old.st_uid, old.st_gid) != 0 && errno != EPERM) {
    error = LastError();
    ::unlink(temporary.c_str());
    return false;
  }
  if ((!replaces || ::fchmod(file.Get(), old.st_mode & 07777) == 0) && WriteAll(file.Get(), data) &&
      ::fsync(file.Get()) == 0 && file.Close() && std::rename(temporary.c_str(), target->c_str()) == 0)
    return true;
  error = LastError();
  ::unlink(temporary.c_str());
  return false;
}

FolderLock::FolderLock(const std::string& path) {
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_DIRECTORY);
  if (fd_ < 0) return;
  int locked = -1;
  do locked = ::flock(fd_, LOCK_EX);
  while (locked != 0 && errno == EINTR);
  if (locked == 0) return;
  ::close(fd_);
  fd_ = -1;
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);  // closing lets the lock go
}

std::optional<std::vector<std::string>> FileNamesIn(const std::string& folder, std::error_code& error) {
  error.clear();
  std::vector<std::string> names;
  for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    std::error_code ignored;
    if (entry->is_regular_file(ignored)) names.push_back(entry->path().filename().string());
  }
  if (error) return std::nullopt;
  std::sort(names.begin(), names.end());
  return names;
}

bool SameFile(const std::string& a, const std::string& b) {
  struct stat first, second;
  return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
         first.st_ino == second.st_ino;
}

}  // namespace base
