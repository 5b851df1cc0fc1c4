// Sums the sounds that are playing into the audio output. Each play adds a voice at its sound's
// gain; a sound with a voice cap lets its oldest voice give way (a short fade) when a new one would
// pass the cap; the sum goes through a look-ahead limiter, so the output never clips; voices that
// have ended drop.
//
// Threads: add() and setPolicy() come from the frame thread, mix() from the audio thread. One
// mutex guards only the list of voices not yet started; add() appends a node made beforehand and
// mix() moves the whole list into its own voice list, both in constant time, so neither waits on
// the other for longer than a pointer splice. The voice list and the limiter are touched by mix()
// alone; reset() is for when no mix can run (before the output opens, after it has closed).
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "framework/media/Limiter.h"

namespace framework::media {

// How one sound plays in the mix: its gain, and how many of its voices may sound at once (0: any).
struct VoicePolicy {
  double gain = 1.0;
  size_t maxVoices = 0;
  bool operator==(const VoicePolicy&) const = default;
};

class Mixer {
 public:
  using Samples = std::shared_ptr<const std::vector<int16_t>>;

  // A voice that gives way fades out over this many samples (3 ms) instead of stopping dead.
  static constexpr size_t GIVE_WAY_SAMPLES = 132;

  // The program's one mixer, fed by Sound::play and read by the audio device.
  static Mixer& shared();

  // The policy of the sound with that id, for the voices added from then on; ids without one play
  // at gain 1 without a cap.
  void setPolicy(const std::string& id, VoicePolicy policy);
  VoicePolicy policy(const std::string& id) const;

  // Starts a voice playing these samples from their start, under the policy of the id.
  void add(Samples samples, const std::string& id = "");
  // Fills out with the limited sum of the voices (silence when there are none), Limiter::LOOKAHEAD
  // samples late; returns how many voices are still sounding afterwards.
  size_t mix(std::span<int16_t> out);
  // Drops every voice, started or not, and empties the limiter.
  void reset();

  // Whether an audio output is pulling from this mixer; without one, plays are only recorded.
  void setOutputOpen(bool open) { outputOpen_.store(open); }
  bool outputOpen() const { return outputOpen_.load(); }

 private:
  struct Voice {
    Samples samples;
    std::string id;
    double gain = 1.0;
    size_t maxVoices = 0;
    size_t position = 0;
    size_t fade = 0;  // samples left of giving way; 0 while it plays on
  };

  void giveWay(std::list<Voice>::iterator newcomer);

  mutable std::mutex policyMutex_;
  std::map<std::string, VoicePolicy> policies_;  // guarded by policyMutex_
  std::mutex pendingMutex_;
  std::list<Voice> pending_;  // guarded by pendingMutex_
  std::list<Voice> voices_;   // the mixing thread's own, oldest first
  std::vector<double> sum_;   // the mixing thread's own
  Limiter limiter_;           // the mixing thread's own
  std::atomic<bool> outputOpen_{false};
};

}  // namespace framework::media
