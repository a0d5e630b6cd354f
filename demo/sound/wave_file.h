// WAV files of 16-bit mono samples, and the demo's two click sounds.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace demosound {

constexpr int kSampleRate = 22050;

// A RIFF/WAVE file: the format chunk (PCM) and the data chunk.
std::vector<uint8_t> WaveFile(std::span<const int16_t> samples, int sampleRate = kSampleRate);

// "90022", played when a menu opens: two soft rising tones.
std::vector<int16_t> MenuOpenSound();
// "90023", played when an entry is chosen: a short bright tick.
std::vector<int16_t> ChooseSound();

}  // namespace demosound
