#include "platform/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>

namespace platform {

namespace {

// Call this straight after the failing call, since any later library call may change errno.
std::error_code LastError() { return {errno, std::generic_category()}; }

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
    // Cleared before closing, so the destructor cannot close the same number again, even when this
    // close fails.
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

// Loops because write may accept only part of the data; on false, errno holds the reason.
bool WriteAll(int fd, std::span<const uint8_t> data) {
  while (!data.empty()) {
    const ssize_t written = ::write(fd, data.data(), data.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return false;
    if (written == 0) {
      // A write of zero bytes sets no errno, so one is supplied for LastError to report.
      errno = EIO;
      return false;
    }
    data = data.subspan(static_cast<size_t>(written));
  }
  return true;
}

}  // namespace

std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path, std::error_code& error) {
  error.clear();
  Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.Get() < 0) {
    error = LastError();
    return std::nullopt;
  }
  struct stat info;
  if (::fstat(file.Get(), &info) != 0) {
    error = LastError();
    return std::nullopt;
  }
  std::vector<uint8_t> bytes;
  if (S_ISREG(info.st_mode)) bytes.reserve(static_cast<size_t>(info.st_size));
  uint8_t buffer[65536];
  for (;;) {
    const ssize_t count = ::read(file.Get(), buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) {
      error = LastError();
      return std::nullopt;
    }
    if (count == 0) return bytes;
    bytes.insert(bytes.end(), buffer, buffer + count);
  }
}

bool WriteFileAtomically(const std::string& path, std::span<const uint8_t> data, std::error_code& error) {
  error.clear();
  // The process id keeps two programs that write the same file apart.
  const std::string temporary = path + ".tmp" + std::to_string(::getpid());
  Descriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
  if (file.Get() < 0) {
    error = LastError();
    return false;
  }
  if (WriteAll(file.Get(), data) && ::fsync(file.Get()) == 0 && file.Close() &&
      std::rename(temporary.c_str(), path.c_str()) == 0)
    return true;
  error = LastError();
  ::unlink(temporary.c_str());
  return false;
}

std::optional<std::vector<std::string>> FileNamesIn(const std::string& folder, std::error_code& error) {
  error.clear();
  std::vector<std::string> names;
  for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    // An entry whose type cannot be determined is left out without failing the whole listing.
    std::error_code ignored;
    if (entry->is_regular_file(ignored)) names.push_back(entry->path().filename().string());
  }
  if (error) return std::nullopt;
  // Directory iteration has no defined order.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace platform
