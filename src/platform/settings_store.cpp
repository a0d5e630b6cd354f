#include "platform/settings_store.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <sstream>

#include "platform/file_io.h"

namespace platform {

namespace {

constexpr const char* kFileName = "settings.ini";

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
    text.remove_suffix(1);
  return text;
}

// Creates the folder and its parents, as the per-user store may not exist yet.
bool MakeFolders(const std::string& path) {
  // The search starts at 1 to step over the root slash. For "/a/b" the passes make "/a" and then,
  // with no slash left, the whole path.
  for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    std::string part = path.substr(0, slash);
    // A folder that is already there is no failure, since most parents usually exist.
    if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) return true;
  }
}

}  // namespace

RegIniFile::RegIniFile(std::string configDir, std::string keyPath)
    : keyPath_(std::move(keyPath)), filePath_(std::move(configDir) + "/" + kFileName) {
  Load();
}

// Gives the full name between the brackets: key path "Software\Quenlow" and section "Sound" become
// "Software\Quenlow\Sound".
std::string RegIniFile::SectionName(std::string_view section) const {
  return keyPath_ + "\\" + std::string(section);
}

int RegIniFile::ReadInteger(std::string_view section, std::string_view ident, int defaultValue) const {
  auto found = sections_.find(SectionName(section));
  if (found == sections_.end()) return defaultValue;
  auto value = found->second.find(std::string(ident));
  if (value == found->second.end()) return defaultValue;
  std::string_view text = Trim(value->second);
  int result = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), result);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return defaultValue;
  return result;
}

bool RegIniFile::WriteInteger(std::string_view section, std::string_view ident, int value) {
  sections_[SectionName(section)][std::string(ident)] = std::to_string(value);
  return Save();
}

void RegIniFile::Load() {
  std::error_code error;
  const std::optional<std::vector<uint8_t>> file = ReadWholeFile(filePath_, error);
  if (!file) return;  // a store not written yet
  const std::string_view all(reinterpret_cast<const char*>(file->data()), file->size());
  std::string section;
  for (size_t start = 0; start < all.size();) {
    const size_t end = std::min(all.find('\n', start), all.size());
    std::string_view text = Trim(all.substr(start, end - start));
    start = end + 1;
    if (text.empty() || text[0] == ';' || text[0] == '#') continue;
    if (text.front() == '[' && text.back() == ']') {
      section = std::string(text.substr(1, text.size() - 2));
      continue;
    }
    size_t equals = text.find('=');
    if (equals == std::string_view::npos) continue;
    sections_[section][std::string(Trim(text.substr(0, equals)))] =
        std::string(Trim(text.substr(equals + 1)));
  }
}

bool RegIniFile::Save() const {
  std::ostringstream out;
  for (const auto& [section, values] : sections_) {
    out << '[' << section << "]\n";
    for (const auto& [ident, value] : values) out << ident << '=' << value << '\n';
  }
  std::string text = out.str();
  size_t slash = filePath_.rfind('/');
  if (slash != std::string::npos && !MakeFolders(filePath_.substr(0, slash))) return false;
  std::error_code error;
  return WriteFileAtomically(filePath_, BytesOf(text), error);
}

}  // namespace platform
