#include "host/screenshot.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "base/file_io.h"
#include "render/png_file.h"

namespace host {

namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string Home() {
  const std::string home = Environment("HOME");
  return home.empty() ? "." : home;
}

// The value of the XDG_PICTURES_DIR line of user-dirs.dirs: a quoted
// absolute path, or one that starts with "$HOME/".
std::string FromUserDirs() {
  std::string config = Environment("XDG_CONFIG_HOME");
  if (!config.starts_with('/')) config = Home() + "/.config";
  std::error_code error;
  const auto file = base::ReadWholeFile(config + "/user-dirs.dirs", error);
  if (!file) return {};
  const std::string_view text(reinterpret_cast<const char*>(file->data()), file->size());
  constexpr std::string_view kKey = "XDG_PICTURES_DIR=\"";
  for (size_t start = 0; start < text.size();) {
    const size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (!line.starts_with(kKey)) continue;
    line.remove_prefix(kKey.size());
    line = line.substr(0, line.find('"'));
    if (line.starts_with("$HOME/")) return Home() + std::string(line.substr(5));
    if (line.starts_with("/")) return std::string(line);
  }
  return {};
}

}  // namespace

std::string PicturesFolder() {
  // The XDG rules ignore a relative value: it would land wherever the game runs.
  if (std::string folder = Environment("XDG_PICTURES_DIR"); folder.starts_with('/')) return folder;
  if (std::string folder = FromUserDirs(); !folder.empty()) return folder;
  return Home() + "/Pictures";
}

std::string ScreenshotName(const std::tm& local, int serial) {
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::string name = std::string("quenlow-") + stamp;
  if (serial > 1) name += "-" + std::to_string(serial);
  return name + ".png";
}

SavedScreenshot SaveScreenshot(const render::Surface& picture) {
  const std::string folder = PicturesFolder();
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return {{}, "the folder " + folder + " cannot be made: " + error.message()};
  std::vector<uint8_t> png;
  try {
    png = render::WritePng(picture);
  } catch (const std::exception& failure) {
    return {{}, failure.what()};
  }
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  int serial = 1;
  std::string path = folder + "/" + ScreenshotName(local, serial);
  // A name is taken by whatever stands there, a link to nothing too: a
  // screenshot is never written through a link to somewhere else.
  const auto taken = [&error](const std::string& name) {
    const std::filesystem::file_type type = std::filesystem::symlink_status(name, error).type();
    return type != std::filesystem::file_type::not_found && type != std::filesystem::file_type::none;
  };
  while (taken(path)) path = folder + "/" + ScreenshotName(local, ++serial);
  if (!base::WriteFileAtomically(path, png, error))
    return {{}, path + " cannot be written: " + error.message()};
  return {path, {}};
}

}  // namespace host
