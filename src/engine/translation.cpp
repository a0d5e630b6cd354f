#include "engine/translation.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "base/code_page.h"
#include "base/file_io.h"
#include "engine/translation_width.h"
#include "formats/archive_format.h"
#include "formats/archive_names.h"
#include "formats/archive_reader.h"
#include "formats/archive_record.h"
#include "formats/interface_file.h"
#include "formats/script_text.h"
#include "render/text_render.h"

namespace engine {

namespace {

using formats::Quoted;

enum class Kind { Comment, Label, Command, Empty, Text };

Kind KindOf(std::string_view line) {
  if (line.empty()) return Kind::Empty;
  switch (line[0]) {
    case ';':
      return Kind::Comment;
    case ':':
      return Kind::Label;
    case '*':
      return Kind::Command;
    default:
      return Kind::Text;
  }
}

// A line of either file, with what the lining up needs.
struct Line {
  std::string_view bytes;  // Shift-JIS (a translation line that cannot be converted: its UTF-8)
  int number = 0;          // 1-based
  Kind kind = Kind::Text;
  int32_t offset = 0;                  // in the record, for an original line
  const std::string* fault = nullptr;  // why a translation line cannot be shown
};

// The lines that take part: all but the comments.
std::vector<Line> Significant(const std::vector<std::string>& lines) {
  std::vector<Line> out;
  int32_t offset = 0;
  for (size_t k = 0; k < lines.size(); ++k) {
    const Kind kind = KindOf(lines[k]);
    if (kind != Kind::Comment) out.push_back({lines[k], static_cast<int>(k + 1), kind, offset});
    offset += static_cast<int32_t>(lines[k].size() + 1);
  }
  return out;
}

// Beyond this many cells the middle part of two files that differ is not
// lined up line by line: all of it counts as not lining up.
constexpr size_t kMaxTableCells = 4'000'000;

// The pairs of equal lines in `a` and `b` (indices), in order: the longest
// common subsequence, after the common beginning and end.
std::vector<std::pair<size_t, size_t>> CommonLines(const std::vector<std::string_view>& a,
                                                   const std::vector<std::string_view>& b) {
  std::vector<std::pair<size_t, size_t>> pairs;
  size_t head = 0;
  while (head < a.size() && head < b.size() && a[head] == b[head]) {
    pairs.emplace_back(head, head);
    ++head;
  }
  size_t tail = 0;
  while (tail < a.size() - head && tail < b.size() - head && a[a.size() - 1 - tail] == b[b.size() - 1 - tail])
    ++tail;
  const size_t n = a.size() - head - tail, m = b.size() - head - tail;
  if (n > 0 && m > 0 && (n + 1) * (m + 1) <= kMaxTableCells) {
    // length[i][j]: the longest common subsequence of a[head+i..] and b[head+j..].
    std::vector<uint32_t> length((n + 1) * (m + 1), 0);
    auto at = [&](size_t i, size_t j) -> uint32_t& { return length[i * (m + 1) + j]; };
    for (size_t i = n; i-- > 0;)
      for (size_t j = m; j-- > 0;)
        at(i, j) = a[head + i] == b[head + j] ? at(i + 1, j + 1) + 1 : std::max(at(i + 1, j), at(i, j + 1));
    for (size_t i = 0, j = 0; i < n && j < m;) {
      if (a[head + i] == b[head + j]) {
        pairs.emplace_back(head + i, head + j);
        ++i;
        ++j;
      } else if (at(i + 1, j) >= at(i, j + 1)) {
        ++i;
      } else {
        ++j;
      }
    }
  }
  for (size_t t = tail; t > 0; --t) pairs.emplace_back(a.size() - t, b.size() - t);
  return pairs;
}

class Matcher {
 public:
  Matcher(std::vector<Line> original, std::vector<Line> translated)
      : original_(std::move(original)), translated_(std::move(translated)) {}

