// The built game folder against the demo's scripts: every file they name is
// there and readable, the scripts use every feature the engine has so far, and
// the generators make the same files on every run.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "demo_game.h"
#include "formats/media_length.h"
#include "test_support.h"

namespace {

// Each item starts its own indented line, so the result can directly follow a heading such as
// "missing:"; an empty list gives an empty string.
std::string Join(const std::vector<std::string>& items) {
  std::string out;
  for (const std::string& item : items) out += "\n  " + item;
  return out;
}

std::optional<int64_t> WaveMs(const std::string& file) {
  return formats::WaveLengthMs(testsupport::ReadFileBytes(demotest::GameDir() + "/" + file));
}

}  // namespace

TEST(DemoAssets, EveryFileTheScriptsNameIsInTheGameFolder) {
  const demotest::Named named = demotest::NamedInScripts(demotest::ScriptLines());
  ASSERT_FALSE(named.pictures.empty());
  std::vector<std::string> missing;
  for (const auto& use : named.pictures) {
    const std::string file = demotest::PictureFile(use.name);
    if (file.empty()) continue;  // a plain colour
    if (!demotest::Exists(file)) {
      missing.push_back(file + " (" + use.where + ")");
      continue;
    }
    const render::Surface picture = demotest::DecodePicture(file);
    EXPECT_EQ(picture.Width(), 640) << file;
    EXPECT_EQ(picture.Height(), 480) << file;
  }
  for (int track : named.tracks)
    if (!demotest::Exists(demotest::TrackFile(track))) missing.push_back(demotest::TrackFile(track));
  for (const std::string& voice : named.voices)
    if (!demotest::VoiceFile(voice)) missing.push_back("the voice " + voice);
  // The click sounds of the menus.
  for (const char* click : {"90022", "90023"})
    if (!demotest::VoiceFile(click)) missing.push_back(std::string("the click ") + click);
  EXPECT_TRUE(missing.empty()) << "missing:" << Join(missing);
}

TEST(DemoAssets, TracksAndSoundsHaveTheirLengths) {
  const demotest::Named named = demotest::NamedInScripts(demotest::ScriptLines());
  for (int track : std::set<int>(named.tracks.begin(), named.tracks.end())) {
    const auto ms = formats::MidiLengthMs(
        testsupport::ReadFileBytes(demotest::GameDir() + "/" + demotest::TrackFile(track)));
    ASSERT_TRUE(ms) << demotest::TrackFile(track) << " is no MIDI file the engine reads";
    EXPECT_GT(*ms, 30000) << demotest::TrackFile(track);
  }
  for (const std::string& voice : named.voices) {
    const auto ms = WaveMs(demotest::VoiceFile(voice).value_or(voice));
    ASSERT_TRUE(ms) << voice;
    EXPECT_GT(*ms, 300) << voice;
  }
  for (const char* click : {"wave/9/90022.wav", "wave/9/90023.wav"}) {
    const auto ms = WaveMs(click);
    ASSERT_TRUE(ms) << click;
    EXPECT_GT(*ms, 20) << click;
    EXPECT_LT(*ms, 300) << click << ": a click is short";
  }
}

TEST(DemoAssets, TheScriptsUseAllFifteenTransitions) {
  std::set<int> used;
  // A picture named without a number counts as transition 1, the default in PictureUse. The loop
  // keeps the temporary Named alive because its range is a member of it.
  for (const auto& use : demotest::NamedInScripts(demotest::ScriptLines()).pictures)
    used.insert(use.transition);
  // Both ends count, 0 to 14, which makes fifteen. Every unused kind is reported, as EXPECT does
  // not stop the loop.
  for (int kind = 0; kind <= 14; ++kind)
    EXPECT_TRUE(used.count(kind)) << "transition " << kind << " is not used";
}

