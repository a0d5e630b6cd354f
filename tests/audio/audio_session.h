// What the audio tests share: the audio log of a session, the sound switches
// in the settings store, and the log lines of one played file.
#pragma once

#include <string>
#include <vector>

#include "formats/settings_store.h"
#include "game_fixture.h"
#include "test_support.h"

namespace testaudio {

using Log = std::vector<std::string>;

inline Log AudioLog(testsupport::EngineSession& session) { return session.Platform().AudioLog(); }

// The log from entry `from` on.
inline Log AudioLogFrom(testsupport::EngineSession& session, size_t from) {
  const Log& log = session.Platform().AudioLog();
  return Log(log.begin() + long(std::min(from, log.size())), log.end());
}

// A config dir whose store switches music (BGM) and voice (Wave) off where
// the value is 1, as the settings dialog writes them.
inline std::string ConfigWithSwitches(int bgm, int wave) {
  std::string dir = testsupport::MakeTempDir("config");
  formats::RegIniFile store(dir, "Software\\Quenlow");
  store.WriteInteger("Tarvis", "BGM", bgm);
  store.WriteInteger("Tarvis", "Wave", wave);
  return dir;
}

// The operations that start a file on a channel: close, open, rewind, play.
inline Log Started(const std::string& channel, const std::string& path) {
  return {channel + " close", channel + " open " + path, channel + " rewind", channel + " play"};
}

inline Log Joined(std::initializer_list<Log> parts) {
  Log out;
  for (const Log& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

}  // namespace testaudio
