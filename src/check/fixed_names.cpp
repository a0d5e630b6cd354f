#include "check/fixed_names.h"

#include <algorithm>
#include <string_view>

#include "check/file_check.h"
#include "engine/screens/map_tables.h"
#include "engine/screens/viewer_tables.h"
#include "engine/sound/sound_files.h"
#include "formats/archive_format.h"

namespace check {

namespace {

constexpr const char* kArchiveName = "mg_data.stf";

struct FixedScript {
  std::string name;
  std::string loader;  // who loads it, for the message
};

std::vector<FixedScript> MapScripts() {
  namespace screens = engine::screens;
  std::vector<FixedScript> scripts{
      {std::string(screens::kCollectScript), "the move menu's collect button"},
      {std::string(screens::kFloorScript), "the floor map's floor buttons"},
      {std::string(screens::kLiftScript), "the floor map's lift button"},
      {std::string(screens::kRestRoomScript), "the floor map's rest room button"},
      {"SAVE", "the slot menu after a save"},
      {"LOAD", "the slot menu after a load"},
  };
  for (const screens::Place& place : screens::kPlaces)
    scripts.push_back({std::string(place.script),
                       "the floor map's place button \"" + std::string(formats::Original(place.look.text)) + "\" on floor " +
                           std::to_string(place.floor)});
  return scripts;
}

std::vector<FixedScript> SceneScripts() {
  std::vector<FixedScript> scripts;
  for (size_t cell = 0; cell < engine::screens::sceneScripts.size(); ++cell)
    if (!engine::screens::sceneScripts[cell].empty())
      scripts.push_back({std::string(engine::screens::sceneScripts[cell]),
                         "cell " + std::to_string(cell + 1) + " of the scene list"});
  return scripts;
}

NamedFile ClickSound(const std::string& name, const std::string& player) {
  const auto paths = engine::sound::VoiceFileNames(name);
  return {FileKind::Voice, player, 0, {paths.begin(), paths.end()}, name};
}

}  // namespace

std::vector<Finding> CheckFixedNames(formats::DirectoryView directory, const base::GameFiles& files,
                                     const std::vector<std::string>& commandsUsed) {
  const auto uses = [&](std::string_view word) { return std::ranges::find(commandsUsed, word) != commandsUsed.end(); };
  std::vector<FixedScript> scripts{{"main", "start-up"}};
  std::vector<NamedFile> sounds{ClickSound("90023", "the system menu")};
  if (uses("move")) {
    const std::vector<FixedScript> map = MapScripts();
    scripts.insert(scripts.end(), map.begin(), map.end());
    sounds.push_back(ClickSound("90022", "the move menu"));
  }
  if (!files.Resolve("wave")) sounds.clear();  // a game without sounds plays none
  if (uses("view")) {
    const std::vector<FixedScript> scenes = SceneScripts();
    scripts.insert(scripts.end(), scenes.begin(), scenes.end());
  }
  std::vector<Finding> findings;
  for (const FixedScript& script : scripts)
    if (!formats::FindScript(directory, script.name))
      findings.push_back({kArchiveName, "no script " + script.name + ", which " + script.loader + " loads", 0});
  std::vector<Finding> ofSounds = CheckNamedFiles(sounds, files);
  findings.insert(findings.end(), ofSounds.begin(), ofSounds.end());
  return findings;
}

}  // namespace check
