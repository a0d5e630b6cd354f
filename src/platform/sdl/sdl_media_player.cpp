#include "platform/sdl/sdl_media_player.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/game_files.h"
#include "platform/media_length.h"
#include "platform/midi_file.h"
#include "platform/platform.h"
#include "platform/platform_error.h"
#include "platform/sdl/sound_device.h"

namespace platform::sdl {

namespace {

SDL_RWops* ReaderOf(const std::vector<uint8_t>& data) {
  return SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
}

// Converting to the mixer's format makes a sound at most this many times
// larger (8-bit mono at a quarter of the rate); the sizes stay in an int.
constexpr uint32_t kLargestGrowth = 16;
// The converter's scratch grows with what it is given at once.
constexpr uint32_t kConvertFrames = 16 * 1024;

struct StreamDeleter {
  void operator()(SDL_AudioStream* stream) const { SDL_FreeAudioStream(stream); }
};

// Moves what the converter has ready to the end of `out`.
bool TakeConverted(SDL_AudioStream* stream, std::vector<uint8_t>& out) {
  size_t at = out.size();
  out.resize(at + static_cast<size_t>(SDL_AudioStreamAvailable(stream)));
  int got = SDL_AudioStreamGet(stream, out.data() + at, static_cast<int>(out.size() - at));
  out.resize(at + static_cast<size_t>(std::max(got, 0)));
  return got >= 0;
}

// A WAV file's sound in the mixer's own format, exactly as long as it is.
std::vector<uint8_t> MixerSamples(const std::vector<uint8_t>& data, const std::string& path) {
  SDL_AudioSpec spec;
  Uint8* wave = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV_RW(ReaderOf(data), 1, &spec, &wave, &length))
    throw PlatformError(path + ": " + SDL_GetError());
  std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> owned(wave, SDL_FreeWAV);
  if (length > static_cast<uint32_t>(std::numeric_limits<int>::max()) / kLargestGrowth)
    throw PlatformError(path + ": the sound is too long");
  std::unique_ptr<SDL_AudioStream, StreamDeleter> stream(SDL_NewAudioStream(
      spec.format, spec.channels, spec.freq, AUDIO_S16SYS, SdlAudio::kChannels, SdlAudio::kRate));
  if (!stream) throw PlatformError(path + ": " + SDL_GetError());
  uint32_t frameBytes = std::max(SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels, 1);
  length -= length % frameBytes;
  std::vector<uint8_t> samples;
  uint64_t frames = uint64_t{length} / frameBytes * SdlAudio::kRate / std::max(spec.freq, 1);
  samples.reserve((frames + 64) * SdlAudio::kChannels * sizeof(int16_t));
  const uint32_t pieceBytes = kConvertFrames * frameBytes;
  for (uint32_t done = 0; done < length; done += pieceBytes) {
    int piece = static_cast<int>(std::min(pieceBytes, length - done));
    if (SDL_AudioStreamPut(stream.get(), wave + done, piece) != 0 || !TakeConverted(stream.get(), samples))
      throw PlatformError(path + ": " + SDL_GetError());
  }
  if (SDL_AudioStreamFlush(stream.get()) != 0 || !TakeConverted(stream.get(), samples))
    throw PlatformError(path + ": " + SDL_GetError());
  return samples;
}

// The synthesiser goes on sounding after the last event of a file (notes
// ring out); it reports the end of the file, so a track that loops starts
// again on time.
class MusicTrack final : public Track {
 public:
  // The file's bytes stay with the track: each start hands them to the
  // synthesiser again.
  MusicTrack(SdlAudio& audio, std::vector<uint8_t> data, std::string path)
      : audio_(audio), synth_(audio.Midi()), data_(std::move(data)), path_(std::move(path)) {}
  ~MusicTrack() override {
    Halt();
    if (audio_.HoldsMusic(this)) audio_.TakeMusic(nullptr);
  }
  void Start() override {
    audio_.TakeMusic(this);
    if (!synth_.Start(data_)) throw PlatformError(path_ + ": the synthesiser cannot play the file");
  }
  void Halt() override {
    if (Active()) synth_.Halt();
  }
  void Pause() override {
    if (Active()) synth_.Pause();
  }
  void Resume() override {
    if (Active()) synth_.Resume();
  }
  // The synthesiser's time is the rendered output's, so a pause does not
  // count towards the track's length.
  bool Active() const override { return audio_.HoldsMusic(this) && synth_.Playing(); }
  bool Paused() const override { return Active() && synth_.Paused(); }

