// What the tests of the settings, the settings dialog and the seen record
// share: a store with chosen values, the way a player opens the dialog, and
// a read of one stored value.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "formats/settings_store.h"
#include "game_fixture.h"
#include "test_support.h"

namespace settingstest {

inline std::string ConfigWith(std::initializer_list<std::pair<const char*, int>> values) {
  std::string dir = testsupport::MakeTempDir("config");
  formats::RegIniFile store(dir, "Software\\Quenlow");
  for (auto [ident, value] : values) store.WriteInteger("Tarvis", ident, value);
  return dir;
}

inline int Stored(const testsupport::EngineSession& session, const char* ident) {
  return formats::RegIniFile(session.ConfigDir(), "Software\\Quenlow").ReadInteger("Tarvis", ident, -99);
}

// The event lines with which the player opens the settings dialog: a right
// click opens the system menu, whose first entry "システム設定" shows the
// dialog and takes the settings over when it has closed.
inline std::string OpenDialog() { return "click 320 200 right\nmove 40 30\nclick 40 30\n"; }

// The engine fields the five settings give.
struct Fields {
  int bgm, voice, floating, fast, graphic;
  bool operator==(const Fields&) const = default;
};

inline Fields FieldsOf(const engine::Engine& e) {
  return {e.State().presentation.sound.bgmEnabled, e.State().presentation.sound.voiceEnabled,
          e.State().presentation.message.floatingWindow, e.State().presentation.message.fastText,
          e.State().presentation.pictures.graphicMode};
}

}  // namespace settingstest
