#include "check/file_check.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

#include "base/code_page.h"
#include "base/error.h"
#include "base/file_io.h"
#include "formats/prs_codec.h"
#include "render/bmp_codec.h"

namespace check {

namespace {

constexpr std::string_view kPictureFolders[] = {"GRA\\A", "GRA\\B"};

// The switch has no default label, so a compiler can warn when a new kind is added without its
// words.
const char* KindName(FileKind kind) {
  switch (kind) {
    case FileKind::Picture:
      return "the picture";
    case FileKind::Track:
      return "the music track";
    case FileKind::Voice:
      return "the voice";
  }
  return "";
}

// A host path inside the game folder as the player reads it there.
std::string InFolder(const base::GameFiles& files, const std::string& hostPath) {
  return hostPath.substr(std::min(hostPath.size(), files.Root().size() + 1));
}

std::string Missing(const NamedFile& file) {
  if (file.kind != FileKind::Voice)
    return std::string(KindName(file.kind)) + " " + base::Printable(base::DisplayPath(file.paths[0])) +
           " is missing";
  std::string tried;
  for (const std::string& path : file.paths)
    tried += (tried.empty() ? "" : " nor ") + base::Printable(base::DisplayPath(path));
  return "the voice \"" + base::Printable(base::DisplayPath(file.name)) + "\" is missing: there is neither " +
         tried;
}

bool EndsWithPrs(const std::string& name) {
  if (name.size() < 4) return false;
  std::string extension = name.substr(name.size() - 4);
  // toupper is undefined for negative values, which a plain char above 127 can be, hence the cast
  // to unsigned char.
  for (char& c : extension) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return extension == ".PRS";
}

// Why the file is no picture the engine can show, if it is not.
std::optional<std::string> PictureFault(const std::string& hostPath, std::vector<uint8_t>& decoded) {
  std::error_code error;
  const auto file = base::ReadWholeFile(hostPath, error);
  if (!file) return "the file cannot be read: " + error.message();
  const formats::DecodeResult result = formats::Decode(*file, decoded);
  try {
    render::ReadBmp(decoded);
    return std::nullopt;
  } catch (const base::PlatformError&) {
    std::string why = "does not decode to a valid bitmap";
    if (!result.complete)
      why +=
          " (the file ends before the " + std::to_string(result.headerSize) + " bytes its header promises)";
    return why;
  }
}

}  // namespace

std::vector<Finding> CheckNamedFiles(const std::vector<NamedFile>& named, const base::GameFiles& files) {
  std::vector<Finding> findings;
  for (const NamedFile& file : named) {
    // The first path that opens is the one the engine plays or shows.
    const auto found = std::find_if(file.paths.begin(), file.paths.end(),
                                    [&](const std::string& path) { return files.CanOpen(path); });
    if (found == file.paths.end()) {
      findings.push_back({file.where, Missing(file), file.line});
    } else if (!files.NamedExactly(*found)) {
      findings.push_back({file.where,
                          std::string(KindName(file.kind)) + " " +
                              base::Printable(base::DisplayPath(*found)) + " is found only as " +
                              InFolder(files, *files.Resolve(*found)) + ", in other letter case",
                          file.line});
    }
  }
  return findings;
}

std::vector<Finding> CheckPictureFiles(const base::GameFiles& files) {
  std::vector<Finding> findings;
  std::vector<uint8_t> decoded;
  for (std::string_view folder : kPictureFolders) {
    const auto host = files.Resolve(folder);
    if (!host) continue;
    std::vector<std::string> paths;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(*host, error))
      if (entry.is_regular_file(error) && EndsWithPrs(entry.path().filename().string()))
        paths.push_back(entry.path());
    std::sort(paths.begin(), paths.end());
    for (const std::string& path : paths)
      if (auto fault = PictureFault(path, decoded)) findings.push_back({InFolder(files, path), *fault, 0});
  }
  return findings;
}

}  // namespace check
