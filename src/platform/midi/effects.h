// The synthesiser's reverb and chorus, fed by the voices' sends: a small
// room (eight damped combs and four all-passes a side) and a three-voice
// chorus. Their delay lines are made once, at about 110 KB for both at
// 44100 frames a second; processing allocates nothing.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <vector>

namespace platform::midi {

class Effects {
 public:
  explicit Effects(int rate);

  // Adds the wet output of the sends to `left` and `right` (all the same size).
  void Process(std::span<const float> reverbSend, std::span<const float> chorusSend, std::span<float> left,
               std::span<float> right);
  // Every tail silent at once.
  void Clear();

 private:
  // A delay line in one piece of `memory_`.
  struct Line {
    size_t first = 0, size = 1, pos = 0;
    float store = 0;  // the damping filter's state of a comb
  };
  static constexpr size_t kCombs = 8, kAllPasses = 4, kChorusVoices = 3;

  float Comb(Line& line, float in);
  float AllPass(Line& line, float in);
  float ChorusTap(double delayFrames) const;

  int rate_;
  std::vector<float> memory_;
  std::array<std::array<Line, kCombs>, 2> combs_{};
  std::array<std::array<Line, kAllPasses>, 2> allPasses_{};
  Line chorus_{};
  double chorusPhase_ = 0;  // cycles of the chorus's sweep
};

}  // namespace platform::midi
