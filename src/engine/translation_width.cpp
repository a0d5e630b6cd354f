#include "engine/translation_width.h"

#include <optional>
#include <string_view>

#include "base/code_page.h"
#include "engine/command_table.h"
#include "engine/text_tables.h"
#include "formats/archive_names.h"
#include "render/text_render.h"

namespace engine {

namespace {

constexpr int kWindowWidth = 576, kScreenWidth = 640;
constexpr int kHeartWidth = 15;

// The engine's cursor, as far as the width of a row goes.
struct Pen {
  bool fullScreen = false;
  int column = 0;
  bool large = false;
};

// The right edge of the character at the pen, in its surface's pixels, and
// the columns it takes.
std::pair<int, int> Extent(const Pen& pen, bool twoByte, bool heart) {
  if (pen.fullScreen) return {14 * pen.column + 32 + (twoByte ? 32 : 16), twoByte ? 2 : 1};
  if (heart) return {8 * pen.column + 12 + kHeartWidth, 2};
  const int cells = (twoByte ? 2 : 1) * (pen.large ? 2 : 1);
  return {8 * pen.column + 12 + 8 * cells, cells};
}

// Moves the pen over a text line; the byte index of the first character that
// reaches past the edge, if one does.
std::optional<size_t> RunLine(std::string_view line, Pen& pen) {
  const int edge = pen.fullScreen ? kScreenWidth : kWindowWidth;
  std::optional<size_t> cut;
  for (size_t i = 0; i < line.size();) {
    const uint8_t c = static_cast<uint8_t>(line[i]);
    const uint8_t d = i + 1 < line.size() ? static_cast<uint8_t>(line[i + 1]) : 0;
    if (c == '[') {
      if (!pen.fullScreen && i + 1 < line.size() && (line[i + 1] == '4' || line[i + 1] == '1'))
        pen.large = line[i + 1] == '4';
      const size_t close = line.find(']', i);
      i = close == std::string_view::npos ? line.size() : close + 1;
      continue;
    }
    // After "\\" at the line's end and after a line wait the next line goes
    // on in this row; a page wait or a new page starts the next page afresh.
    if (c == '\\' && i + 1 == line.size()) return cut;
    const engine::Marker marker = engine::MarkerOf(c, d);
    if (marker == engine::Marker::LineWait) return cut;
    if (marker == engine::Marker::PageWait || marker == engine::Marker::NewPage) {
      pen.large = false;
      break;
    }
    if (!pen.fullScreen && marker == engine::Marker::Blank) {
      pen.column += 2;
      i += 2;
      continue;
    }
    const bool twoByte = !engine::IsSingleByte(c);
    const auto [right, columns] = Extent(pen, twoByte, !pen.fullScreen && marker == engine::Marker::Heart);
    if (!cut && right > edge) cut = i;
    pen.column += columns;
    i += twoByte && d != 0 ? 2 : 1;
  }
  pen.column = 0;
  return cut;
}

// A command line's effect on the mode: in the message window "mode N" with N
// not 0 switches the full-screen mode on; there "mode" and "end" switch it off.
void RunCommand(std::string_view line, Pen& pen) {
  const std::string_view word = line.substr(1);
  if (!pen.fullScreen) {
    if (formats::StartsWithIgnoringLetterCase(word, "mode ") && engine::ReadNumber(line.substr(6)) != 0)
      pen.fullScreen = true;
  } else if (formats::StartsWithIgnoringLetterCase(word, "mode") ||
             formats::StartsWithIgnoringLetterCase(word, "end")) {
    pen.fullScreen = false;
  }
}

}  // namespace

void NoteCutOffLines(const std::vector<std::string>& original, const std::vector<std::string>& translated,
                     const std::map<int, int>& shown, std::vector<Finding>& findings) {
  Pen pen;
  for (size_t k = 0; k < original.size(); ++k) {
    const std::string& line = original[k];
    if (line.empty() || line[0] == ';' || line[0] == ':') continue;
    if (line[0] == '*') {
      RunCommand(line, pen);
      continue;
    }
    const auto pair = shown.find(static_cast<int>(k + 1));
    const bool isTranslated = pair != shown.end();
    const std::string& text = isTranslated ? translated[static_cast<size_t>(pair->second - 1)] : line;
    const bool fullScreen = pen.fullScreen;
    const std::optional<size_t> cut = RunLine(text, pen);
    if (!cut || !isTranslated) continue;
    const std::string rest = base::SjisToUtf8(std::string_view(text).substr(*cut, 12));
    findings.push_back({pair->second, static_cast<int>(k + 1),
                        "the text from \"" + rest + "\" on runs past the right edge of " +
                            (fullScreen ? "the full-screen page" : "the message window") + " and is cut off",
                        false});
  }
}

}  // namespace engine
