// Which device plays a file.
#pragma once

#include <string_view>

#include "host/media_player.h"

namespace host::sdl {

// The player's own device, or for dtAutoSelect the one the file's extension
// names: .mid, .midi and .rmi go to the sequencer, everything else to the
// wave device.
DeviceType DeviceFor(DeviceType type, std::string_view fileName);

}  // namespace host::sdl
