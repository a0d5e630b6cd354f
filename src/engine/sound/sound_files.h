// The files the two sound channels open: "MIDI\%02d.MID" for a music track,
// and for a voice its own sub-folder "wave\N\NAME.wav" (N the name's first
// character) or else the flat "wave\NAME.wav".
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::sound {

// The name buffer holds 15 bytes and its zero; a longer name is cut.
inline constexpr size_t kVoiceNameMax = 15;

std::string MusicFileName(int32_t track);

// The voice name in a text: up to the first "]", the end of the text (a zero
// byte ends it too) or the 15th byte.
std::string VoiceName(std::string_view text);

// The two files tried for a voice name, in the order they are tried.
std::array<std::string, 2> VoiceFileNames(const std::string& name);

}  // namespace engine::sound
