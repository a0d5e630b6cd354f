#include "check/script_check.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <utility>

#include "base/code_page.h"
#include "engine/command_table.h"
#include "engine/picture_name.h"
#include "engine/script/calc.h"
#include "engine/sound/sound_files.h"
#include "engine/text_tables.h"
#include "formats/archive_names.h"
#include "formats/archive_record.h"
#include "formats/label_search.h"
#include "formats/script_text.h"
#include "render/text_render.h"

namespace check {

namespace {

// The choice menu shows at most nine entries (the CASE label carries one
// digit), each of at most 31 bytes.
constexpr int32_t kMaxChoices = 9;
constexpr size_t kMaxChoiceText = 31;
constexpr std::string_view kSubScript = "messys";
// The argument of "*if " starts at this index of the line.
constexpr int kIfArgumentStart = 4;

using formats::HexBytes;
using formats::Quoted;

// The first bytes of the line that are no character of code page 932.
std::optional<std::string> SjisFault(std::string_view line) {
  size_t at = 0;
  for (const base::SjisChar& ch : base::DecodeSjis(line)) {
    if (ch.codepoint == base::kReplacementCharacter)
      return "the bytes " + HexBytes(line.substr(at, static_cast<size_t>(ch.byteCount))) + " at byte " +
             std::to_string(at + 1) + " are no Shift-JIS character";
    at += static_cast<size_t>(ch.byteCount);
  }
  return std::nullopt;
}

// The lines of a script with the offset where each starts in its text.
struct Line {
  std::string_view text;  // as the line buffer takes it: at most 255 bytes
  // Counted in the full text of the script, where label searches start; lines cut short in `text`
  // do not shift it.
  int offset;
};

class ScriptScan {
 public:
  ScriptScan(const formats::ArchiveScript& script, formats::DirectoryView directory)
      : script_(script), directory_(directory), record_(formats::SplitRecord(script.text)) {}

  ScriptReport Run();

 private:
  using Check = void (ScriptScan::*)(std::string_view argument);

  int LineNumber() const { return static_cast<int>(index_) + 1; }
  // Faults and named files take their place from where_ and index_, so what Select finds wrong in
  // a later entry is reported at the select line.
  void Fault(std::string what) { report_.findings.push_back({where_, std::move(what), LineNumber()}); }
  void Name(FileKind kind, std::vector<std::string> paths, std::string name) {
    report_.files.push_back({kind, where_, LineNumber(), std::move(paths), std::move(name)});
  }

  void CheckLine(size_t index);
  void CheckCommand(std::string_view line);
  void CheckText(std::string_view line);

  void Picture(std::string_view argument);
  void Track(std::string_view argument);
  void Voice(std::string_view argument);
  void Go(std::string_view argument) { JumpTarget(argument); }
  void IfOn(std::string_view argument) { FlagJump(argument, engine::kIfOnLastBlank); }
  void IfOff(std::string_view argument) { FlagJump(argument, engine::kIfOffLastBlank); }
  void If(std::string_view argument);
  void LoadedScript(std::string_view argument);
  void Mess(std::string_view argument);
  void Select(std::string_view argument);
  void Mode(std::string_view argument) { novel_ = engine::ReadNumber(argument) != 0; }
  void EndNovel(std::string_view) { novel_ = false; }

  void FlagJump(std::string_view argument, size_t lastBlank);
  void JumpTarget(std::string_view label);
  bool HasLabel(std::string_view label, int from) const {
    return formats::FindLabelFrom(script_.text, from, label) != -1;
  }
  bool HasScript(std::string_view name) const {
    return formats::FindScript(directory_, formats::UpToZero(name)).has_value();
  }

  // What the check of each command word of the normal and the full-screen
  // mode's table looks at.
  static constexpr std::array<std::pair<std::string_view, Check>, 13> kCommandChecks{{
      {"gra ", &ScriptScan::Picture},
      {"grb ", &ScriptScan::Picture},
      {"music ", &ScriptScan::Track},
      {"voice ", &ScriptScan::Voice},
      {"go ", &ScriptScan::Go},
      {"if_on ", &ScriptScan::IfOn},
      {"if_off ", &ScriptScan::IfOff},
      {"if ", &ScriptScan::If},
      {"chain ", &ScriptScan::LoadedScript},
      {"call ", &ScriptScan::LoadedScript},
      {"mess ", &ScriptScan::Mess},
      {"select ", &ScriptScan::Select},
      {"mode ", &ScriptScan::Mode},
  }};
  // In full-screen mode, both "end" and "mode" lead back to the normal tables, whatever follows
  // the word.
  static constexpr std::array<std::pair<std::string_view, Check>, 4> kNovelChecks{{
      {"gra", &ScriptScan::Picture},
      {"music", &ScriptScan::Track},
      {"end", &ScriptScan::EndNovel},
      {"mode", &ScriptScan::EndNovel},
  }};

