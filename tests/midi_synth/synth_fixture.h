// What the synthesiser tests share: a font of looped sines, rendering, and
// measures of the output (level, pitch, how long it sounds).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/midi/synth.h"
#include "soundfont_writer.h"

namespace synthtest {

inline constexpr int kRate = 44100;
// A sine of 100 points at 44100 a second: 441 Hz at its root key.
inline constexpr int kPeriod = 100;
inline constexpr double kRootHz = 441;
inline constexpr int kRootKey = 69;

enum Side { kLeft = 0, kRight = 1 };

// A looped sine sample, sounding at its root key as long as it is held.
TestSample LoopedSine(int period = kPeriod, uint8_t root = kRootKey);
// An instrument zone playing `sample` with these generators before it.
TestZone SampleZone(uint16_t sample, std::vector<GenAmount> gens = {});
// A preset zone playing `instrument`.
TestZone InstrumentZone(uint16_t instrument, std::vector<GenAmount> gens = {});
// One looped sine, one instrument and one preset (0, 0) with `gens` on its
// instrument zone.
TestFont OneSineFont(std::vector<GenAmount> gens = {});

std::unique_ptr<platform::midi::Synth> MakeSynth(const TestFont& font);
// Every preset of the font prepared.
std::unique_ptr<platform::midi::Synth> MakePreparedSynth(const TestFont& font);

// The next `frames` frames, interleaved stereo.
std::vector<int16_t> Render(platform::midi::Synth& synth, int frames);
int Frames(double seconds);
// Over frames [from, to) of one side.
double Rms(const std::vector<int16_t>& out, Side side, int from, int to);
double Rms(const std::vector<int16_t>& out, Side side);
// The rising zero crossings a second over frames [from, to).
double Frequency(const std::vector<int16_t>& out, Side side, int from, int to);
// One past the last frame louder than `threshold` on either side; 0 if
// none. By default the threshold is 60 dB below the loudest sample.
int SoundEnd(const std::vector<int16_t>& out, int threshold = -1);
double Decibels(double ratio);

}  // namespace synthtest
