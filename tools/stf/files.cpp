#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <iostream>

#include "base/file_io.h"
#include "commands.h"

namespace stf {

void Report(std::string_view message) { std::cerr << "quenlow-stf: " << message << "\n"; }

int ReportFaults(const std::vector<std::string>& faults, std::string_view outcome) {
  for (const std::string& fault : faults) Report(fault);
  Report(outcome);
  return kExitBadData;
}

std::optional<std::vector<uint8_t>> ReadOrReport(const std::string& path, uint64_t maxBytes,
                                                 std::string_view what) {
  std::error_code error;
  std::optional<std::vector<uint8_t>> bytes = base::ReadWholeFile(path, error, maxBytes);
  if (error == base::FileFault::kTooLarge)
    Report("cannot read " + path + ": it is larger than the " + std::to_string(maxBytes) + " bytes of " +
           std::string(what));
  else if (!bytes)
    Report("cannot read " + path + ": " + error.message());
  return bytes;
}

bool WriteOrReport(const std::string& path, std::span<const uint8_t> data) {
  std::error_code error;
  if (base::WriteFileAtomically(path, data, error)) return true;
  Report("cannot write " + path + ": " + error.message());
  return false;
}

namespace {

std::string Reason(int fault) { return std::error_code(fault, std::generic_category()).message(); }

bool WriteWhole(int fd, std::span<const uint8_t> data) {
  while (!data.empty()) {
    const ssize_t written = ::write(fd, data.data(), data.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      if (written == 0) errno = EIO;
      return false;
    }
    data = data.subspan(static_cast<size_t>(written));
  }
  return true;
}

}  // namespace

bool WriteAllOrNone(const std::vector<Output>& outputs) {
  std::vector<mode_t> modes;
  for (const Output& output : outputs) {
    struct stat info;
    if (::lstat(output.path.c_str(), &info) != 0) {
      if (errno != ENOENT) return Report("cannot write " + output.path + ": " + Reason(errno)), false;
      modes.push_back(0);  // a new file: the umask decides its mode
      continue;
    }
    if (S_ISLNK(info.st_mode))
      return Report("cannot write " + output.path + ": it is a symbolic link, which is not followed"), false;
    if (!S_ISREG(info.st_mode))
      return Report("cannot write " + output.path + ": it is not a regular file"), false;
    modes.push_back(info.st_mode & 07777);
  }
  std::vector<std::string> temporaries;
  const auto fail = [&](const std::string& path, int fault) {
    for (const std::string& temporary : temporaries) ::unlink(temporary.c_str());
    Report("cannot write " + path + ": " + Reason(fault));
    return false;
  };
  for (size_t i = 0; i < outputs.size(); ++i) {
    const std::string temporary = outputs[i].path + ".tmp" + std::to_string(::getpid());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return fail(outputs[i].path, errno);
    temporaries.push_back(temporary);
    struct stat old;
    const bool replaces = ::lstat(outputs[i].path.c_str(), &old) == 0;
    const bool written =
        (!replaces || ::fchmod(fd, modes[i]) == 0) && WriteWhole(fd, outputs[i].data) && ::fsync(fd) == 0;
    const int fault = errno;
    if (::close(fd) != 0 && written) return fail(outputs[i].path, errno);
    if (!written) return fail(outputs[i].path, fault);
  }
  for (size_t i = 0; i < outputs.size(); ++i)
    if (std::rename(temporaries[i].c_str(), outputs[i].path.c_str()) != 0) {
      const int fault = errno;
      temporaries.erase(temporaries.begin(), temporaries.begin() + static_cast<long>(i));
      return fail(outputs[i].path, fault);
    }
  return true;
}

}  // namespace stf