 private:
  SdlAudio& audio_;
  MidiSynth& synth_;
  std::vector<uint8_t> data_;
  std::string path_;
};

class SoundTrack final : public Track {
 public:
  SoundTrack(SdlAudio& audio, int channel, const std::vector<uint8_t>& data, const std::string& path)
      : mixer_(audio.Library()), channel_(channel), samples_(MixerSamples(data, path)) {
    // The chunk plays the samples in place; they stay with the track.
    chunk_ = mixer_.Mix_QuickLoad_RAW(samples_.data(), static_cast<Uint32>(samples_.size()));
    if (!chunk_) throw PlatformError(path + ": " + SDL_GetError());
  }
  ~SoundTrack() override {
    mixer_.Mix_HaltChannel(channel_);
    mixer_.Mix_FreeChunk(chunk_);
  }
  void Start() override {
    if (mixer_.Mix_PlayChannelTimed(channel_, chunk_, 0, -1) < 0) throw PlatformError(SDL_GetError());
  }
  void Halt() override { mixer_.Mix_HaltChannel(channel_); }
  void Pause() override { mixer_.Mix_Pause(channel_); }
  void Resume() override { mixer_.Mix_Resume(channel_); }
  // The mixer counts a paused channel as playing.
  bool Active() const override { return mixer_.Mix_Playing(channel_) != 0; }
  bool Paused() const override { return Active() && mixer_.Mix_Paused(channel_) != 0; }

 private:
  const SoundLibrary& mixer_;
  int channel_;
  std::vector<uint8_t> samples_;
  Mix_Chunk* chunk_ = nullptr;
};

}  // namespace

SdlMediaPlayer::SdlMediaPlayer(Platform& platform, SdlAudio& audio, Registry<SdlMediaPlayer>& registry)
    : platform_(&platform), audio_(&audio), registry_(&registry) {
  registry_->Add(this);
}

SdlMediaPlayer::~SdlMediaPlayer() {
  if (registry_) registry_->Remove(this);
}

void SdlMediaPlayer::Close() {
  track_.reset();
  atStart_ = false;
}

void SdlMediaPlayer::Open() {
  if (!platform_) throw PlatformError("The sound device is closed");
  std::string path = DisplayPath(FileName());
  track_.reset();
  atStart_ = false;
  auto data = platform_->Files().ReadAll(FileName());
  if (!data) throw PlatformError(path + ": the file cannot be opened");
  if (data->size() > static_cast<size_t>(std::numeric_limits<int>::max()))
    throw PlatformError(path + ": the file is too large");
  // Each file is read as its device reads it first, so that one no device
  // plays is refused when it opens, not when it starts: the mixer's own
  // readers take some data that no device plays (a wave loader that decodes
  // MIDI into samples).
  if (DeviceFor(GetDeviceType(), FileName()) == DeviceType::dtSequencer) {
    if (!ReadMidiFile(*data)) throw PlatformError(path + ": not a MIDI file that can be played");
    track_ = std::make_unique<MusicTrack>(*audio_, std::move(*data), path);
  } else {
    if (!WaveLengthMs(*data)) throw PlatformError(path + ": not a WAV file that can be played");
    if (mixerChannel_ < 0) mixerChannel_ = audio_->NewChannel();
    track_ = std::make_unique<SoundTrack>(*audio_, mixerChannel_, *data, path);
  }
  atStart_ = true;
}

void SdlMediaPlayer::Rewind() {
  if (!track_) return;
  track_->Halt();
  atStart_ = true;
}

void SdlMediaPlayer::Play() {
  if (!track_) return;
  if (track_->Active()) {
    if (track_->Paused()) track_->Resume();
    return;
  }
  if (!atStart_) return;
  track_->Start();
  atStart_ = false;
}

void SdlMediaPlayer::Stop() {
  if (track_ && track_->Active() && !track_->Paused()) track_->Pause();
}

MediaMode SdlMediaPlayer::Mode() {
  if (!track_) return MediaMode::mpNotReady;
  return track_->Active() && !track_->Paused() ? MediaMode::mpPlaying : MediaMode::mpStopped;
}

void SdlMediaPlayer::Detach() {
  track_.reset();
  platform_ = nullptr;
  audio_ = nullptr;
  registry_ = nullptr;
}

}  // namespace platform::sdl
