#include "formats/settings_store.h"

#include <sys/stat.h>

#include <cerrno>
#include <charconv>

#include "base/file_io.h"

namespace formats {

namespace {

constexpr const char* kFileName = "settings.ini";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Names compare as the registry compares them: without regard to ASCII case.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto fold = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
    if (fold(a[i]) != fold(b[i])) return false;
  }
  return true;
}

// The section a "[name]" line opens.
std::optional<std::string_view> SectionOf(std::string_view line) {
  std::string_view text = Trim(line);
  if (text.size() < 2 || text.front() != '[' || text.back() != ']') return std::nullopt;
  return text.substr(1, text.size() - 2);
}

// The name of a "name=value" line; comments and other lines have none.
std::optional<std::string_view> KeyOf(std::string_view line) {
  std::string_view text = Trim(line);
  if (text.empty() || text[0] == ';' || text[0] == '#') return std::nullopt;
  size_t equals = text.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  return Trim(text.substr(0, equals));
}

// Where the value of a "name=value" line starts and ends, blanks around it left out.
std::pair<size_t, size_t> ValueSpan(std::string_view line) {
  size_t begin = line.find('=') + 1;
  while (begin < line.size() && IsBlank(line[begin])) ++begin;
  size_t end = line.size();
  while (end > begin && IsBlank(line[end - 1])) --end;
  return {begin, end};
}

std::optional<int> ParseInteger(std::string_view text) {
  int result = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), result);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return result;
}

std::optional<int> ValueOf(std::string_view line) {
  auto [begin, end] = ValueSpan(line);
  return ParseInteger(line.substr(begin, end - begin));
}

// Creates the folder and its parents, as the per-user store may not exist yet.
bool MakeFolders(const std::string& path) {
  for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    std::string part = path.substr(0, slash);
    if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) return true;
  }
}

}  // namespace

RegIniFile::RegIniFile(std::string configDir, std::string keyPath)
    : keyPath_(std::move(keyPath)), filePath_(std::move(configDir) + "/" + kFileName) {}

std::string RegIniFile::SectionName(std::string_view section) const {
  return keyPath_ + "\\" + std::string(section);
}

RegIniFile::Found RegIniFile::Find(std::string_view section, std::string_view ident) const {
  const std::string wanted = SectionName(section);
  Found found;
  bool inSection = false, firstOccurrence = false;
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (auto name = SectionOf(lines_[i])) {
      inSection = SameName(*name, wanted);
      firstOccurrence = inSection && !found.insert;
      if (firstOccurrence) found.insert = i + 1;
      continue;
    }
    auto key = KeyOf(lines_[i]);
    if (!inSection || !key) continue;
    if (firstOccurrence) found.insert = i + 1;
    if (SameName(*key, ident)) {
      found.value = i;
      return found;
    }
  }
  return found;
}

int RegIniFile::ReadInteger(std::string_view section, std::string_view ident, int defaultValue) const {
  if (!loaded_) Load();
  Found found = Find(section, ident);
  if (!found.value) return defaultValue;
  return ValueOf(lines_[*found.value]).value_or(defaultValue);
}

std::optional<std::string> RegIniFile::ReadString(std::string_view section, std::string_view ident) const {
  if (!loaded_) Load();
  Found found = Find(section, ident);
  if (!found.value) return std::nullopt;
  const std::string_view line = lines_[*found.value];
  auto [begin, end] = ValueSpan(line);
  return std::string(line.substr(begin, end - begin));
}

bool RegIniFile::WriteInteger(std::string_view section, std::string_view ident, int value) {
  // Another program (a second player of the same folder) may change the
  // store between this read and this write; the lock keeps them in turn.
  const size_t slash = filePath_.rfind('/');
  if (slash != std::string::npos && !MakeFolders(filePath_.substr(0, slash))) {
    writeFault_ = "cannot make its folder: " + std::error_code(errno, std::generic_category()).message();
    return false;
  }
  const base::FolderLock lock(slash == std::string::npos ? "." : filePath_.substr(0, slash));
  Load();  // another store object may have written since this one was made
  if (!readFault_.empty()) {
    writeFault_ = "cannot read it (" + readFault_ + "), so it is left as it is";
    return false;
  }
  const std::string text = std::to_string(value);
  // A file written on another system keeps its line ends in the lines added.
  const std::string lineEnd = !lines_.empty() && lines_[0].ends_with('\r') ? "\r" : "";
  Found found = Find(section, ident);
  if (found.value) {
    std::string& line = lines_[*found.value];
    if (ValueOf(line) == value) return true;
    auto [begin, end] = ValueSpan(line);
    line.replace(begin, end - begin, text);
  } else if (found.insert) {
    lines_.insert(lines_.begin() + static_cast<long>(*found.insert),
                  std::string(ident) + "=" + text + lineEnd);
  } else {
    if (!lines_.empty() && !Trim(lines_.back()).empty()) lines_.push_back(lineEnd);
    lines_.push_back("[" + SectionName(section) + "]" + lineEnd);
    lines_.push_back(std::string(ident) + "=" + text + lineEnd);
  }
  return Save();
}

void RegIniFile::Load() const {
  loaded_ = true;
  lines_.clear();
  readFault_.clear();
  std::error_code error;
  const std::optional<std::vector<uint8_t>> file = base::ReadWholeFile(filePath_, error, kMaxBytes);
  if (!file) {
    // Only a store not written yet starts afresh; any other is left as it is.
    // A folder in its place holds no settings to lose, and cannot be written over.
    if (error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory ||
        error == std::errc::is_a_directory)
      return;
    readFault_ = error == base::FileFault::kTooLarge
                     ? "larger than the " + std::to_string(kMaxBytes) + " bytes a settings store may hold"
                     : error.message();
    return;
  }
  std::string_view text(reinterpret_cast<const char*>(file->data()), file->size());
  // A byte order mark, which an editor may add, is kept but is no part of the first line.
  byteOrderMark_ = text.starts_with(kByteOrderMark);
  if (byteOrderMark_) text.remove_prefix(kByteOrderMark.size());
  // Lines end in LF (a CR before it is a blank), or in a lone CR in a file
  // that has no LF at all.
  lineBreak_ =
      text.find('\n') == std::string_view::npos && text.find('\r') != std::string_view::npos ? '\r' : '\n';
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find(lineBreak_, start);
    if (end == std::string::npos) end = text.size();
    lines_.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
}

bool RegIniFile::Save() const {
  std::string text(byteOrderMark_ ? kByteOrderMark : "");
  for (const std::string& line : lines_) text += line + lineBreak_;
  size_t slash = filePath_.rfind('/');
  if (slash != std::string::npos && !MakeFolders(filePath_.substr(0, slash))) {
    writeFault_ = "cannot make its folder: " + std::error_code(errno, std::generic_category()).message();
    return false;
  }
  std::error_code error;
  if (base::WriteFileAtomically(filePath_, base::BytesOf(text), error)) return true;
  writeFault_ = error.message();
  return false;
}

}  // namespace formats