TEST(DemoAssets, TheScriptsUseEveryMarkerTagAndCommand) {
  struct Feature {
    const char* name;
    const char* text;
    bool command;  // at the start of a "*" line, else anywhere in a text line
  };
  // A trailing blank in a text keeps longer words apart: "*if " does not match "*if_on 10".
  // Entries without one, such as "*end", also match when nothing follows.
  constexpr Feature kFeatures[] = {
      {"page wait", "▼", false},
      {"new page", "▽", false},
      {"line wait", "〓", false},
      {"full-width blank", "　", false},
      {"heart", "◆", false},
      {"picture tag", "[gra ", false},
      {"normal size", "[1]", false},
      {"large size", "[4]", false},
      {"colour", "[col ", false},
      {"timed wait", "[wait ", false},
      {"voice tag", "[voice ", false},
      {"overlay off", "[clrb]", false},
      {"delay", "[delay ", false},
      {"gra", "*gra ", true},
      {"grb", "*grb ", true},
      {"music", "*music ", true},
      {"voice", "*voice ", true},
      {"go", "*go ", true},
      {"clrb", "*clrb", true},
      {"flag_on", "*flag_on ", true},
      {"flag_off", "*flag_off ", true},
      {"chain", "*chain ", true},
      {"if_on", "*if_on ", true},
      {"if_off", "*if_off ", true},
      {"calc", "*calc ", true},
      {"if", "*if ", true},
      {"mess", "*mess ", true},
      {"call", "*call ", true},
      {"end", "*end", true},
      {"mode", "*mode ", true},
      {"shake", "*special 1", true},
      {"band", "*special 2 ", true},
      {"strobe", "*special 3", true},
      {"flash", "*special 4", true},
      {"first gallery", "*view 1", true},
      {"second gallery", "*view 2", true},
      {"scene list", "*view 3", true},
      {"select", "*select ", true},
      {"move", "*move", true},
  };
  const auto lines = demotest::ScriptLines();
  std::vector<std::string> unused;
  for (const Feature& feature : kFeatures) {
    // The match is case-sensitive, unlike the scan in NamedInScripts. Tags and markers count only
    // outside command and ";" lines, so a commented-out use does not satisfy the check.
    const bool found = std::any_of(lines.begin(), lines.end(), [&](const demotest::ScriptLine& line) {
      if (feature.command) return line.text.starts_with(feature.text);
      return !line.text.starts_with("*") && !line.text.starts_with(";") &&
             line.text.find(feature.text) != std::string::npos;
    });
    if (!found) unused.push_back(feature.name);
  }
  EXPECT_TRUE(unused.empty()) << "not used:" << Join(unused);
  // Colours: several of them, not only one.
  std::set<std::string> colours;
  // The 5 is the length of "[col ". For "[col 12]" at position 0 the bracket is at 7, so the
  // length is 7 - 0 - 5 = 2 and "12" is stored. The search resumes one character on, so several
  // tags in a line all count.
  for (const auto& line : lines)
    for (size_t at = line.text.find("[col "); at != std::string::npos; at = line.text.find("[col ", at + 1))
      colours.insert(line.text.substr(at + 5, line.text.find(']', at) - at - 5));
  // Colours are compared as written, so the set counts distinct argument texts.
  EXPECT_GE(colours.size(), 4u);
}

// The generators draw and write the same bytes on every run: nothing depends
// on the time, the machine's state or uninitialised memory.
TEST(DemoAssets, TheGeneratorsMakeTheSameFilesAgain) {
  const std::string dir = testsupport::MakeTempDir("again");
  const std::string pictures = testsupport::BinaryPath("demo/CMakeFiles/demo-pictures");
  std::string names;
  for (const auto& entry : std::filesystem::directory_iterator(pictures))
    if (entry.path().extension() == ".bmp") names += " " + entry.path().stem().string();
  ASSERT_FALSE(names.empty());
  ASSERT_EQ(testsupport::RunCommand("'" + testsupport::BinaryPath("demo/quenlow-demo-art") + "' '" + dir +
                                    "'" + names),
            0);
  ASSERT_EQ(testsupport::RunCommand("'" + testsupport::BinaryPath("demo/quenlow-demo-sound") + "' " +
                                    testsupport::Quote(dir)),
            0);
  for (const auto& entry : std::filesystem::directory_iterator(pictures)) {
    if (entry.path().extension() != ".bmp") continue;
    EXPECT_EQ(testsupport::ReadFileBytes(dir + "/" + entry.path().filename().string()),
              testsupport::ReadFileBytes(entry.path().string()))
        << entry.path().filename();
  }
  for (const char* file :
       {"MIDI/01.MID", "MIDI/02.MID", "MIDI/03.MID", "MIDI/04.MID", "wave/9/90022.wav", "wave/9/90023.wav"})
    EXPECT_EQ(testsupport::ReadFileBytes(dir + "/" + file),
              testsupport::ReadFileBytes(demotest::GameDir() + "/" + file))
        << file;
}
