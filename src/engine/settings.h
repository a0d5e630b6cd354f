// Where the player's settings live in the per-user store, for the engine
// and the settings dialog alike.
#pragma once

#include <string_view>

#include "engine/translation_interface.h"
#include "formats/settings_store.h"
#include "host/platform.h"

namespace engine {

inline constexpr const char* kKeyPath = "Software\\Quenlow";
inline constexpr const char* kSection = "Tarvis";

formats::RegIniFile OpenStore(const host::Platform& platform);
// Writes a value of the section; a store that cannot be written is reported
// once in `words`, and the game goes on.
void Write(host::Platform& platform, const InterfaceWords& words, formats::RegIniFile& store,
           std::string_view ident, int value);

}  // namespace engine
