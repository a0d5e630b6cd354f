// The players on SDL_mixer and FluidSynth, heard through SDL's disk audio
// driver: what the mixer wrote is read back from the test's output
// file after the platform has closed the device.
#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "base/error.h"
#include "sdl_fixture.h"
#include "test_support.h"

namespace sdltest {
namespace {

using host::DeviceType;
using host::MediaMode;
using host::MediaPlayer;

// Frames per second of the output, used throughout to turn counts of frames into time: kRate / 2
// is half a second.
constexpr int kRate = 44100;

class SdlAudioTest : public SdlTest {
 protected:
  void SetUp() override {
    SdlTest::SetUp();
    platform_ = MakePlatform(Options(1));
  }
  std::unique_ptr<MediaPlayer> Player(const char* channel, DeviceType type) {
    auto player = platform_->CreateMediaPlayer(channel);
    player->SetDeviceType(type);
    // Play must return while the sound is still running, or the tests could not see mpPlaying
    // straight after Start.
    player->SetWait(false);
    return player;
  }
  void Write(const std::string& enginePath, const std::vector<uint8_t>& data) {
    // The engine writes paths with backslashes; the host needs slashes, so wave\9\90022.wav is
    // stored as wave/9/90022.wav under the game folder.
    std::string host = enginePath;
    std::replace(host.begin(), host.end(), '\\', '/');
    testsupport::WriteFileBytes(gameDir_ + "/" + host, data);
  }
  // close, set file name, open, rewind, play: the engine's order.
  static void Start(MediaPlayer& player, const std::string& path) {
    player.Close();
    player.SetFileName(path);
    player.Open();
    player.Rewind();
    player.Play();
  }
  // Waits, letting the sound play, until the player reports stopped.
  bool PlaysToItsEnd(MediaPlayer& player, int limitMs) {
    // The mode is looked at before each sleep of 20 ms, so a limit of 2000 means up to 100 looks.
    // The limits in the tests are well above the length of the sound, since a busy machine can be
    // late.
    for (int waited = 0; waited < limitMs; waited += 20) {
      if (player.Mode() == MediaMode::mpStopped) return true;
      platform_->Sleep(20);
    }
    return false;
  }
  // Closes the device, so that the output file is complete, and reads it.
  std::vector<Frame> Output() {
    // The platform has to go before the file is read; while the device is open, more frames may
    // still be written.
    platform_.reset();
    return ReadDiskAudio(audioFile_);
  }

