#include "windows/game_list.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "base/file_io.h"

namespace windows {

namespace {

namespace fs = std::filesystem;

constexpr size_t kRemembered = 8;
constexpr const char* kListName = "games.txt";

}  // namespace

std::vector<std::string> RecentGames(const std::string& configDir) {
  std::vector<std::string> folders;
  std::ifstream in(fs::path(configDir) / kListName);
  for (std::string line; std::getline(in, line) && folders.size() < kRemembered;)
    if (!line.empty() && line[0] == '/' && std::ranges::find(folders, line) == folders.end())
      folders.push_back(line);
  return folders;
}

void RememberGame(const std::string& configDir, const std::string& folder) {
  std::vector<std::string> folders = RecentGames(configDir);
  std::erase(folders, folder);
  folders.insert(folders.begin(), folder);
  if (folders.size() > kRemembered) folders.resize(kRemembered);
  std::string text;
  for (const std::string& f : folders) text += f + "\n";
  std::error_code error;
  fs::create_directories(configDir, error);
  base::WriteFileAtomically((fs::path(configDir) / kListName).string(),
                            std::vector<uint8_t>(text.begin(), text.end()), error);
}

std::optional<std::string> BundledDemo() {
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (error) return std::nullopt;
  for (const fs::path& demo : {program.parent_path() / "../share/games/quenlow/demo", program.parent_path() / "../demo"}) {
    const fs::path full = fs::weakly_canonical(demo, error);
    if (!error && fs::is_regular_file(full / "mg_data.stf", error)) return full.string();
  }
  return std::nullopt;
}

}  // namespace windows
