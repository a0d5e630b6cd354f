#include "formats/interface_file.h"

#include <algorithm>
#include <set>

#include "base/code_page.h"

namespace formats {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsUtf8(std::string_view text) {
  const std::vector<char32_t> codepoints = base::DecodeUtf8(text);
  return std::find(codepoints.begin(), codepoints.end(), base::kReplacementCharacter) == codepoints.end();
}

// The file's lines, without their line ends.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// Why a line is no "original = translation"; empty when it is one.
std::string FaultOf(std::string_view line) {
  if (line.size() > kMaxInterfaceLine)
    return "the line takes " + std::to_string(line.size()) + " bytes, more than the " +
           std::to_string(kMaxInterfaceLine) + " an interface text may";
  if (line.find('\0') != std::string_view::npos) return "the line holds a zero byte";
  if (!IsUtf8(line)) return "the line is no UTF-8";
  const size_t separator = line.find(kInterfaceSeparator);
  if (separator == std::string_view::npos)
    return "the line is no \"original = translation\": it has no \" = \"";
  if (separator == 0) return "the line names no original before its \" = \"";
  if (separator + kInterfaceSeparator.size() == line.size())
    return "the line gives no translation after its \" = \"";
  return {};
}

}  // namespace

InterfaceFile ReadInterfaceFile(std::string_view utf8) {
  if (utf8.starts_with(kByteOrderMark)) utf8.remove_prefix(kByteOrderMark.size());
  InterfaceFile file;
  std::set<std::string_view> originals;
  const std::vector<std::string_view> lines = SplitLines(utf8);
  for (size_t k = 0; k < lines.size(); ++k) {
    const std::string_view line = lines[k];
    const int number = static_cast<int>(k + 1);
    if (line.empty() || line[0] == ';') continue;
    if (std::string fault = FaultOf(line); !fault.empty()) {
      file.faults.push_back({number, std::move(fault)});
      continue;
    }
    const size_t separator = line.find(kInterfaceSeparator);
    const std::string_view original = line.substr(0, separator);
    if (!originals.insert(original).second) {
      file.faults.push_back({number, "translates \"" + base::Printable(original) +
                                         "\" a second time; the first line for it is taken"});
      continue;
    }
    file.lines.push_back(
        {number, std::string(original), std::string(line.substr(separator + kInterfaceSeparator.size()))});
  }
  return file;
}

std::string WriteInterfaceTemplate(std::span<const InterfaceTemplateText> texts) {
  std::string out =
      "; The engine's own words: one line a text, \"original = translation\".\n"
      "; Write the translation after the \" = \"; blanks before a text place it, and count.\n";
  for (const InterfaceTemplateText& text : texts) {
    out += "; ";
    out += text.where;
    out += '\n';
    out += text.original;
    out += kInterfaceSeparator;
    out += text.original;
    out += '\n';
  }
  return out;
}

}  // namespace formats
