// Where the player's settings live in the per-user store, for the engine
// and the settings dialog alike.
#pragma once

#include <string_view>

#include "platform/platform.h"
#include "platform/settings_store.h"

namespace settings {

inline constexpr const char* kKeyPath = "Software\\Quenlow";
inline constexpr const char* kSection = "Tarvis";

platform::RegIniFile OpenStore(const platform::Platform& platform);
// Writes a value of the section; a store that cannot be written is reported
// once, and the game goes on.
void Write(platform::Platform& platform, platform::RegIniFile& store, std::string_view ident, int value);

}  // namespace settings
