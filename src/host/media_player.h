// The multimedia player: one device at a time on one file, MIDI music on the
// sequencer or a WAV file on the wave device.
#pragma once

#include <string>

namespace host {

enum class DeviceType { dtAutoSelect, dtSequencer, dtWaveAudio };
enum class MediaMode { mpNotReady, mpStopped, mpPlaying, mpSeeking, mpPaused, mpOpen };

class MediaPlayer {
 public:
  virtual ~MediaPlayer() = default;

  void SetDeviceType(DeviceType type) { deviceType_ = type; }
  DeviceType GetDeviceType() const { return deviceType_; }
  // Applies to the one command that follows.
  void SetWait(bool wait) { wait_ = wait; }
  // A path as the engine forms it, relative to the game folder, with "\".
  void SetFileName(std::string path) { fileName_ = std::move(path); }
  const std::string& FileName() const { return fileName_; }

  virtual void Close() = 0;   // no effect when nothing is open
  virtual void Open() = 0;    // throws base::PlatformError when the file cannot be played
  virtual void Rewind() = 0;  // returns when the seek is done
  virtual void Play() = 0;    // returns at once
  virtual void Stop() = 0;
  virtual MediaMode Mode() = 0;
  // The loudness of what the player plays, 0 (silent) to 100 (as the file
  // is), now and for every file it opens later.
  virtual void SetVolume(int percent) { volume_ = percent; }
  int Volume() const { return volume_; }

 protected:
  bool TakeWait() {
    bool wait = wait_;
    wait_ = true;
    return wait;
  }

 private:
  DeviceType deviceType_ = DeviceType::dtAutoSelect;
  bool wait_ = true;
  std::string fileName_;
  int volume_ = 100;
};

}  // namespace host
