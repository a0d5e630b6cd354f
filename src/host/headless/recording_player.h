// The headless media player: performs no output, logs every operation in the
// harness's audio log and reports a track as stopped once its file's own
// length has passed on the virtual clock.
#pragma once

#include <cstdint>
#include <string>

#include "host/harness.h"
#include "host/media_player.h"
#include "host/platform.h"

namespace host::headless {

class RecordingPlayer : public MediaPlayer {
 public:
  RecordingPlayer(Platform& platform, HarnessRecord& record, std::string channel)
      : platform_(platform), record_(record), channel_(std::move(channel)) {}

  void Close() override;
  // Reads the file's length; the sequencer takes MIDI files, the wave device
  // WAV files, the automatic device either.
  void Open() override;
  void Rewind() override;
  void Play() override;
  void Stop() override;
  // The mode query is not logged: the engine asks it on every music check.
  MediaMode Mode() override;
  void SetVolume(int percent) override;

 private:
  void Log(const std::string& operation) { record_.LogAudio(channel_ + " " + operation); }
  // Ms into the file now, at most its length.
  int64_t Position() const;

  Platform& platform_;
  HarnessRecord& record_;
  std::string channel_;
  bool open_ = false;
  bool playing_ = false;
  int64_t lengthMs_ = 0;
  int64_t position_ = 0;   // ms into the file where play started or stopped
  int64_t startedAt_ = 0;  // clock time of the play
};

}  // namespace host::headless