  std::unique_ptr<host::Platform> platform_;
};

TEST_F(SdlAudioTest, AWavComesOutSampleForSample) {
  // Opened at the mixer's own rate and format, the sound is neither
  // resampled nor converted, and at full volume mixing adds it to silence.
  auto tone = MakeTone(kRate, kRate / 4);
  Write("wave\\9\\90022.wav", MakeWav(tone, kRate));
  auto voice = Player("voice", DeviceType::dtWaveAudio);
  Start(*voice, "wave\\9\\90022.wav");
  EXPECT_EQ(voice->Mode(), MediaMode::mpPlaying);
  EXPECT_TRUE(PlaysToItsEnd(*voice, 3000)) << "a finished sound reports stopped";

  auto out = Output();
  // The device writes silence until the sound starts, at a moment the test cannot know. The first
  // frame that is not silent is therefore taken as the start of the tone, which works only for a
  // tone whose own first frame is not zero.
  auto first = std::find_if(out.begin(), out.end(), [](const Frame& f) { return f != Frame{}; });
  // This must stop the test on failure: the two comparisons below read tone.size() + 100 frames
  // from here on and would otherwise run past the end of the output.
  ASSERT_GE(out.end() - first, static_cast<ptrdiff_t>(tone.size()) + 100) << "the whole sound was written";
  EXPECT_TRUE(std::equal(tone.begin(), tone.end(), first)) << "the samples come out as they were put in";
  EXPECT_TRUE(std::all_of(first + tone.size(), first + tone.size() + 100, [](const Frame& f) {
    return f == Frame{};
  })) << "and silence follows";
}

TEST_F(SdlAudioTest, AMidiTrackIsSynthesisedAndReportsStoppedAtItsEnd) {
  Write("MIDI\\05.MID", MakeMidi({60, 64, 67, 72}));
  auto music = Player("music", DeviceType::dtSequencer);
  Start(*music, "MIDI\\05.MID");
  EXPECT_EQ(music->Mode(), MediaMode::mpPlaying);
  // A second of notes: the synthesiser reports the end of the file, not the
  // end of its ringing three seconds later.
  EXPECT_TRUE(PlaysToItsEnd(*music, 2500));
  auto out = Output();
  // 22050 frames, half of the second that the four notes last, so gaps and fading between notes do
  // not fail the test.
  EXPECT_GT(CountAudible(out, 200), kRate / 2) << "a second of notes is heard for at least half a second";
}

// The loudest left sample of the frames.
int Peak(const std::vector<Frame>& frames) {
  int peak = 0;
  for (const Frame& f : frames) peak = std::max(peak, std::abs(int{f.left}));
  return peak;
}

TEST_F(SdlAudioTest, TheVolumesReachTheMixerAndTheSynthesiser) {
  const auto tone = MakeTone(kRate, kRate / 4);
  Write("wave\\a.wav", MakeWav(tone, kRate));
  Write("MIDI\\01.MID", MakeMidi({60, 64, 67, 72}));
  auto music = Player("music", DeviceType::dtSequencer);
  auto voice = Player("voice", DeviceType::dtWaveAudio);
  music->SetVolume(0);
  voice->SetVolume(50);
  Start(*music, "MIDI\\01.MID");
  Start(*voice, "wave\\a.wav");
  EXPECT_TRUE(PlaysToItsEnd(*voice, 3000));
  EXPECT_TRUE(PlaysToItsEnd(*music, 2500));
  const int peak = Peak(Output());
  // The music is silent; the voice comes out at half its loudness.
  EXPECT_NEAR(peak, Peak(tone) / 2, 2);
}

TEST_F(SdlAudioTest, MusicAndVoicePlayAtOnceAndAVoiceDoesNotStopTheMusic) {
  Write("MIDI\\01.MID", MakeMidi({60, 62, 64, 65, 67, 69, 71, 72}));
  // The voice is 4410 frames, a tenth of a second, far shorter than the eight notes. The music
  // must therefore still be playing when the voice has ended by itself.
  Write("wave\\a.wav", MakeWav(MakeTone(kRate, kRate / 10), kRate));
  auto music = Player("music", DeviceType::dtSequencer);
  auto voice = Player("voice", DeviceType::dtWaveAudio);
  Start(*music, "MIDI\\01.MID");
  Start(*voice, "wave\\a.wav");
  EXPECT_EQ(music->Mode(), MediaMode::mpPlaying);
  EXPECT_EQ(voice->Mode(), MediaMode::mpPlaying);
  EXPECT_TRUE(PlaysToItsEnd(*voice, 2000));
  EXPECT_EQ(music->Mode(), MediaMode::mpPlaying) << "the music plays on after the voice";
}

TEST_F(SdlAudioTest, CloseCutsAVoiceOff) {
  Write("wave\\long.wav", MakeWav(MakeTone(kRate, kRate * 2), kRate));
  auto voice = Player("voice", DeviceType::dtWaveAudio);
  Start(*voice, "wave\\long.wav");
  // About 8820 frames of the 88200 are played before the sound is closed.
  platform_->Sleep(200);
  voice->Close();
  // A closed player has no file open, which is a different state from a sound that was stopped or
  // has ended.
  EXPECT_EQ(voice->Mode(), MediaMode::mpNotReady);
  platform_->Sleep(300);
  auto out = Output();
  int heard = CountAudible(out, 0);
  EXPECT_GT(heard, 0);
  EXPECT_LT(heard, kRate) << "less than half of the two seconds was played";
}

// Walks through the states in order: not ready until Open, stopped after Open, playing after Play,
// stopped again after Stop or Rewind. The sound lasts two seconds, so none of the changes seen
// here comes from reaching its end.
TEST_F(SdlAudioTest, StopHoldsThePlaceAndRewindGoesBackToTheStart) {
  Write("wave\\long.wav", MakeWav(MakeTone(kRate, kRate * 2), kRate));
  auto voice = Player("voice", DeviceType::dtWaveAudio);
  EXPECT_EQ(voice->Mode(), MediaMode::mpNotReady);
  voice->Play();  // nothing open: no effect
  voice->SetFileName("wave\\long.wav");
  voice->Open();
  EXPECT_EQ(voice->Mode(), MediaMode::mpStopped);
  voice->Play();
  EXPECT_EQ(voice->Mode(), MediaMode::mpPlaying);
  voice->Stop();
  EXPECT_EQ(voice->Mode(), MediaMode::mpStopped);
  voice->Play();
  EXPECT_EQ(voice->Mode(), MediaMode::mpPlaying) << "play goes on from where it stopped";
  // Rewind on a playing sound also stops it; playing from the start needs another Play.
  voice->Rewind();
  EXPECT_EQ(voice->Mode(), MediaMode::mpStopped);
  voice->Play();
  EXPECT_EQ(voice->Mode(), MediaMode::mpPlaying);
}

// The sound is 2205 frames, 50 ms. At its end the mode is the same mpStopped as after Stop, but
// the position differs: Play goes on from a stop in the middle, while at the end it has nothing
// left and the mode does not change.
TEST_F(SdlAudioTest, AFinishedTrackPlaysAgainOnlyAfterARewind) {
  Write("wave\\short.wav", MakeWav(MakeTone(kRate, kRate / 20), kRate));
  auto voice = Player("voice", DeviceType::dtWaveAudio);
  Start(*voice, "wave\\short.wav");
  ASSERT_TRUE(PlaysToItsEnd(*voice, 2000));
  voice->Play();
  EXPECT_EQ(voice->Mode(), MediaMode::mpStopped) << "at the end of the file there is nothing to play";
  voice->Rewind();
  voice->Play();
  EXPECT_EQ(voice->Mode(), MediaMode::mpPlaying);
}

TEST_F(SdlAudioTest, StopPausesTheMusicAndPlayGoesOnFromThere) {
  Write("MIDI\\02.MID", MakeMidi({60, 62, 64, 65, 67, 69, 71, 72}));
  auto music = Player("music", DeviceType::dtSequencer);
  Start(*music, "MIDI\\02.MID");
  // Half a second of notes, 700 ms of pause, then the rest: the pause should appear in the output
  // as about 0.7 * 44100 = 30870 silent frames.
  platform_->Sleep(500);
  music->Stop();
  EXPECT_EQ(music->Mode(), MediaMode::mpStopped);
  platform_->Sleep(700);
  EXPECT_EQ(music->Mode(), MediaMode::mpStopped) << "the pause does not count towards the length";
  music->Play();
  EXPECT_EQ(music->Mode(), MediaMode::mpPlaying);
  EXPECT_TRUE(PlaysToItsEnd(*music, 3500));
  auto out = Output();
  auto audible = [](const Frame& f) { return f != Frame{}; };
  auto first = std::find_if(out.begin(), out.end(), audible);
  // Searching backwards finds the last audible frame, and base() turns that into the position just
  // behind it, so first and last enclose exactly the part with sound in it.
  auto last = std::find_if(out.rbegin(), out.rend(), audible).base();
  // With no sound at all, first is the end and last the beginning, and the loop below would have
  // nothing valid to walk over.
  ASSERT_LT(first, last);
  ptrdiff_t longestSilence = 0;
  // Each pass measures one stretch of silence and then skips the sound after it. For two audible
  // frames, three silent ones and one audible, the first pass measures 0 and moves to frame 2, the
  // second measures 5 - 2 = 3 and ends at last. Since the range ends behind an audible frame,
  // every silence in it has sound on both sides.
  for (auto at = first; at < last;) {
    auto end = std::find_if(at, last, audible);
    longestSilence = std::max(longestSilence, end - at);
    at = std::find_if_not(end, last, audible);
  }
  // The expected 30870 frames lie between 22050 and 44100, which leaves room for notes that ring
  // on and for late wake-ups.
  EXPECT_GT(longestSilence, kRate / 2) << "the stop is heard as a pause in the middle of the notes";
  EXPECT_LT(longestSilence, kRate) << "and the notes go on after it";
}

// The lines of standard error that are the program's own (SDL's disk driver
// writes its own too).
std::string OurLines(const std::string& text) {
  std::string ours;
  for (size_t at = 0; at < text.size();) {
    // A last line without a line break gives npos, which the minimum turns into the end of the
    // text; at then moves beyond it and the loop ends.
    size_t end = std::min(text.find('\n', at), text.size());
    // The prefix is nine characters long, with its space. Near the end compare uses just the
    // characters that are left, so a shorter line does not match.
    if (text.compare(at, 9, "quenlow: ") == 0) ours += text.substr(at, end - at) + "\n";
    at = end + 1;
  }
  return ours;
}

// System hands the platform no SoundFont of its own, the other two a file in the test's folder.
// The flag heard says whether notes must come out or the one line of complaint must appear
// instead.
struct SoundFontCase {
  const char* name;
  enum { System, CopyOfSystem, Broken } given;
  bool heard;
};
class SdlSoundFontTest : public SdlAudioTest, public ::testing::WithParamInterface<SoundFontCase> {};

TEST_P(SdlSoundFontTest, TheSynthesiserPlaysWithTheGivenSoundFontOrTheSystemOne) {
  const SoundFontCase& c = GetParam();
  const std::string system = "/usr/share/sounds/sf2/TimGM6mb.sf2";
  // The file serves two cases: as the SoundFont used when none is given, and as the source of the
  // copy.
  ASSERT_TRUE(std::filesystem::exists(system)) << "timgm6mb-soundfont is installed";
  std::string given;
  if (c.given == SoundFontCase::CopyOfSystem) {
    given = dir_ + "/copy.sf2";
    std::filesystem::copy_file(system, given);
  } else if (c.given == SoundFontCase::Broken) {
    // A SoundFont's header and nothing behind it: accepted as an option,
    // refused by the synthesiser.
    given = dir_ + "/broken.sf2";
    // The length of 16 is needed because the text contains zero bytes; without it the string would
    // end after RIFF and the 4. That 4 is the size the header declares, enough for the sfbk mark
    // and nothing else.
    testsupport::WriteFileText(given, std::string("RIFF\x04\0\0\0sfbkLIST", 16));
  }
  // The fixture has already made a platform. Assigning alone would build the second one while the
  // first still held the device.
  platform_.reset();
  platform_ = MakePlatform(Options(1, false, given));
  Write("MIDI\\05.MID", MakeMidi({60, 64, 67}));
  auto music = Player("music", DeviceType::dtSequencer);
  // Capturing begins after the platform and player exist, so the line compared below has to come
  // from starting the music, not from setting things up.
  testing::internal::CaptureStderr();
  Start(*music, "MIDI\\05.MID");
  std::string said = OurLines(testing::internal::GetCapturedStderr());
  // A refused SoundFont is no failed open: the track runs in silence, so whatever waits for its
  // end still gets there.
  EXPECT_EQ(music->Mode(), MediaMode::mpPlaying);
  EXPECT_TRUE(PlaysToItsEnd(*music, 2500)) << "a silent track still keeps its length";
  int heard = CountAudible(Output(), 200);
  if (c.heard) {
    EXPECT_GT(heard, kRate / 4);
    EXPECT_EQ(said, "");
  } else {
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(said, "quenlow: the SoundFont " + given +
                        " could not be loaded (SoundFont file size mismatch); the music is silent\n")
        << "one line says why";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Given, SdlSoundFontTest,
    ::testing::Values(SoundFontCase{"None", SoundFontCase::System, true},
                      SoundFontCase{"ACopyOfTheSystemOne", SoundFontCase::CopyOfSystem, true},
                      SoundFontCase{"OneTheSynthesiserRefuses", SoundFontCase::Broken, false}),
    [](const auto& paramInfo) { return paramInfo.param.name; });

struct DemoMusicCase {
  const char* name;
  const char* soundFont;
  int version;  // of the SoundFont format: 3 stores its samples compressed
};
class SdlDemoMusicTest : public SdlAudioTest, public ::testing::WithParamInterface<DemoMusicCase> {};

TEST_P(SdlDemoMusicTest, TheDemosTitleMusicIsHeard) {
  const DemoMusicCase& c = GetParam();
  auto header = testsupport::ReadFileBytes(c.soundFont);
  // Reading the version needs bytes 32 and 33. The RIFF header takes 12 bytes, the LIST header
  // with its INFO mark 12 more, and the name and size of the ifil chunk 8, so its data begins at
  // 32, low byte first.
  ASSERT_GE(header.size(), 34u) << c.soundFont << " is installed";
  // The "ifil" chunk of the INFO list: the format's major version.
  EXPECT_EQ(header[32] | header[33] << 8, c.version);
  // The demo's program writes the music into the game folder, so it has to finish before the track
  // is opened.
  ASSERT_EQ(testsupport::RunCommand(testsupport::BinaryPath("demo/quenlow-demo-sound") + " " + gameDir_), 0);
  platform_.reset();
  platform_ = MakePlatform(Options(1, false, c.soundFont));
  auto music = Player("music", DeviceType::dtSequencer);
  Start(*music, "MIDI\\01.MID");
  platform_->Sleep(3000);
  EXPECT_EQ(music->Mode(), MediaMode::mpPlaying) << "the title music lasts longer";
  // 88200 frames out of the roughly 132300 that three seconds give.
  EXPECT_GT(CountAudible(Output(), 200), kRate * 2) << "most of three seconds are heard";
}

INSTANTIATE_TEST_SUITE_P(SoundFonts, SdlDemoMusicTest,
                         ::testing::Values(DemoMusicCase{"TimGM6mb", "/usr/share/sounds/sf2/TimGM6mb.sf2", 2},
                                           DemoMusicCase{"FluidR3MonoCompressed",
                                                         "/usr/share/sounds/sf3/FluidR3Mono_GM.sf3", 3}),
                         [](const auto& paramInfo) { return paramInfo.param.name; });

TEST_F(SdlAudioTest, WithoutASoundDeviceTheGamePlaysOnSilently) {
  // SDL chooses its driver when audio is initialised, so the old platform goes first and the
  // variable is changed before the new one is made.
  platform_.reset();
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  platform_ = MakePlatform(Options(1));
  Write("wave\\a.wav", MakeWav(MakeTone(kRate, kRate / 10), kRate));
  auto voice = Player("voice", DeviceType::dtWaveAudio);
  testing::internal::CaptureStderr();
  Start(*voice, "wave\\a.wav");
  std::string said = OurLines(testing::internal::GetCapturedStderr());
  // Searching backwards from position 0 can match only at the very start, so this asks whether the
  // text begins so. The reason in the brackets is SDL's wording and is not compared.
  EXPECT_EQ(said.rfind("quenlow: no sound device (", 0), 0u) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_EQ(voice->Mode(), MediaMode::mpPlaying);
  // A tenth of a second has to pass and the player has to report stopped although no device takes
  // any samples.
  EXPECT_TRUE(PlaysToItsEnd(*voice, 2000));
}

// ALSA names the card it cannot find in lines of its own; only ours is said.
TEST_F(SdlAudioTest, WithoutAnAlsaDeviceOnlyOurOwnLineIsSaid) {
  platform_.reset();
  setenv("SDL_AUDIODRIVER", "alsa", 1);
  setenv("AUDIODEV", "hw:99,0", 1);  // a card no machine has
  platform_ = MakePlatform(Options(1));
  Write("wave\\a.wav", MakeWav(MakeTone(kRate, kRate / 10), kRate));
  auto voice = Player("voice", DeviceType::dtWaveAudio);
  testing::internal::CaptureStderr();
  Start(*voice, "wave\\a.wav");
  const std::string said = testing::internal::GetCapturedStderr();
  unsetenv("AUDIODEV");
  EXPECT_EQ(said.rfind("quenlow: no sound device (", 0), 0u) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_EQ(voice->Mode(), MediaMode::mpPlaying);
}

struct BadFileCase {
  const char* name;
  DeviceType type;
  const char* path;
  std::vector<uint8_t> data;  // empty: the file is not written
};
class SdlBadFileTest : public SdlAudioTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(SdlBadFileTest, OpenThrowsAndTheDeviceStaysClosed) {
  const BadFileCase& c = GetParam();
  if (!c.data.empty()) Write(c.path, c.data);
  auto player = Player(c.type == DeviceType::dtSequencer ? "music" : "voice", c.type);
  player->SetFileName(c.path);
  try {
    player->Open();
    FAIL() << "the open succeeded";
  } catch (const base::PlatformError& error) {
    std::string shown = c.path;
    std::replace(shown.begin(), shown.end(), '\\', '/');
    EXPECT_NE(std::string(error.what()).find(shown), std::string::npos) << error.what();
  }
  EXPECT_EQ(player->Mode(), MediaMode::mpNotReady);
  player->Play();
  EXPECT_EQ(player->Mode(), MediaMode::mpNotReady);
}

// A string_view lets a case with zero bytes in its text give its length explicitly, as the 20
// bytes of WavWithoutFormat do.
std::vector<uint8_t> Text(std::string_view text) { return {text.begin(), text.end()}; }
std::vector<uint8_t> Truncated(std::vector<uint8_t> data, size_t size) {
  data.resize(size);
  return data;
}

INSTANTIATE_TEST_SUITE_P(
    Files, SdlBadFileTest,
    ::testing::Values(
        BadFileCase{"MissingMidi", DeviceType::dtSequencer, "MIDI\\09.MID", {}},
        BadFileCase{"TextAsMidi", DeviceType::dtSequencer, "MIDI\\09.MID", Text("this is no music")},
        BadFileCase{"MidiHeaderGarbage", DeviceType::dtSequencer, "MIDI\\09.MID",
                    Text("MThd garbage garbage")},
        BadFileCase{"WavOnTheSequencer", DeviceType::dtSequencer, "MIDI\\09.MID",
                    MakeWav(MakeTone(8000, 100), 8000)},
        BadFileCase{"MissingWav", DeviceType::dtWaveAudio, "wave\\1.wav", {}},
        BadFileCase{"OutsideTheGameFolder", DeviceType::dtWaveAudio, "..\\1.wav", {}},
        BadFileCase{"WavWithoutFormat", DeviceType::dtWaveAudio, "wave\\1.wav",
                    Text(std::string_view("RIFF\x10\0\0\0WAVEjunkjunk", 20))},
        BadFileCase{"WavCutInItsHeader", DeviceType::dtWaveAudio, "wave\\1.wav",
                    Truncated(MakeWav(MakeTone(8000, 100), 8000), 30)},
        BadFileCase{"MidiOnTheWaveDevice", DeviceType::dtWaveAudio, "wave\\1.wav", MakeMidi({60})}),
    [](const auto& paramInfo) { return paramInfo.param.name; });

TEST_F(SdlAudioTest, AWavThatDebianShipsPlaysForItsLength) {
  const std::string folder = "/usr/share/sounds/alsa";
  ASSERT_TRUE(std::filesystem::exists(folder + "/Front_Center.wav")) << "alsa-utils is installed";
  SDL_AudioSpec spec;
  uint8_t* buffer = nullptr;
  uint32_t length = 0;
  // SDL reads the same file as an independent measure of how long it is. The samples themselves
  // are not used and can be freed at once; the specification and the length in bytes stay valid.
  ASSERT_NE(SDL_LoadWAV((folder + "/Front_Center.wav").c_str(), &spec, &buffer, &length), nullptr);
  SDL_FreeWAV(buffer);
  // BITSIZE is in bits per sample: 16 bits in one channel make 2 bytes per frame, so 96000 bytes
  // at 48000 frames a second would be one second.
  int bytesPerFrame = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
  double seconds = static_cast<double>(length) / bytesPerFrame / spec.freq;

  platform_->Files().SetRoot(folder);
  auto voice = Player("voice", DeviceType::dtWaveAudio);
  Start(*voice, "front_center.WAV");  // found without regard to case
  EXPECT_EQ(voice->Mode(), MediaMode::mpPlaying);
  EXPECT_TRUE(PlaysToItsEnd(*voice, static_cast<int>(seconds * 1000) + 2000));
  auto out = Output();
  // Faint noise at the edges of the recording should not count as voice, hence a level of 64 and
  // not simply anything but zero.
  auto audible = [](const Frame& f) { return std::abs(f.left) > 64 || std::abs(f.right) > 64; };
  auto first = std::find_if(out.begin(), out.end(), audible);
  auto last = std::find_if(out.rbegin(), out.rend(), audible);
  ASSERT_NE(first, out.end()) << "the voice is heard";
  // Here last is still a reverse iterator, so rend() - last counts the frames up to and including
  // the last audible one. With sound in frames 3 to 7 this is 8 - 3 = 5 frames.
  double heardSeconds = static_cast<double>(out.rend() - last - (first - out.begin())) / kRate;
  // The lower bound is loose because a recording may begin and end quietly. The upper one guards
  // the rate: sound made for 48000 and played unconverted at 44100 would last 1.088 times as long.
  EXPECT_GT(heardSeconds, seconds * 0.5);
  EXPECT_LT(heardSeconds, seconds * 1.05);
}

}  // namespace
}  // namespace sdltest
