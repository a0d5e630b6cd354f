#include "engine/translation_pictures.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "base/code_page.h"
#include "base/error.h"
#include "base/file_io.h"
#include "formats/prs_codec.h"
#include "render/bmp_codec.h"
#include "render/png_file.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

// The engine path without its ".PRS".
std::string_view Stem(std::string_view enginePath) {
  if (enginePath.size() >= 4 && Lower(enginePath.substr(enginePath.size() - 4)) == ".prs")
    enginePath.remove_suffix(4);
  return enginePath;
}

// Whether `path`, with every link followed, lies in `folder`.
bool Inside(const std::string& folder, const std::string& path) {
  std::error_code error;
  const fs::path root = fs::canonical(folder, error);
  if (error) return false;
  const fs::path target = fs::canonical(path, error);
  if (error) return false;
  const auto [end, rest] = std::mismatch(root.begin(), root.end(), target.begin(), target.end());
  return end == root.end() && rest != target.end();
}

std::vector<uint8_t> ReadPicture(const std::string& path, uint64_t limit) {
  std::error_code error;
  std::optional<std::vector<uint8_t>> bytes = base::ReadWholeFile(path, error, limit);
  if (!bytes)
    throw base::PlatformError(base::kInvalidBitmapText,
                              base::Printable(path) + " cannot be read: " + error.message());
  return std::move(*bytes);
}

std::vector<uint8_t> DecodePrs(std::span<const uint8_t> file) {
  std::vector<uint8_t> bmp;
  const formats::DecodeResult decoded = formats::Decode(file, bmp);
  bmp.resize(std::min<size_t>(bmp.size(), decoded.headerSize));
  return bmp;
}

std::string SizeText(const render::BmpShape& shape) {
  return std::to_string(shape.width) + "x" + std::to_string(shape.height);
}

bool SameSize(const render::BmpShape& a, const render::BmpShape& b) {
  return a.width == b.width && a.height == b.height;
}

// Why the translation's picture is not shown in the place of the game's
// (both BMP files); empty when it is shown.
std::string Misfit(std::span<const uint8_t> replacement, std::span<const uint8_t> original) {
  const render::BmpShape mine = render::ReadBmpShape(replacement), theirs = render::ReadBmpShape(original);
  if (SameSize(mine, theirs)) return {};
  return "is " + SizeText(mine) + " where the game's picture is " + SizeText(theirs) +
         "; the game's picture is shown";
}

// The game's picture as a BMP file; nullopt when the game has none that reads.
std::optional<std::vector<uint8_t>> GamePicture(const base::GameFiles& game, std::string_view enginePath) {
  const std::optional<std::string> path = game.Resolve(enginePath);
  if (!path || !game.CanOpen(enginePath)) return std::nullopt;
  std::error_code error;
  const std::optional<std::vector<uint8_t>> file = base::ReadWholeFile(*path, error, formats::kMaxFileSize);
  if (!file) return std::nullopt;
  return DecodePrs(*file);
}

// The path by which the engine asks for the game picture that the file at
// `relative` replaces: the engine names its picture folders "GRA\A" and
// "GRA\B" in capitals, whatever the case of the translation's folders.
std::string EnginePathOf(const fs::path& relative) {
  std::vector<std::string> parts;
  for (const fs::path& part : relative) parts.push_back(part.string());
  if (parts.size() == 3 && Lower(parts[0]) == "gra" && (Lower(parts[1]) == "a" || Lower(parts[1]) == "b")) {
    parts[0] = "GRA";
    parts[1] = Lower(parts[1]) == "a" ? "A" : "B";
  }
  parts.back() = fs::path(parts.back()).replace_extension(".PRS").string();
  std::string path;
  for (const std::string& part : parts) path += (path.empty() ? "" : "\\") + part;
  return path;
}

