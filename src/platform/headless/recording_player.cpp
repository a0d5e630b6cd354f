#include "platform/headless/recording_player.h"

#include <algorithm>

#include "platform/media_length.h"
#include "platform/platform_error.h"

namespace platform {

namespace {
std::string ForwardSlashes(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}
}  // namespace

void RecordingPlayer::Close() {
  TakeWait();
  Log("close");
  open_ = playing_ = false;
}

void RecordingPlayer::Open() {
  TakeWait();
  std::string path = ForwardSlashes(FileName());
  Log("open " + path);
  auto bytes = platform_.Files().ReadAll(FileName());
  if (!bytes) throw PlatformError("ファイルを開けません: " + path);
  auto length = MediaLengthMs(*bytes);
  if (!length) throw PlatformError("このファイルは再生できません: " + path);
  lengthMs_ = *length;
  open_ = true;
  playing_ = false;
  position_ = 0;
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
  playing_ = true;
  startedAt_ = platform_.Now();
}

void RecordingPlayer::Stop() {
  TakeWait();
  Log("stop");
  if (playing_) position_ = std::min(lengthMs_, position_ + platform_.Now() - startedAt_);
  playing_ = false;
}

MediaMode RecordingPlayer::Mode() {
  if (!open_) return MediaMode::mpNotReady;
  if (playing_ && position_ + platform_.Now() - startedAt_ >= lengthMs_) {
    position_ = lengthMs_;
    playing_ = false;
  }
  return playing_ ? MediaMode::mpPlaying : MediaMode::mpStopped;
}

}  // namespace platform