  void Run(Matched& out) {
    // The commands, labels and empty lines of both, lined up.
    std::vector<size_t> anchorsA, anchorsB;
    std::vector<std::string_view> wordsA, wordsB;
    for (size_t i = 0; i < original_.size(); ++i)
      if (original_[i].kind != Kind::Text) anchorsA.push_back(i), wordsA.push_back(original_[i].bytes);
    for (size_t j = 0; j < translated_.size(); ++j)
      if (translated_[j].kind != Kind::Text) anchorsB.push_back(j), wordsB.push_back(translated_[j].bytes);
    size_t fromA = 0, fromB = 0;
    for (auto [a, b] : CommonLines(wordsA, wordsB)) {
      Gap(fromA, anchorsA[a], fromB, anchorsB[b], out);
      fromA = anchorsA[a] + 1;
      fromB = anchorsB[b] + 1;
    }
    Gap(fromA, original_.size(), fromB, translated_.size(), out);
  }

  // The original line numbers whose translation is shown, with the
  // translation's line numbers.
  const std::map<int, int>& Shown() const { return shown_; }

 private:
  // The lines between two lined-up anchors (or the files' ends). Where both
  // sides hold the same kinds of line in the same order they pair off. Where
  // only commands, labels or empty lines were left out or added, and the text
  // lines still stand in runs of the same lengths, the text lines pair off in
  // order. Otherwise none of the text there is taken.
  void Gap(size_t a0, size_t a1, size_t b0, size_t b1, Matched& out) {
    bool sameShape = a1 - a0 == b1 - b0;
    for (size_t k = 0; sameShape && k < a1 - a0; ++k)
      sameShape = (original_[a0 + k].kind == Kind::Text) == (translated_[b0 + k].kind == Kind::Text);
    if (sameShape) {
      for (size_t k = 0; k < a1 - a0; ++k) Pair(original_[a0 + k], translated_[b0 + k], out);
      return;
    }
    // Where the translation stands at this place, for the findings.
    const int place = b0 < translated_.size() ? translated_[b0].number : 0;
    for (size_t i = a0; i < a1; ++i)
      if (original_[i].kind != Kind::Text)
        out.findings.push_back(
            {place, original_[i].number,
             "the original's line " + Quoted(original_[i].bytes) + " is missing from the translation here"});
    for (size_t j = b0; j < b1; ++j)
      if (translated_[j].kind != Kind::Text)
        out.findings.push_back({translated_[j].number, 0,
                                Quoted(translated_[j].bytes) +
                                    " is not in the original; commands, labels and empty lines must stay as "
                                    "they are"});
    const std::vector<size_t> textA = TextLines(original_, a0, a1), textB = TextLines(translated_, b0, b1);
    if (Runs(original_, a0, a1) == Runs(translated_, b0, b1)) {
      for (size_t k = 0; k < textA.size(); ++k) Pair(original_[textA[k]], translated_[textB[k]], out);
      return;
    }
    // The finding names the first text lines of the two runs.
    const int firstA = textA.empty() ? 0 : original_[textA[0]].number;
    const int firstB = textB.empty() ? place : translated_[textB[0]].number;
    out.findings.push_back({firstB, firstA,
                            std::to_string(textB.size()) +
                                (textB.size() == 1 ? " text line here stands" : " text lines here stand") +
                                " for the original's " + std::to_string(textA.size()) +
                                " and they do not line up; the original lines are shown"});
  }

  // The indices of the text lines from `from` to `to`.
  static std::vector<size_t> TextLines(const std::vector<Line>& lines, size_t from, size_t to) {
    std::vector<size_t> text;
    for (size_t i = from; i < to; ++i)
      if (lines[i].kind == Kind::Text) text.push_back(i);
    return text;
  }

  // The lengths of the runs of text lines from `from` to `to`.
  static std::vector<size_t> Runs(const std::vector<Line>& lines, size_t from, size_t to) {
    std::vector<size_t> runs;
    bool inRun = false;
    for (size_t i = from; i < to; ++i) {
      const bool text = lines[i].kind == Kind::Text;
      if (text && !inRun) runs.push_back(0);
      if (text) ++runs.back();
      inRun = text;
    }
    return runs;
  }

