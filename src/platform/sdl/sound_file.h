// What the two devices accept before the mixer sees a file: the sequencer
// plays Standard MIDI Files, the wave device RIFF WAVE files. The mixer's own
// readers would take other data quietly (a MIDI decoder that fails only when
// it starts playing, a wave loader that decodes MIDI into samples), which
// would report a file that cannot be played as opened.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/media_player.h"

namespace platform::sdl {

// A header chunk "MThd" of at least 6 bytes with format 0, 1 or 2 and at
// least one track, followed by the first track chunk "MTrk".
bool IsStandardMidiFile(std::span<const uint8_t> data);
// "RIFF", a size, "WAVE".
bool IsWaveFile(std::span<const uint8_t> data);

// The device that plays a file: the player's own, or for dtAutoSelect the one
// its extension names (.mid, .midi and .rmi are sequencer files).
DeviceType DeviceFor(DeviceType type, std::string_view fileName);

}  // namespace platform::sdl