// The findings of one picture file of the folder, at `relative` ("GRA/A/A001.png").
std::vector<Finding> CheckPicture(const Folder& folder, const base::GameFiles& game,
                                  const fs::path& relative) {
  const std::string enginePath = EnginePathOf(relative);
  std::string shownName = enginePath;
  std::replace(shownName.begin(), shownName.end(), '\\', '/');
  shownName = base::Printable(shownName);
  const std::optional<std::vector<uint8_t>> original = GamePicture(game, enginePath);
  if (!original) return {{0, 0, "replaces no picture of the game: it has no " + shownName}};
  const std::string here = folder.Path() + "/" + relative.string();
  const std::optional<std::string> taken = ReplacementFile(folder.Path(), enginePath);
  std::error_code error;
  if (!taken) return {{0, 0, "lies outside the translation folder (through a link); it is not used"}};
  if (!fs::equivalent(*taken, here, error))
    return {{0, 0,
             "is not used: " + base::Printable(fs::relative(*taken, folder.Path(), error).generic_string()) +
                 " stands for the same picture"}};
  try {
    const std::vector<uint8_t> mine = PictureAsBmp(here);
    if (std::string misfit = Misfit(mine, *original); !misfit.empty()) return {{0, 0, std::move(misfit)}};
    if (Lower(enginePath).starts_with("gra\\b\\")) {
      const render::TColor mask = render::ReadBmp(mine).Pixel(0, 0);
      const render::TColor theirs = render::ReadBmp(*original).Pixel(0, 0);
      if (mask != theirs)
        return {{0, 0,
                 "its top-left pixel, the overlay's transparent colour, differs from that of " + shownName +
                     "; the colour of its own is transparent",
                 false}};
    }
  } catch (const base::PlatformError& fault) {
    return {
        {0, 0,
         "is no picture the engine can read: " + (fault.Detail().empty() ? fault.what() : fault.Detail())}};
  }
  return {};
}

bool IsPictureFile(const fs::path& path) {
  const std::string extension = Lower(path.extension().string());
  return std::find(kPictureExtensions.begin(), kPictureExtensions.end(), extension) !=
         kPictureExtensions.end();
}

}  // namespace

std::optional<std::string> ReplacementFile(const std::string& folder, std::string_view enginePath) {
  const base::GameFiles files(folder);
  const std::string stem(Stem(enginePath));
  for (const std::string_view extension : kPictureExtensions) {
    const std::optional<std::string> path = files.Resolve(stem + std::string(extension));
    std::error_code error;
    if (path && fs::is_regular_file(*path, error)) {
      if (!Inside(folder, *path)) return std::nullopt;
      return path;
    }
  }
  return std::nullopt;
}

std::vector<uint8_t> PictureAsBmp(const std::string& path) {
  const std::string extension = Lower(fs::path(path).extension().string());
  try {
    if (extension == ".png") return render::WriteBmp24(render::ReadPng(ReadPicture(path, kMaxPictureFile)));
    if (extension == ".prs") return DecodePrs(ReadPicture(path, formats::kMaxFileSize));
    std::vector<uint8_t> bmp = ReadPicture(path, kMaxPictureFile);
    render::ReadBmpShape(bmp);
    return bmp;
  } catch (const base::PlatformError& fault) {
    throw base::PlatformError(fault.what(), base::Printable(path) + ": " + fault.Detail());
  }
}

std::optional<std::vector<uint8_t>> PictureReplacements::For(std::string_view enginePath,
                                                             std::span<const uint8_t> originalBmp) {
  if (folder_.empty()) return std::nullopt;
  const std::optional<std::string> path = ReplacementFile(folder_, enginePath);
  if (!path || refused_.contains(*path)) return std::nullopt;
  std::string why;
  try {
    render::ReadBmpShape(originalBmp);
  } catch (const base::PlatformError&) {
    return std::nullopt;  // the game's own picture fails to load as it always did
  }
  try {
    std::vector<uint8_t> bmp = PictureAsBmp(*path);
    why = Misfit(bmp, originalBmp);
    if (why.empty()) return bmp;
  } catch (const base::PlatformError& fault) {
    why = "is no picture the engine can read (" + fault.Detail() + "); the game's picture is shown";
  }
  refused_.insert(*path);
  std::fprintf(stderr, "quenlow: the translation's picture %s %s\n", base::Printable(*path).c_str(),
               why.c_str());
  return std::nullopt;
}

void CheckPictures(const Folder& folder, const base::GameFiles& game,
                   const std::function<void(FileFinding)>& found) {
  std::error_code error;
  std::vector<fs::path> files;
  for (fs::recursive_directory_iterator
           entry(folder.Path(), fs::directory_options::skip_permission_denied, error),
       end;
       !error && entry != end; entry.increment(error))
    if (IsPictureFile(entry->path()) && !entry->is_directory(error))
      files.push_back(entry->path().lexically_relative(folder.Path()));
  std::sort(files.begin(), files.end());
  for (const fs::path& relative : files)
    for (Finding& finding : CheckPicture(folder, game, relative))
      found({relative.generic_string(), std::move(finding)});
}

}  // namespace engine
