#include <algorithm>

#include "base/code_page.h"
#include "commands.h"
#include "formats/archive_format.h"
#include "formats/interface_file.h"
#include "formats/interface_texts.h"
#include "render/text_render.h"

namespace stf {

namespace {

// Decided by the first byte alone, so a blank before ";" makes a text line.
bool IsTextLine(std::string_view line) {
  return !line.empty() && line[0] != ';' && line[0] != ':' && line[0] != '*';
}

std::string Header(const std::string& name) {
  return "; A translation of the script " + name +
         " for quenlow --translation. Change the text lines\n"
         "; only: commands, labels and empty lines stay as they are and where they\n"
         "; are. Comment lines are yours to add, change or drop; each text line below\n"
         "; follows one that names its place in the original.\n";
}

}  // namespace

std::string TranslationTemplate(std::string_view name, const formats::RecordLines& record) {
  if (std::none_of(record.lines.begin(), record.lines.end(),
                   [](const std::string& l) { return IsTextLine(l); }))
    return {};
  const std::string printable = formats::PrintableName(name);
  std::string text = Header(printable);
  for (size_t k = 0; k < record.lines.size(); ++k) {
    const std::string& line = record.lines[k];
    if (IsTextLine(line)) text += "; " + printable + ", line " + std::to_string(k + 1) + "\n";
    text += base::SjisToUtf8(line) + "\n";
  }
  return text;
}

std::string InterfaceTemplate() {
  std::vector<formats::InterfaceTemplateText> texts;
  for (const formats::InterfaceText& text : formats::InterfaceTexts())
    texts.push_back({text.original, text.where});
  return formats::WriteInterfaceTemplate(texts);
}

}  // namespace stf
