#include "engine/menus/save_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "base/file_io.h"

namespace engine::menus {

namespace {

std::string DataHome() {
  // A relative XDG_DATA_HOME is no folder the base directory rules allow.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') return xdg;
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/.local/share";
}

std::string FolderName(const std::string& gameRoot) {
  char resolved[PATH_MAX];
  std::string path = realpath(gameRoot.c_str(), resolved) ? resolved : gameRoot;
  std::string name = std::filesystem::path(path).filename().string();
  return name.empty() || name == "." || name == ".." ? "game" : name;
}

}  // namespace

std::string PerUserFolder(const std::string& gameRoot) {
  return DataHome() + "/quenlow/" + FolderName(gameRoot);
}

SaveFolder::SaveFolder(const std::string& gameRoot, const std::string& chosen) {
  if (!chosen.empty()) {
    folder_.SetRoot(chosen);
  } else if (access(gameRoot.c_str(), W_OK) == 0) {
    folder_.SetRoot(gameRoot);
  } else {
    folder_.SetRoot(PerUserFolder(gameRoot));
    behind_.emplace(gameRoot);
    untold_ = true;
  }
}

const base::GameFiles* SaveFolder::Holding(std::string_view name) const {
  if (folder_.CanOpen(name)) return &folder_;
  if (behind_ && behind_->CanOpen(name)) return &*behind_;
  return nullptr;
}

bool SaveFolder::CanOpen(std::string_view name) const { return Holding(name) != nullptr; }

int64_t SaveFolder::Read(std::string_view name, std::span<uint8_t> buffer) const {
  const base::GameFiles* files = Holding(name);
  return files ? files->ReadAt(name, 0, buffer) : -1;
}

std::optional<std::vector<uint8_t>> SaveFolder::ReadUpTo(std::string_view name, size_t maxBytes) const {
  const base::GameFiles* files = Holding(name);
  const auto path = files ? files->Resolve(name) : std::nullopt;
  if (!path) return std::nullopt;
  std::error_code error;
  const uintmax_t size = std::filesystem::file_size(*path, error);
  std::vector<uint8_t> bytes(error ? maxBytes : static_cast<size_t>(std::min<uintmax_t>(size, maxBytes)));
  const int64_t count = files->ReadAt(name, 0, bytes);
  if (count < 0) return std::nullopt;
  bytes.resize(static_cast<size_t>(count));
  return bytes;
}

std::string SaveFolder::ReadFault(std::string_view name) const {
  const auto path = folder_.ResolveForWrite(name);
  if (!path) return {};
  const int fd = ::open(path->c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd >= 0) {
    ::close(fd);
    return {};
  }
  if (errno == ENOENT || errno == ENOTDIR) return {};
  return *path + ": " + std::error_code(errno, std::generic_category()).message();
}

std::string SaveFolder::Write(std::string_view name, std::span<const uint8_t> data) {
  if (untold_) {
    untold_ = false;
    std::fprintf(stderr, "quenlow: the game folder cannot be written; saves go to %s\n", Folder().c_str());
  }
  std::error_code error;
  std::filesystem::create_directories(Folder(), error);
  if (error) return Folder() + ": " + error.message();
  const auto path = folder_.ResolveForWrite(name);
  if (!path) return Folder() + "/" + base::DisplayPath(name) + ": not a file name of this folder";
  if (base::WriteFileAtomically(*path, data, error)) return {};
  return *path + ": " + error.message();
}

}  // namespace engine::menus
