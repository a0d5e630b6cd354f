// Translation overlays: a folder of one UTF-8 file a script, NAME.txt in the
// form quenlow-stf unpack writes, in which a translator has changed the text
// lines. The original script stays as the archive holds it; each of its text
// lines is shown as the translated line that stands in its place, found by
// lining up the two files' commands, labels and empty lines. Comment lines
// are the translator's own and count on neither side. Where a line does not
// line up, or its text cannot be shown, the original line is shown, and the
// findings say why.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <vector>

namespace engine {

struct Finding {
  int line = 0;          // in the translation file, 1-based; 0 for the file as a whole
  int originalLine = 0;  // in the original script, 1-based; 0 for none
  std::string message;
  // The original line is shown in the translation's place (otherwise the
  // finding is a note: a translated line that is cut off at the edge).
  bool showsOriginal = true;
};

// The translated lines of one script, by where their original line starts in
// the script's record.
class Overlay {
 public:
  // The translated line for the line of `original` bytes that starts at
  // `offset`; nullptr when that line has none.
  const std::string* LineAt(int32_t offset, std::string_view original) const;
  void Add(int32_t offset, std::string original, std::string translated);
  size_t Size() const { return lines_.size(); }

 private:
  struct Line {
    std::string original, translated;  // Shift-JIS
  };
  std::unordered_map<int32_t, Line> lines_;
};

struct Matched {
  engine::Overlay overlay;
  std::vector<Finding> findings;
};

// Lines up a translation file (UTF-8) with the script's record (unscrambled,
// lines ending in zero bytes).
Matched MatchTranslation(std::span<const uint8_t> record, std::string_view utf8);

// A translation of the largest script (a record of 32768 bytes, three bytes
// of UTF-8 to each, with a comment before each line) stays well under this;
// a larger file is no translation and is not read.
inline constexpr uint64_t kMaxTranslationFile = 512 << 10;
// A check lists at most this many findings of one file, then how many more.
inline constexpr size_t kMaxFindingsPerFile = 50;

// The translation files of a folder: every NAME.txt but the manifest and
// the interface file.
class Folder {
 public:
  Folder() = default;
  // Reads the folder's list of files; nullopt with `error` set when the
  // folder cannot be read.
  static std::optional<Folder> Open(const std::string& path, std::string& error);

  bool Empty() const { return files_.empty() && !hasInterface_; }
  // The folder has an interface file, which translates the engine's words.
  bool HasInterface() const { return hasInterface_; }
  const std::string& Path() const { return path_; }
  // The file that translates the script of this name and directory index,
  // matched without regard to letter case; nullopt when there is none.
  std::optional<std::string> FileFor(std::string_view name, int index) const;
  // Every translation file, as named in the folder.
  std::vector<std::string> Files() const;
  // The names in the folder that look like translation files and are not
  // used, each with why: no regular file (a folder, a pipe, a device, a link
  // to nothing), or a second name for the same script in another letter case.
  const std::vector<std::pair<std::string, std::string>>& Skipped() const { return skipped_; }

 private:
  std::string path_;
  std::map<std::string, std::string> files_;  // by the lower-case name
  std::vector<std::pair<std::string, std::string>> skipped_;
  bool hasInterface_ = false;
};

// A file name of a translation folder for a message, control characters escaped.
std::string Printable(std::string_view name);

// Why the folder translates none of the scripts of the archive (its
// directory, as far as there is one); empty when it translates one at least
// or has an interface file.
std::string TranslatesNothing(std::span<const uint8_t> archiveFile, const Folder& folder);

// A finding of the check of a whole folder, with the file it is in.
struct FileFinding {
  std::string file;  // the translation file's name in the folder
  Finding finding;
};

// Every finding of a translation folder against the scripts of the archive
// (the whole archive file): each translation file lined up with the script
// it translates, files that cannot be read, and files that translate no
// script of the archive.
std::vector<FileFinding> CheckFolder(std::span<const uint8_t> archiveFile, const Folder& folder);
// The same, each finding handed to `found` as soon as it is made, so that a
// check of a large folder shows its findings as it goes and keeps none.
void CheckFolder(std::span<const uint8_t> archiveFile, const Folder& folder,
                 const std::function<void(FileFinding)>& found);

// The findings of one file, at most kMaxFindingsPerFile of them and then how
// many more.
void ReportAtMost(const std::string& file, std::vector<Finding> findings,
                  const std::function<void(FileFinding)>& found);

// Why a translation file could not be read, as a finding says it.
std::string ReadFault(const std::error_code& error);

// Where a finding is: "opening.txt, line 12 (the original's line 14)".
std::string Where(const FileFinding& finding);
// "where: what", as the check says it.
std::string Describe(const FileFinding& finding);

}  // namespace engine
