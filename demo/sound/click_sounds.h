// The demo's two click sounds: 16-bit mono samples at kSampleRate.
#pragma once

#include <cstdint>
#include <vector>

namespace demosound {

constexpr int kSampleRate = 22050;

// "90022", played when a menu opens: two soft rising tones.
std::vector<int16_t> MenuOpenSound();
// "90023", played when an entry is chosen: a short bright tick.
std::vector<int16_t> ChooseSound();

}  // namespace demosound
