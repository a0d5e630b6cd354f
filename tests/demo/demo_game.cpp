#include "demo_game.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <stdexcept>

#include "formats/prs_codec.h"
#include "render/bmp_codec.h"
#include "test_support.h"

namespace demotest {

namespace {

// The casts matter because tolower is undefined for negative values, which bytes of UTF-8 text can
// be where char is signed.
bool StartsWithNoCase(std::string_view text, std::string_view word) {
  if (text.size() < word.size()) return false;
  for (size_t i = 0; i < word.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) !=
        std::tolower(static_cast<unsigned char>(word[i])))
      return false;
  return true;
}

// A picture name runs to "]", "," or the end; a "," gives the transition.
PictureUse ReadPicture(std::string_view text, const std::string& where) {
  // For "A001,5]" the comma is at 4: the name is "A001" and atoi reads 5, stopping at the bracket.
  // If "]" comes first, a later comma is ignored and the transition stays 1.
  const size_t end = text.find_first_of("],");
  PictureUse use{std::string(text.substr(0, end)), 1, where};
  if (end != std::string_view::npos && text[end] == ',')
    use.transition = std::atoi(std::string(text.substr(end + 1)).c_str());
  return use;
}

// The tags of one text line: every "[WORD ARGUMENT]".
void ReadTags(std::string_view line, const std::string& where, Named& named) {
  for (size_t at = line.find('['); at != std::string_view::npos; at = line.find('[', at + 1)) {
    std::string_view tag = line.substr(at + 1);
    if (StartsWithNoCase(tag, "gra ")) named.pictures.push_back(ReadPicture(tag.substr(4), where));
    // In "voice 123]" the bracket is at 9, so 9 - 6 = 3 characters are taken.
    if (StartsWithNoCase(tag, "voice ")) named.voices.emplace_back(tag.substr(6, tag.find(']') - 6));
  }
}

}  // namespace

std::string GameDir() { return testsupport::BinaryPath("demo"); }

std::vector<ScriptLine> ScriptLines() {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(testsupport::SourcePath("demo/scripts")))
    if (entry.path().extension() == ".txt") files.push_back(entry.path());
  // Directory iteration has no fixed order; sorting keeps the lines, and all lists made from them,
  // in the same order on every run.
  std::sort(files.begin(), files.end());
  std::vector<ScriptLine> lines;
  for (const auto& file : files) {
    const auto bytes = testsupport::ReadFileBytes(file.string());
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    int number = 0;
    for (std::string text; std::getline(in, text);) lines.push_back({file.stem().string(), ++number, text});
  }
  return lines;
}

Named NamedInScripts(const std::vector<ScriptLine>& lines) {
  Named named;
  for (const ScriptLine& line : lines) {
    const std::string where = line.script + ":" + std::to_string(line.number);
    // Only a view into the line; the names are copied out of it, so Named may outlive the lines.
    std::string_view text = line.text;
    if (text.starts_with(";") || text.starts_with(":")) continue;
    if (!text.starts_with("*")) {
      ReadTags(text, where, named);
      continue;
    }
    text.remove_prefix(1);
    if (StartsWithNoCase(text, "gra ") || StartsWithNoCase(text, "grb "))
      named.pictures.push_back(ReadPicture(text.substr(4), where));
    else if (StartsWithNoCase(text, "music ")) {
      // Both 0 and text that is no number give 0 and are left out.
      if (int track = std::atoi(std::string(text.substr(6)).c_str())) named.tracks.push_back(track);
    } else if (StartsWithNoCase(text, "voice "))
      named.voices.emplace_back(text.substr(6));
  }
  return named;
}

std::string PictureFile(std::string_view name) {
  if (name.empty()) return {};
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  // The letter is rewritten as a capital here, so "a001" gives GRA/A/A001.PRS, while a B name
  // keeps its case as written.
  if (letter == 'A') return "GRA/A/A" + std::string(name.substr(1)) + ".PRS";
  if (letter == 'B') return "GRA/B/" + std::string(name) + ".PRS";
  return {};
}

std::string TrackFile(int track) {
  char file[32];
  // Pads to at least two digits: track 3 gives MIDI/03.MID.
  std::snprintf(file, sizeof file, "MIDI/%02d.MID", track);
  return file;
}

std::optional<std::string> VoiceFile(std::string_view name) {
  // For "90022" this tries wave/9/90022.wav, then wave/90022.wav.
  for (std::string file : {"wave/" + std::string(name.substr(0, 1)) + "/" + std::string(name) + ".wav",
                           "wave/" + std::string(name) + ".wav"})
    if (Exists(file)) return file;
  return std::nullopt;
}

bool Exists(const std::string& relativePath) {
  return std::filesystem::is_regular_file(GameDir() + "/" + relativePath);
}

render::Surface DecodePicture(const std::string& relativePath) {
  std::vector<uint8_t> bmp;
  const auto result = formats::Decode(testsupport::ReadFileBytes(GameDir() + "/" + relativePath), bmp);
  if (!result.complete) throw std::runtime_error(relativePath + " does not decode");
  return render::ReadBmp(bmp);
}

render::Surface ReadShot(const std::string& path) {
  return render::ReadBmp(testsupport::ReadFileBytes(path));
}

}  // namespace demotest
