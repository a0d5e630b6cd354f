#include "host/sdl/sound_device.h"

#include <gtest/gtest.h>

namespace host::sdl {
namespace {

TEST(SoundDeviceTest, AutoSelectGoesByExtension) {
  struct Case {
    DeviceType type;
    const char* name;
    DeviceType device;
  };
  // In "dir.mid\\file" the dot belongs to the folder, so the name has no extension.
  const Case cases[] = {
      {DeviceType::dtAutoSelect, "MIDI\\05.MID", DeviceType::dtSequencer},
      {DeviceType::dtAutoSelect, "a.midi", DeviceType::dtSequencer},
      {DeviceType::dtAutoSelect, "wave\\9\\90022.wav", DeviceType::dtWaveAudio},
      {DeviceType::dtAutoSelect, "noextension", DeviceType::dtWaveAudio},
      {DeviceType::dtAutoSelect, "dir.mid\\file", DeviceType::dtWaveAudio},
      {DeviceType::dtWaveAudio, "x.mid", DeviceType::dtWaveAudio},
      {DeviceType::dtSequencer, "x.wav", DeviceType::dtSequencer},
  };
  for (const Case& c : cases) EXPECT_EQ(DeviceFor(c.type, c.name), c.device) << c.name;
}

}  // namespace
}  // namespace host::sdl
