#include "base/game_files.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstdio>
#include <memory>

#include "base/code_page.h"
#include "base/file_io.h"

namespace base {

namespace {

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto fold = [](unsigned char c) { return c >= 'a' && c <= 'z' ? c - 32 : c; };
    if (fold(static_cast<unsigned char>(a[i])) != fold(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

bool Exists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0;
}

bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// The next separator at or after `from`, skipping the second bytes of
// two-byte characters.
size_t NextSeparator(std::string_view path, size_t from) {
  for (size_t i = from; i < path.size(); ++i) {
    if (IsLeadByte(static_cast<unsigned char>(path[i]))) {
      ++i;
    } else if (path[i] == '\\' || path[i] == '/') {
      return i;
    }
  }
  return path.size();
}

// The entry of `folder` whose name is `name`: the exact name when it exists,
// else the first that differs from it only in ASCII case. A name in
// Shift-JIS also finds the entry of the same name in UTF-8, as files copied
// onto this system carry.
std::optional<std::string> FindEntry(const std::string& folder, std::string_view name) {
  std::string exact = folder + "/" + std::string(name);
  if (Exists(exact)) return exact;
  std::string utf8 = base::SjisToUtf8(name);
  std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), closedir);
  if (!dir) return std::nullopt;
  while (dirent* entry = readdir(dir.get())) {
    if (EqualsIgnoringAsciiCase(entry->d_name, name) || EqualsIgnoringAsciiCase(entry->d_name, utf8))
      return folder + "/" + entry->d_name;
  }
  return std::nullopt;
}

// Splits an engine path at "\" and "/" into its components; nullopt for an
// absolute path or one that climbs out with "..".
std::optional<std::vector<std::string_view>> Components(std::string_view path) {
  if (path.empty() || path[0] == '\\' || path[0] == '/') return std::nullopt;
  if (path.size() >= 2 && path[1] == ':') return std::nullopt;  // a drive letter
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = NextSeparator(path, start);
    std::string_view part = path.substr(start, end - start);
    if (part == "..") return std::nullopt;
    if (!part.empty() && part != ".") parts.push_back(part);
    start = end + 1;
  }
  if (parts.empty()) return std::nullopt;
  return parts;
}

}  // namespace

std::optional<std::string> GameFiles::Resolve(std::string_view enginePath) const {
  auto parts = Components(enginePath);
  if (!parts) return std::nullopt;
  std::string current = root_;
  for (std::string_view part : *parts) {
    auto next = FindEntry(current, part);
    if (!next) return std::nullopt;
    current = std::move(*next);
  }
  return current;
}

std::optional<std::string> GameFiles::ResolveForWrite(std::string_view enginePath) const {
  auto parts = Components(enginePath);
  if (!parts) return std::nullopt;
  std::string folder = root_;
  for (size_t i = 0; i + 1 < parts->size(); ++i) {
    auto next = FindEntry(folder, (*parts)[i]);
    if (!next) return std::nullopt;
    folder = std::move(*next);
  }
  if (auto existing = FindEntry(folder, parts->back())) return existing;
  return folder + "/" + std::string(parts->back());
}

bool GameFiles::NamedExactly(std::string_view enginePath) const {
  auto parts = Components(enginePath);
  if (!parts) return false;
  std::string current = root_;
  for (std::string_view part : *parts) {
    std::string exact = current + "/" + std::string(part), utf8 = current + "/" + base::SjisToUtf8(part);
    if (Exists(exact)) {
      current = std::move(exact);
    } else if (Exists(utf8)) {
      current = std::move(utf8);
    } else {
      return false;
    }
  }
  return true;
}

bool GameFiles::CanOpen(std::string_view enginePath) const {
  auto path = Resolve(enginePath);
  if (!path) return false;
  FILE* file = std::fopen(path->c_str(), "rb");
  if (!file) return false;
  // A folder opens on this system but reads nothing; the game asks for files.
  struct stat info;
  bool regular = fstat(fileno(file), &info) == 0 && S_ISREG(info.st_mode);
  std::fclose(file);
  return regular;
}

std::optional<std::vector<uint8_t>> GameFiles::ReadAll(std::string_view enginePath) const {
  if (!CanOpen(enginePath)) return std::nullopt;
  std::error_code error;
  return ReadWholeFile(*Resolve(enginePath), error);
}

int64_t GameFiles::ReadAt(std::string_view enginePath, int64_t offset, std::span<uint8_t> buffer) const {
  if (!CanOpen(enginePath)) return -1;
  auto path = Resolve(enginePath);
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path->c_str(), "rb"), std::fclose);
  if (!file) return -1;
  if (offset < 0 || fseeko(file.get(), offset, SEEK_SET) != 0) return 0;
  return static_cast<int64_t>(std::fread(buffer.data(), 1, buffer.size(), file.get()));
}

bool GameFiles::WriteAtomic(std::string_view enginePath, std::span<const uint8_t> data) const {
  auto path = ResolveForWrite(enginePath);
  std::error_code error;
  return path && WriteFileAtomically(*path, data, error);
}

std::string DisplayPath(std::string_view enginePath) {
  std::string path(enginePath);
  for (size_t i = NextSeparator(path, 0); i < path.size(); i = NextSeparator(path, i + 1)) path[i] = '/';
  return base::SjisToUtf8(path);
}

}  // namespace base