  const formats::ArchiveScript& script_;
  formats::DirectoryView directory_;
  formats::RecordLines record_;
  // The texts are views into the strings of record_, which must not change while the scan runs.
  std::vector<Line> lines_;
  ScriptReport report_;
  std::string where_;
  size_t index_ = 0;
  // Lines between "*mode N" and "*mode" run in the full-screen text mode.
  bool novel_ = false;
  // The entries of a choice menu are shown, never run.
  size_t choiceLinesLeft_ = 0;
};

ScriptReport ScriptScan::Run() {
  int offset = 0;
  for (const std::string& line : record_.lines) {
    lines_.push_back(
        {std::string_view(line).substr(0, static_cast<size_t>(formats::kMaxLineLength)), offset});
    offset += static_cast<int>(line.size()) + 1;
  }
  for (index_ = 0; index_ < lines_.size(); ++index_) {
    where_ = "script " + formats::PrintableName(script_.name) + ", line " + std::to_string(LineNumber());
    CheckLine(index_);
  }
  return std::move(report_);
}

void ScriptScan::CheckLine(size_t index) {
  const std::string& whole = record_.lines[index];
  if (auto fault = formats::LineFault(whole)) Fault(*fault);
  if (auto fault = SjisFault(whole)) Fault(*fault);
  const std::string_view line = lines_[index].text;
  if (choiceLinesLeft_ > 0) {
    --choiceLinesLeft_;
    return;
  }
  if (line.empty()) return;
  switch (line[0]) {
    case ':':
      if (line.size() - 1 > formats::kLabelNameLimit)
        Fault("the label " + Quoted(line.substr(1)) + " is " + std::to_string(line.size() - 1) +
              " bytes long; a label has at most " + std::to_string(formats::kLabelNameLimit));
      return;
    case ';':
      return;
    case '*':
      CheckCommand(line);
      return;
    default:
      CheckText(line);
      return;
  }
}

void ScriptScan::CheckCommand(std::string_view line) {
  const engine::Command* command = novel_ ? engine::FindNovelCommand(line) : engine::FindCommand(line);
  if (!command) return;
  if (std::ranges::find(report_.commands, command->word) == report_.commands.end())
    report_.commands.emplace_back(command->word);
  const std::string_view argument = command->argument < 0
                                        ? std::string_view()
                                        : line.substr(std::min<size_t>(command->argument, line.size()));
  const auto checks = novel_ ? std::span<const std::pair<std::string_view, Check>>(kNovelChecks)
                             : std::span<const std::pair<std::string_view, Check>>(kCommandChecks);
  for (const auto& [word, check] : checks)
    if (word == command->word) (this->*check)(argument);
}

// The tags of a text line, as the text step meets them: a marker that waits
// or starts a page ends what is shown of the line.
void ScriptScan::CheckText(std::string_view line) {
  const engine::TextMode mode = novel_ ? engine::TextMode::FullScreen : engine::TextMode::Window;
  for (size_t at = 0; at < line.size();) {
    const auto c = static_cast<uint8_t>(line[at]);
    const auto d = static_cast<uint8_t>(at + 1 < line.size() ? line[at + 1] : 0);
    if (c == '[') {
      const std::string_view rest = line.substr(at + 1);
      if (const engine::Tag* tag = engine::FindTag(mode, rest); tag && tag->argument >= 0) {
        const std::string_view argument = rest.substr(std::min<size_t>(tag->argument, rest.size()));
        if (tag->word == "gra") Picture(argument);
        if (tag->word == "voice") Voice(argument);
      }
      const size_t close = rest.find(']');
      if (close == std::string_view::npos) return;
      at += close + 2;
      continue;
    }
    const engine::Marker marker = engine::MarkerOf(c, d);
    if (marker == engine::Marker::PageWait || marker == engine::Marker::NewPage ||
        marker == engine::Marker::LineWait)
      return;
    at += engine::IsSingleByte(c) ? 1 : 2;
  }
}

void ScriptScan::Picture(std::string_view argument) {
  const std::string_view name = engine::SplitPictureName(argument).name;
  const char letter = name.empty() ? '\0' : name[0];
  if (letter == 'S' || letter == 's') return;
  std::string file = engine::PictureFile(name);
  if (file.empty()) {
    Fault(Quoted(name) + " is no picture name (A, B or S and what follows), so nothing is shown");
    return;
  }
  Name(FileKind::Picture, {std::move(file)}, std::string(name));
}

void ScriptScan::Track(std::string_view argument) {
  const int32_t track = engine::ReadNumber(argument);
  if (track != 0) Name(FileKind::Track, {engine::sound::MusicFileName(track)}, std::to_string(track));
}

void ScriptScan::Voice(std::string_view argument) {
  const std::string name = engine::sound::VoiceName(argument);
  const auto files = engine::sound::VoiceFileNames(name);
  Name(FileKind::Voice, {files.begin(), files.end()}, name);
}

void ScriptScan::JumpTarget(std::string_view label) {
  if (!HasLabel(label, 0)) Fault("the label " + Quoted(formats::UpToZero(label)) + " is not in the script");
}

void ScriptScan::FlagJump(std::string_view argument, size_t lastBlank) {
  const std::optional<std::string_view> label = engine::FlagJumpLabel(argument, lastBlank);
  if (!label) {
    Fault("no blank follows the flag number by byte 16 of the line, so the line never jumps");
    return;
  }
  JumpTarget(*label);
}

void ScriptScan::If(std::string_view argument) {
  const int start = engine::script::ConditionLabelStart(argument);
  if (start < kIfArgumentStart || static_cast<size_t>(start - kIfArgumentStart) > argument.size()) {
    Fault("the condition " + Quoted(argument) + " is no variable, comparison and label, so it never jumps");
    return;
  }
  JumpTarget(argument.substr(static_cast<size_t>(start - kIfArgumentStart)));
}

void ScriptScan::LoadedScript(std::string_view argument) {
  const std::string_view name = formats::UpToZero(argument);
  if (!HasScript(name)) Fault("the script \"" + formats::PrintableName(name) + "\" is not in the archive");
}

// The argument is not looked at; the command depends only on the sub-script being in the archive.
void ScriptScan::Mess(std::string_view) {
  if (!HasScript(kSubScript))
    Fault("the message sub-script \"" + std::string(kSubScript) + "\" is not in the archive");
}

// The entries are the lines after the select line; each has its CASE label
// further down, where the choice jumps.
void ScriptScan::Select(std::string_view argument) {
  const int32_t count = engine::ReadNumber(argument);
  if (count < 1 || count > kMaxChoices)
    Fault("a choice of " + std::to_string(count) + " entries; the menu shows 1 to " +
          std::to_string(kMaxChoices));
  const size_t entries = static_cast<size_t>(std::clamp<int32_t>(count, 0, kMaxChoices));
  const int after =
      index_ + 1 < lines_.size() ? lines_[index_ + 1].offset : static_cast<int>(script_.text.size());
  for (size_t k = 1; k <= entries; ++k) {
    const size_t line = index_ + k;
    if (line >= lines_.size()) {
      Fault("the script ends before entry " + std::to_string(k) + " of the choice");
      break;
    }
    if (lines_[line].text.size() > kMaxChoiceText)
      Fault("entry " + std::to_string(k) + " of the choice is " + std::to_string(lines_[line].text.size()) +
            " bytes long; an entry shows at most " + std::to_string(kMaxChoiceText));
  }
  for (size_t k = 1; k <= entries; ++k) {
    const std::string label = "CASE" + std::to_string(k);
    if (!HasLabel(label, after))
      Fault("entry " + std::to_string(k) + " of the choice has no label " + label + " after it");
  }
  choiceLinesLeft_ = static_cast<size_t>(std::max<int32_t>(count, 0));
}

}  // namespace

ScriptReport CheckScript(const formats::ArchiveScript& script, formats::DirectoryView directory) {
  return ScriptScan(script, directory).Run();
}

}  // namespace check
