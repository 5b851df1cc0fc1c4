// A sound effect decoded from a canonical WAV file (PCM, mono, 44,100 Hz, 16 bits), played once
// from its start, fire and forget; plays overlap.
//
// With an audio output open, play() hands the samples to the mixer, which plays them under the
// policy of the id (gain, voice cap). Without one (headless, the default, and every test) it
// records the play in the play log instead: the sound's id and a sequence number counting plays
// from 1 since the log was last cleared.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace framework::media {

struct SoundPlay {
  std::string id;
  uint64_t sequence;
  bool operator==(const SoundPlay&) const = default;
};

class Sound {
 public:
  static constexpr int32_t SAMPLE_RATE = 44100;

  // Decodes a WAV file's bytes; anything but the canonical 44-byte header over PCM mono 44,100 Hz
  // 16-bit samples, or a data chunk that does not fill the rest of the file exactly, fails with a
  // vyx::Error naming the id.
  static std::shared_ptr<Sound> fromBytes(std::span<const uint8_t> wav, const std::string& id);

  void play() const;

  const std::string& id() const { return id_; }
  size_t sampleFrames() const { return samples_->size(); }
  const std::shared_ptr<const std::vector<int16_t>>& samples() const { return samples_; }

  // The latest plays kept by the record, oldest dropped first.
  static constexpr size_t PLAY_LOG_LIMIT = 4096;

  // The headless record of plays, oldest first: the latest PLAY_LOG_LIMIT of them.
  static std::vector<SoundPlay> playLog();
  // Empties the log and restarts its sequence at 1.
  static void clearPlayLog();

 private:
  Sound(std::string id, std::shared_ptr<const std::vector<int16_t>> samples);

  std::string id_;
  std::shared_ptr<const std::vector<int16_t>> samples_;
};

}  // namespace framework::media
