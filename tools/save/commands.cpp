#include "commands.h"

#include <iostream>
#include <iterator>
#include <vector>

#include "base/file_io.h"

namespace savetool {

namespace {

void Report(const std::string& message) { std::cerr << "quenlow-save: " << message << "\n"; }

std::optional<std::vector<uint8_t>> ReadInput(const std::string& path) {
  if (path == "-") {
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
    if (std::cin.bad()) {
      Report("cannot read standard input");
      return std::nullopt;
    }
    return bytes;
  }
  std::error_code error;
  std::optional<std::vector<uint8_t>> bytes = base::ReadWholeFile(path, error);
  if (!bytes) Report("cannot read " + path + ": " + error.message());
  return bytes;
}

std::optional<Kind> KindBySize(size_t size) {
  for (const Kind kind : {Kind::kSave, Kind::kSeen})
    if (size == FileSize(kind)) return kind;
  return std::nullopt;
}

// A file of another size than its kind's, read as the engine reads it: the
// bytes there are, up to the size of the kind.
void FitToKind(const std::string& path, Kind kind, std::vector<uint8_t>& file) {
  const size_t size = FileSize(kind);
  const std::string has = path + " has " + std::to_string(file.size()) + " bytes";
  if (file.size() < size)
    Report("note: " + has + ", not " + std::to_string(size) + ": the engine reads the bytes there are; the " +
           std::to_string(size - file.size()) + " missing show here as 0");
  else if (file.size() > size)
    Report("note: " + has + ": the engine reads the first " + std::to_string(size) + "; the " +
           std::to_string(file.size() - size) + " after them are not shown");
  file.resize(size);
}

// The JSON parser's message without its internal numbering.
std::string ParseFault(const nlohmann::ordered_json::parse_error& error) {
  const std::string text = error.what();
  const size_t end = text.find("] ");
  return end == std::string::npos ? text : text.substr(end + 2);
}

}  // namespace

int Dump(const std::string& path, std::optional<Kind> as) {
  std::optional<std::vector<uint8_t>> file = ReadInput(path);
  if (!file) return kExitBadData;
  const std::optional<Kind> kind = as ? as : KindBySize(file->size());
  if (!kind) {
    Report(path + " has " + std::to_string(file->size()) + " bytes: neither a save file (" +
           std::to_string(FileSize(Kind::kSave)) + " bytes) nor a seen record (" +
           std::to_string(FileSize(Kind::kSeen)) + " bytes); --as save or --as seen reads it all the same");
    return kExitBadData;
  }
  if (file->size() != FileSize(*kind)) FitToKind(path, *kind, *file);
  std::cout << RenderRecord(DumpRecord(*kind, *file));
  return kExitOk;
}

int Load(const std::string& jsonPath, const std::string& path) {
  const std::optional<std::vector<uint8_t>> text = ReadInput(jsonPath);
  if (!text) return kExitBadData;
  const std::string name = jsonPath == "-" ? "standard input" : jsonPath;
  Loaded loaded;
  try {
    loaded = LoadRecord(nlohmann::ordered_json::parse(text->begin(), text->end()));
  } catch (const nlohmann::ordered_json::parse_error& error) {
    loaded.faults.push_back(ParseFault(error));
  }
  if (!loaded.faults.empty()) {
    for (const std::string& fault : loaded.faults) Report(name + ": " + fault);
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
