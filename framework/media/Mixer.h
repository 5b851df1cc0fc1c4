// Sums the sounds that are playing into the audio output: each play adds a voice, every mix adds
// the voices' next samples, clamps the sum to 16 bits and drops the voices that have ended.
//
// Threads: add() comes from the frame thread, mix() from the audio thread. One mutex guards only
// the list of voices not yet started; add() appends a node made beforehand and mix() moves the
// whole list into its own voice list, both in constant time, so neither waits on the other for
// longer than a pointer splice. The voice list itself is touched by mix() alone; reset() is for
// when no mix can run (before the output opens, after it has closed).
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

namespace framework::media {

class Mixer {
 public:
  using Samples = std::shared_ptr<const std::vector<int16_t>>;

  // The program's one mixer, fed by Sound::play and read by the audio device.
  static Mixer& shared();

  // Starts a voice playing these samples from their start.
  void add(Samples samples);
  // Fills out with the sum of the voices (silence when there are none); returns how many voices
  // are still sounding afterwards.
  size_t mix(std::span<int16_t> out);
  // Drops every voice, started or not.
  void reset();

  // Whether an audio output is pulling from this mixer; without one, plays are only recorded.
  void setOutputOpen(bool open) { outputOpen_.store(open); }
  bool outputOpen() const { return outputOpen_.load(); }

 private:
  struct Voice {
    Samples samples;
    size_t position = 0;
  };

  std::mutex pendingMutex_;
  std::list<Voice> pending_;  // guarded by pendingMutex_
  std::list<Voice> voices_;   // the mixing thread's own
  std::vector<int64_t> sum_;  // the mixing thread's own
  std::atomic<bool> outputOpen_{false};
};

}  // namespace framework::media
