// The real engine, headless, on a game folder of a fuzz target: the same
// forms and loop that `quenlow --headless` runs, driven by an event script.
#pragma once

#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "formats/archive_writer.h"
#include "fuzz_files.h"
#include "harness/probe.h"
#include "host/headless/headless_platform.h"
#include "windows/side_windows.h"

namespace fuzzfiles {

// An archive of (name, lines) scripts; the lines are ASCII, one a "\n".
inline std::vector<uint8_t> ArchiveOf(
    std::initializer_list<std::pair<const char*, std::string_view>> scripts) {
  formats::ArchiveContents contents;
  for (const auto& [name, lines] : scripts) {
    formats::ArchiveScript script{name};
    for (char c : lines) script.text.push_back(c == '\n' ? 0 : static_cast<uint8_t>(c));
    contents.scripts.push_back(std::move(script));
  }
  const formats::BuildResult built = formats::BuildArchive(contents);
  Check(built.errors.empty());
  return built.file;
}

// What a headless run left: the event script's exit status, the errors the
// engine showed, and whether a script was still active.
struct Played {
  int status = 0;
  std::vector<std::string> errors;
  int scriptActive = 0;
};

// Starts the engine in `game` with its settings in `game`/config and runs
// the event script.
inline Played PlayHeadless(const std::string& game, const std::string& events) {
  host::headless::HeadlessPlatform platform({game + "/config", 1024, 768, "-", game});
  platform.Files().SetRoot(game);
  engine::Engine engine(platform);
  windows::SideWindows windows(platform, engine.State().saved.banks,
                               engine.State().caches.translations.words);
  engine.AttachWindows(&windows);
  const harness::Probe probe(engine, &windows);
  platform.Start({[&] { engine.AppIdle(); }, [&] { engine.TimerTick(); }});
  std::istringstream in(events);
  const int status = platform.RunScript(in, "fuzz");
  return {status, platform.ShownErrors(), engine.State().run.script.scriptActive};
}

// Clicks through the choice menu, the system menu, the slot menu (loading
// only), the move menu and the floor map, wherever the scripts open them.
inline constexpr const char* kMenuClicks =
    "run 200\nclick 100 100\nrun 200\nclick 300 200 right\nclick 20 20\nrun 200\n"
    "move 100 60\nclick 100 60\nrun 200\nclick 300 200 right\nmove 50 70\nclick 50 70\n"
    "move 50 49\nclick 50 49\nrun 200\nclick 50 40\nclick 60 50\nrun 200\n";

}  // namespace fuzzfiles