  void Pair(const Line& original, const Line& translated, Matched& out) {
    if (original.kind != Kind::Text) {
      out.findings.push_back({translated.number, original.number,
                              Quoted(translated.bytes) + " stands where the original has " +
                                  Quoted(original.bytes) +
                                  "; commands, labels and empty lines must stay as they are"});
      return;
    }
    if (translated.fault) {
      out.findings.push_back({translated.number, original.number,
                              *translated.fault + ", which the message window cannot show; the original "
                                                  "line is shown"});
      return;
    }
    if (translated.bytes.size() > static_cast<size_t>(formats::kMaxLineLength)) {
      out.findings.push_back({translated.number, original.number,
                              "the line takes " + std::to_string(translated.bytes.size()) +
                                  " bytes in code page 932, more than the " +
                                  std::to_string(formats::kMaxLineLength) +
                                  " a script line holds; the original line is shown"});
      return;
    }
    shown_[original.number] = translated.number;
    if (translated.bytes != original.bytes)
      out.overlay.Add(original.offset, std::string(original.bytes), std::string(translated.bytes));
  }

  std::vector<Line> original_, translated_;
  std::map<int, int> shown_;
};

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

}  // namespace

const std::string* engine::Overlay::LineAt(int32_t offset, std::string_view original) const {
  const auto found = lines_.find(offset);
  return found != lines_.end() && found->second.original == original ? &found->second.translated : nullptr;
}

void engine::Overlay::Add(int32_t offset, std::string original, std::string translated) {
  lines_[offset] = {std::move(original), std::move(translated)};
}

Matched MatchTranslation(std::span<const uint8_t> record, std::string_view utf8) {
  const formats::RecordLines original = formats::SplitRecord(record);
  const formats::TextLines translated = formats::TextToLines(utf8, false);
  std::map<int, std::string> faults;
  for (const formats::TextFault& fault : translated.faults) faults[fault.line] = fault.message;
  std::vector<Line> lines = Significant(translated.lines);
  for (Line& line : lines)
    if (auto fault = faults.find(line.number); fault != faults.end()) line.fault = &fault->second;
  Matched out;
  Matcher matcher(Significant(original.lines), std::move(lines));
  matcher.Run(out);
  NoteCutOffLines(original.lines, translated.lines, matcher.Shown(), out.findings);
  // In the translation's order; the notes of the last walk come in too.
  std::stable_sort(out.findings.begin(), out.findings.end(),
                   [](const Finding& a, const Finding& b) { return a.line < b.line; });
  return out;
}

std::optional<Folder> Folder::Open(const std::string& path, std::string& error) {
  std::error_code code;
  std::vector<std::string> names;
  for (std::filesystem::directory_iterator entry(path, code), end; !code && entry != end;
       entry.increment(code))
    names.push_back(entry->path().filename().string());
  if (code) {
    error = "cannot read the folder " + path + ": " + code.message();
    return std::nullopt;
  }
  std::sort(names.begin(), names.end());
  Folder folder;
  folder.path_ = path;
  for (const std::string& name : names) {
    const std::string lower = Lower(name);
    if (lower == formats::kInterfaceFile) folder.hasInterface_ = true;
    if (!lower.ends_with(".txt") || lower == formats::kManifestFile || lower == formats::kInterfaceFile)
      continue;
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(path + "/" + name, ignored)) {
      folder.skipped_.emplace_back(
          name, "is no regular file (a folder, a pipe, a device or a link to nothing); it is not used");
      continue;
    }
    const auto [kept, added] = folder.files_.emplace(lower, name);
    if (!added)
      folder.skipped_.emplace_back(name, "names the same script as " + Printable(kept->second) +
                                             " (letter case aside), which is used instead");
  }
  return folder;
}

std::optional<std::string> Folder::FileFor(std::string_view name, int index) const {
  const auto found = files_.find(Lower(formats::TextFileNameOf(name, index)));
  if (found == files_.end()) return std::nullopt;
  return path_ + "/" + found->second;
}

