// What the sequencer and the wave device accept before the mixer sees a file.
#include "platform/sdl/sound_file.h"

#include <gtest/gtest.h>

#include "sdl_fixture.h"

namespace platform::sdl {
namespace {

std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// Takes the data by value, so the caller's good file stays intact for the next case. An offset
// past the end throws.
std::vector<uint8_t> Edited(std::vector<uint8_t> data, size_t at, uint8_t value) {
  data.at(at) = value;
  return data;
}

TEST(SoundFileTest, MidiHeaderMustBeWhole) {
  auto good = sdltest::MakeMidi({60, 64});
  struct Case {
    const char* name;
    std::vector<uint8_t> data;
    bool accepted;
  };
  // The offsets follow the MIDI header: the chunk length in bytes 4 to 7, the format in 8 and 9,
  // the track count in 10 and 11, and the first track chunk from 14. Writing 0x7F at byte 6 turns
  // the length 6 into 0x7F06, or 32518, far past the end of the data; writing 5 at byte 7 makes it
  // one short of the required six.
  const Case cases[] = {
      {"Good", good, true},
      {"Text", Bytes("not a MIDI file at all"), false},
      {"HeaderOnly", Bytes("MThd"), false},
      {"HeaderWithGarbage", Bytes("MThd garbage garbage"), false},
      {"Format3", Edited(good, 9, 3), false},
      {"NoTracks", Edited(good, 11, 0), false},
      {"ShortHeaderChunk", Edited(good, 7, 5), false},
      {"HeaderChunkPastEnd", Edited(good, 6, 0x7F), false},
      {"NoTrackChunk", Edited(good, 14, 'X'), false},
      {"Empty", {}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsStandardMidiFile(c.data), c.accepted) << c.name;
}

TEST(SoundFileTest, WaveNeedsRiffAndWave) {
  // Four frames are enough, as the check concerns the container and not the length of the sound.
  EXPECT_TRUE(IsWaveFile(sdltest::MakeWav(sdltest::MakeTone(8000, 4), 8000)));
  EXPECT_FALSE(IsWaveFile(Bytes("RIFF\x10\0\0\0AVI LIST")));
  EXPECT_FALSE(IsWaveFile(sdltest::MakeMidi({60})));
  EXPECT_FALSE(IsWaveFile(Bytes("RIFF")));
}

TEST(SoundFileTest, AutoSelectGoesByExtension) {
  struct Case {
    DeviceType type;
    const char* name;
    DeviceType device;
  };
  // The last two rows contradict their extensions on purpose: a type given explicitly must win.
  const Case cases[] = {
      {DeviceType::dtAutoSelect, "MIDI\\05.MID", DeviceType::dtSequencer},
      {DeviceType::dtAutoSelect, "a.midi", DeviceType::dtSequencer},
      {DeviceType::dtAutoSelect, "wave\\9\\90022.wav", DeviceType::dtWaveAudio},
      {DeviceType::dtAutoSelect, "noextension", DeviceType::dtWaveAudio},
      {DeviceType::dtWaveAudio, "x.mid", DeviceType::dtWaveAudio},
      {DeviceType::dtSequencer, "x.wav", DeviceType::dtSequencer},
  };
  for (const Case& c : cases) EXPECT_EQ(DeviceFor(c.type, c.name), c.device) << c.name;
}

}  // namespace
}  // namespace platform::sdl
