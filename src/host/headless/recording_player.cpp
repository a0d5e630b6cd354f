#include "host/headless/recording_player.h"

#include <algorithm>
#include <optional>

#include "base/error.h"
#include "formats/media_length.h"
#include "render/text_render.h"

namespace host::headless {

namespace {

std::optional<int64_t> LengthOnDevice(DeviceType type, std::span<const uint8_t> file) {
  switch (type) {
    case DeviceType::dtSequencer:
      return formats::MidiLengthMs(file);
    case DeviceType::dtWaveAudio:
      return formats::WaveLengthMs(file);
    case DeviceType::dtAutoSelect:
      break;
  }
  auto midi = formats::MidiLengthMs(file);
  return midi ? midi : formats::WaveLengthMs(file);
}

const char* NotPlayableText(DeviceType type) {
  switch (type) {
    case DeviceType::dtSequencer:
      return ": not a MIDI file";
    case DeviceType::dtWaveAudio:
      return ": not a WAV file";
    case DeviceType::dtAutoSelect:
      break;
  }
  return ": not a MIDI or WAV file";
}

}  // namespace

int64_t RecordingPlayer::Position() const {
  if (!playing_) return position_;
  return std::min(lengthMs_, position_ + platform_.Now() - startedAt_);
}

void RecordingPlayer::Close() {
  TakeWait();
  Log("close");
  open_ = playing_ = false;
}

void RecordingPlayer::Open() {
  TakeWait();
  std::string path = base::DisplayPath(FileName());
  Log("open " + path);
  open_ = playing_ = false;
  position_ = 0;
  auto bytes = platform_.Files().ReadAll(FileName());
  if (!bytes) throw base::PlatformError(path + ": the file cannot be opened");
  auto length = LengthOnDevice(GetDeviceType(), *bytes);
  if (!length) throw base::PlatformError(path + NotPlayableText(GetDeviceType()));
  lengthMs_ = *length;
  open_ = true;
}

void RecordingPlayer::Rewind() {
  TakeWait();
  Log("rewind");
  // A seek stops the device.
  playing_ = false;
  position_ = 0;
}

void RecordingPlayer::Play() {
  TakeWait();
  Log("play");
  if (!open_) return;
  position_ = Position();
  playing_ = true;
  startedAt_ = platform_.Now();
}

void RecordingPlayer::Stop() {
  TakeWait();
  Log("stop");
  position_ = Position();
  playing_ = false;
}

MediaMode RecordingPlayer::Mode() {
  if (!open_) return MediaMode::mpNotReady;
  if (playing_ && Position() >= lengthMs_) {
    position_ = lengthMs_;
    playing_ = false;
  }
  return playing_ ? MediaMode::mpPlaying : MediaMode::mpStopped;
}

void RecordingPlayer::SetVolume(int percent) {
  MediaPlayer::SetVolume(percent);
  Log("volume " + std::to_string(percent));
}

}  // namespace host::headless
