#include "engine/translation_interface.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "base/code_page.h"
#include "base/file_io.h"
#include "base/game_files.h"
#include "formats/interface_file.h"
#include "render/text_render.h"

namespace engine {

namespace {

using formats::EngineText;
using formats::InterfaceText;

std::optional<EngineText> TextWithOriginal(std::string_view original) {
  for (const InterfaceText& text : formats::InterfaceTexts())
    if (text.original == original) return text.text;
  return std::nullopt;
}

// The first character of `utf8` that code page 932 cannot hold; empty when
// there is none.
std::string NotInCodePage932(std::string_view utf8) {
  for (const char32_t codepoint : base::DecodeUtf8(utf8))
    if (!base::EncodeSjis(codepoint)) {
      std::string character;
      base::AppendUtf8(character, codepoint);
      return character;
    }
  return {};
}

std::string Quote(std::string_view utf8) { return "\"" + base::Printable(utf8) + "\""; }

struct Read {
  ReadInterface read;
  bool present = false;                                // the folder has an interface file
  std::array<int, formats::kEngineTextCount> lines{};  // the line of each text's translation; 0 none
};

Read ReadFile(const std::string& folder) {
  Read out;
  // In any letter case, as the scripts' files; a link to nothing is there,
  // and cannot be read.
  const std::optional<std::string> found = base::GameFiles(folder).Resolve(formats::kInterfaceFile);
  const std::string path = found.value_or(folder + "/" + std::string(formats::kInterfaceFile));
  std::error_code error;
  if (!found && !std::filesystem::exists(std::filesystem::symlink_status(path, error))) return out;
  out.present = true;
  const std::optional<std::vector<uint8_t>> bytes =
      base::ReadWholeFile(path, error, formats::kMaxInterfaceFile);
  if (!bytes) {
    out.read.findings.push_back({0, 0,
                                 error == base::FileFault::kTooLarge
                                     ? "cannot be read: it is larger than the " +
                                           std::to_string(formats::kMaxInterfaceFile) +
                                           " bytes the engine's words can take"
                                     : "cannot be read: " + error.message()});
    return out;
  }
  const formats::InterfaceFile file = formats::ReadInterfaceFile(
      std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
  for (const formats::InterfaceFault& fault : file.faults)
    out.read.findings.push_back({fault.line, 0, fault.message + "; the line is not used"});
  for (const formats::InterfaceLine& line : file.lines) {
    const std::optional<EngineText> text = TextWithOriginal(line.original);
    if (!text) {
      out.read.findings.push_back(
          {line.line, 0, Quote(line.original) + " is no text of the engine's own; the line is not used"});
      continue;
    }
    if (const std::string character = NotInCodePage932(line.translation); !character.empty()) {
      out.read.findings.push_back({line.line, 0,
                                   "the translation holds " + Quote(character) +
                                       ", which code page 932 cannot hold; the original is shown"});
      continue;
    }
    out.read.words.Set(*text, line.translation);
    out.lines[static_cast<size_t>(*text)] = line.line;
  }
  return out;
}

}  // namespace

render::Font FontOf(EngineText text) {
  const formats::TextFont& rule = formats::TextOf(text).font;
  render::Font font;
  font.name = std::string(rule.name);
  font.height = rule.height;
  font.bold = rule.bold;
  font.pitch = rule.fixedPitch ? render::FontPitch::fpFixed : render::FontPitch::fpDefault;
  return font;
}

std::string_view InterfaceWords::Utf8(EngineText text) const {
  const std::string& translation = translations_[static_cast<size_t>(text)];
  return translation.empty() ? formats::Original(text) : std::string_view(translation);
}

std::string InterfaceWords::Sjis(EngineText text) const { return base::Utf8ToSjis(Utf8(text)); }

std::string InterfaceWords::Message(EngineText text, std::string_view about) const {
  return std::string(Utf8(text)).append(about);
}

std::string InterfaceWords::ShownSjis(std::string_view originalSjis) const {
  if (const std::optional<EngineText> text = TextWithOriginal(base::SjisToUtf8(originalSjis)))
    return Sjis(*text);
  return std::string(originalSjis);
}

void InterfaceWords::Set(EngineText text, std::string translation) {
  translations_[static_cast<size_t>(text)] = std::move(translation);
}

ReadInterface ReadInterfaceWords(const std::string& folder) { return ReadFile(folder).read; }

void CheckInterface(const Folder& folder, const std::function<void(FileFinding)>& found) {
  const Read file = ReadFile(folder.Path());
  if (!file.present) return;
  std::vector<Finding> findings = file.read.findings;
  for (const InterfaceText& text : formats::InterfaceTexts()) {
    const int line = file.lines[static_cast<size_t>(text.text)];
    if (line == 0) {
      findings.push_back({0, 0,
                          Quote(text.original) + " (" + std::string(text.where) +
                              ") is not translated; the original is shown"});
      continue;
    }
    if (text.width == 0) continue;
    // A place the original itself overflows leaves its translation as much.
    const render::Font font = FontOf(text.text);
    const std::string shown = file.read.words.Sjis(text.text);
    const int width = render::MeasureText(font, shown);
    const int room = std::max(text.width, render::MeasureText(font, formats::OriginalSjis(text.text)));
    if (width > room)
      findings.push_back({line, 0,
                          "the translation " + Quote(file.read.words.Utf8(text.text)) + " takes " +
                              std::to_string(width) + " pixels where " + std::string(text.where) +
                              " leaves " + std::to_string(room) + "; it is cut off",
                          false});
  }
  std::stable_sort(findings.begin(), findings.end(),
                   [](const Finding& a, const Finding& b) { return a.line < b.line; });
  ReportAtMost(std::string(formats::kInterfaceFile), std::move(findings), found);
}

}  // namespace engine
