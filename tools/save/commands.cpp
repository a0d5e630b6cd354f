#include "commands.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <iostream>
#include <iterator>
#include <vector>

#include "base/file_io.h"

namespace savetool {

namespace {

void Report(const std::string& message) { std::cerr << "quenlow-save: " << message << "\n"; }

// The first bytes of a file or of standard input, read no further than a
// bound, and how long the whole is.
struct Input {
  std::vector<uint8_t> bytes;
  uint64_t size = 0;    // of the whole, when known
  bool longer = false;  // more than `bytes`, by how much unknown
  // "has 900 bytes", "has more than 8256 bytes"
  std::string Has() const {
    return longer ? "has more than " + std::to_string(bytes.size()) + " bytes"
                  : "has " + std::to_string(size) + " bytes";
  }
};

// Reads at most `limit` bytes of `path` (- for standard input). A file of
// known size is not read at all past the bound; a pipe is read one byte
// beyond it, to tell that it holds more.
std::optional<Input> ReadInput(const std::string& path, size_t limit) {
  const bool standard = path == "-";
  const std::string name = standard ? "standard input" : path;
  const int fd = standard ? 0 : ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  struct stat info;
  std::error_code error;
  if (fd < 0 || ::fstat(fd, &info) != 0)
    error = {errno, std::generic_category()};
  else if (!standard && S_ISDIR(info.st_mode))
    error = std::make_error_code(std::errc::is_a_directory);
  else if (!standard && !S_ISREG(info.st_mode))
    error = base::FileFault::kNotARegularFile;
  Input input;
  const bool sized = !error && S_ISREG(info.st_mode) && !standard;
  if (sized) input.size = static_cast<uint64_t>(info.st_size);
  const size_t want = sized ? static_cast<size_t>(std::min<uint64_t>(input.size, limit)) : limit + 1;
  while (!error && input.bytes.size() < want) {
    uint8_t buffer[65536];
    const ssize_t count = ::read(fd, buffer, std::min(sizeof buffer, want - input.bytes.size()));
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) error = {errno, std::generic_category()};
    if (count <= 0) break;
    input.bytes.insert(input.bytes.end(), buffer, buffer + count);
  }
  if (fd > 0) ::close(fd);
  if (error) {
    Report("cannot read " + name + ": " + error.message());
    return std::nullopt;
  }
  if (!sized) {
    input.longer = input.bytes.size() > limit;
    if (input.longer) input.bytes.resize(limit);
    input.size = input.bytes.size();
  } else if (input.size > limit) {
    input.bytes.resize(std::min<size_t>(input.bytes.size(), limit));
  } else {
    input.size = input.bytes.size();  // a file that shrank while it was read
  }
  return input;
}

std::optional<Kind> KindBySize(size_t size) {
  for (const Kind kind : {Kind::kSave, Kind::kSeen})
    if (size == FileSize(kind)) return kind;
  return std::nullopt;
}

// A file of another size than its kind's, read as the engine reads it: the
// bytes there are, up to the size of the kind.
void FitToKind(const std::string& path, Kind kind, Input& input) {
  const size_t size = FileSize(kind);
  const std::string has = path + " " + input.Has();
  if (input.bytes.size() < size)
    Report("note: " + has + ", not " + std::to_string(size) + ": the engine reads the bytes there are; the " +
           std::to_string(size - input.bytes.size()) + " missing show here as 0");
  else if (input.longer)
    Report("note: " + has + ": the engine reads the first " + std::to_string(size) +
           "; the bytes after them are not shown");
  else if (input.size > size)
    Report("note: " + has + ": the engine reads the first " + std::to_string(size) + "; the " +
           std::to_string(input.size - size) + " after them are not shown");
  input.bytes.resize(size);
}

// At most this many faults are listed, then how many more there are.
constexpr size_t kFaultsShown = 20;

}  // namespace

int Dump(const std::string& path, std::optional<Kind> as) {
  // Enough for the larger kind and one byte more, to tell a longer file.
  const size_t largest = std::max(FileSize(Kind::kSave), FileSize(Kind::kSeen));
  std::optional<Input> input = ReadInput(path, as ? FileSize(*as) : largest + 1);
  if (!input) return kExitBadData;
  const std::optional<Kind> kind = as ? as : input->longer ? std::nullopt : KindBySize(input->size);
  if (!kind) {
    Report(path + " " + input->Has() + ": neither a save file (" + std::to_string(FileSize(Kind::kSave)) +
           " bytes) nor a seen record (" + std::to_string(FileSize(Kind::kSeen)) +
           " bytes); --as save or --as seen reads it all the same");
    return kExitBadData;
  }
  if (input->longer || input->size != FileSize(*kind)) FitToKind(path, *kind, *input);
  std::cout << RenderRecord(DumpRecord(*kind, input->bytes));
  return kExitOk;
}

int Load(const std::string& jsonPath, const std::string& path) {
  const std::string name = jsonPath == "-" ? "standard input" : jsonPath;
  if (jsonPath != "-" && base::SameFile(jsonPath, path)) {
    Report(name + " is both the JSON to read and the file to write; " + path + " is not written");
    return kExitBadUsage;
  }
  const std::optional<Input> text = ReadInput(jsonPath, kMaxJsonBytes);
  if (!text) return kExitBadData;
  Loaded loaded;
  Parsed parsed;
  if (text->longer || text->size > kMaxJsonBytes)
    parsed.faults.push_back(text->Has().substr(4) + ", more than the " + std::to_string(kMaxJsonBytes) +
                            " a dump could need");
  else
    parsed = ParseRecord(text->bytes);
  if (parsed.faults.empty())
    loaded = LoadRecord(parsed.record);
  else
    loaded.faults = std::move(parsed.faults);
  if (!loaded.faults.empty()) {
    for (size_t i = 0; i < std::min(loaded.faults.size(), kFaultsShown); ++i)
      Report(name + ": " + loaded.faults[i]);
    if (loaded.faults.size() > kFaultsShown)
      Report(name + ": and " + std::to_string(loaded.faults.size() - kFaultsShown) + " more faults");
    Report(path + " is not written");
    return kExitBadData;
  }
  std::error_code error;
  if (!base::WriteFileAtomically(path, loaded.file, error)) {
    Report("cannot write " + path + ": " + error.message());
    return kExitBadData;
  }
  return kExitOk;
}

}  // namespace savetool
