// Any file as a SoundFont: its tables read, a few presets prepared and
// notes played on them, as a track would.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/midi/soundfont.h"
#include "platform/midi/synth.h"
#include "platform/platform_error.h"

namespace {

using platform::midi::PresetId;

constexpr std::array<PresetId, 5> kPresets{{{0, 0}, {0, 1}, {8, 0}, {128, 0}, {128, 25}}};

void Play(platform::midi::Synth& synth, int channel, int program) {
  synth.ProgramChange(channel, program);
  for (int key : {0, 36, 60, 61, 96, 127}) synth.NoteOn(channel, key, 1 + key % 127);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::unique_ptr<platform::midi::SoundFont> font;
  try {
    font = platform::midi::ReadSoundFont({data, data + size}, "fuzz.sf2");
  } catch (const platform::PlatformError&) {
    return 0;
  }
  platform::midi::Synth synth(44100, std::move(font));
  synth.Prepare(kPresets);
  Play(synth, 0, 0);
  Play(synth, 1, 1);
  Play(synth, platform::midi::Synth::kDrumChannel, 0);
  synth.PitchBend(0, 16383);
  synth.ControlChange(1, 1, 127);
  std::vector<int16_t> out(2 * 512);
  synth.Render(out);
  for (int key : {36, 60, 127}) synth.NoteOff(0, key);
  synth.ControlChange(1, 123, 0);
  synth.Render(out);
  // Fewer presets: the samples of the others are dropped under the voices.
  synth.Prepare(std::span(kPresets).first(1));
  synth.Render(out);
  return 0;
}