std::vector<std::string> Folder::Files() const {
  std::vector<std::string> names;
  for (const auto& [lower, name] : files_) names.push_back(name);
  return names;
}

std::string Printable(std::string_view name) { return base::Printable(name); }

std::string TranslatesNothing(std::span<const uint8_t> archiveFile, const Folder& folder) {
  if (folder.HasInterface()) return {};
  std::vector<uint8_t> directory(formats::kDirectorySize, 0);
  std::copy_n(archiveFile.begin(), std::min(archiveFile.size(), directory.size()), directory.begin());
  const formats::DirectoryView view(directory.data(), formats::kDirectorySize);
  for (int i = 0; i < formats::kEntryCount; ++i)
    if (const std::string name = formats::EntryName(formats::EntryAt(view, i).name);
        !name.empty() && folder.FileFor(name, i))
      return {};
  return Printable(folder.Path()) +
         " translates no script of the game: none of its files is named NAME.txt after a script, and it has "
         "no "
         "interface.txt";
}

void CheckFolder(std::span<const uint8_t> archiveFile, const Folder& folder,
                 const std::function<void(FileFinding)>& found) {
  for (const auto& [name, why] : folder.Skipped()) found({name, {0, 0, why}});
  if (std::string nothing = TranslatesNothing(archiveFile, folder); !nothing.empty())
    found({"", {0, 0, std::move(nothing)}});
  std::map<std::string, bool> used;  // by the file's path
  for (const formats::ArchiveScript& script : formats::ReadArchive(archiveFile).contents.scripts) {
    const int index = script.index.value_or(0);
    const std::optional<std::string> path = folder.FileFor(script.name, index);
    // A later entry of the same name is never loaded.
    if (!path || used[*path]) continue;
    used[*path] = true;
    const std::string file = path->substr(folder.Path().size() + 1);
    std::error_code error;
    const std::optional<std::vector<uint8_t>> text = base::ReadWholeFile(*path, error, kMaxTranslationFile);
    if (!text) {
      found({file, {0, 0, ReadFault(error)}});
      continue;
    }
    ReportAtMost(file,
                 MatchTranslation(script.text,
                                  std::string_view(reinterpret_cast<const char*>(text->data()), text->size()))
                     .findings,
                 found);
  }
  for (const std::string& file : folder.Files())
    if (!used[folder.Path() + "/" + file])
      found({file, {0, 0, "translates no script of the archive; it is not used"}});
}

void ReportAtMost(const std::string& file, std::vector<Finding> findings,
                  const std::function<void(FileFinding)>& found) {
  const size_t kept = std::min(findings.size(), kMaxFindingsPerFile);
  for (size_t i = 0; i < kept; ++i) found({file, std::move(findings[i])});
  if (findings.size() > kept)
    found({file, {0, 0, "and " + std::to_string(findings.size() - kept) + " more findings"}});
}

std::vector<FileFinding> CheckFolder(std::span<const uint8_t> archiveFile, const Folder& folder) {
  std::vector<FileFinding> out;
  CheckFolder(archiveFile, folder, [&out](FileFinding finding) { out.push_back(std::move(finding)); });
  return out;
}

std::string ReadFault(const std::error_code& error) {
  if (error == base::FileFault::kTooLarge)
    return "cannot be read: it is larger than the " + std::to_string(kMaxTranslationFile) +
           " bytes a translation of one script needs";
  return "cannot be read: " + error.message();
}

std::string Where(const FileFinding& found) {
  const Finding& finding = found.finding;
  std::string where = Printable(found.file);
  if (finding.line) where += ", line " + std::to_string(finding.line);
  if (finding.originalLine)
    where += std::string(finding.line ? " (" : ", ") + "the original's line " +
             std::to_string(finding.originalLine) + (finding.line ? ")" : "");
  return where;
}

std::string Describe(const FileFinding& found) { return Where(found) + ": " + found.finding.message; }

}  // namespace engine
