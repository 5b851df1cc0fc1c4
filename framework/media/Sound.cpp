/*
 * Decodes a WAV file by checking each field of the fixed 44-byte header against the one accepted
 * layout, then reading the data as little-endian 16-bit samples. A play goes to the shared mixer
 * while an output is open; otherwise it is appended to a process-wide log under its own mutex.
 */
#include "framework/media/Sound.h"

#include <cstring>
#include <deque>
#include <mutex>

#include "framework/media/Mixer.h"
#include "vyx/Error.h"

namespace framework::media {

namespace {

constexpr size_t HEADER_SIZE = 44;

// Reads are little-endian whatever the host's byte order; every offset used lies within the 44
// bytes that the first size check requires.
uint32_t u32(std::span<const uint8_t> b, size_t at) {
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}
uint16_t u16(std::span<const uint8_t> b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }
bool tag(std::span<const uint8_t> b, size_t at, const char* text) { return std::memcmp(b.data() + at, text, 4) == 0; }

struct PlayLog {
  std::mutex mutex;
  std::deque<SoundPlay> plays;
  uint64_t sequence = 0;
};

PlayLog& playLogState() {
  static PlayLog log;
  return log;
}

}  // namespace

Sound::Sound(std::string id, std::shared_ptr<const std::vector<int16_t>> samples)
    : id_(std::move(id)), samples_(std::move(samples)) {}

std::shared_ptr<Sound> Sound::fromBytes(std::span<const uint8_t> wav, const std::string& id) {
  auto fail = [&](const std::string& why) { throw vyx::Error("Invalid sound \"" + id + "\": " + why); };
  if (wav.size() < HEADER_SIZE) fail("shorter than a WAV header");
  if (!tag(wav, 0, "RIFF") || !tag(wav, 8, "WAVE")) fail("not a RIFF WAVE file");
  // The RIFF size counts everything after its own 8 bytes of tag and size.
  if (u32(wav, 4) != wav.size() - 8) fail("RIFF size does not match the file");
  if (!tag(wav, 12, "fmt ") || u32(wav, 16) != 16) fail("no 16-byte format chunk first");
  if (u16(wav, 20) != 1 || u16(wav, 22) != 1 || u32(wav, 24) != uint32_t(SAMPLE_RATE) ||
      u32(wav, 28) != uint32_t(SAMPLE_RATE) * 2 || u16(wav, 32) != 2 || u16(wav, 34) != 16) {
    fail("not PCM mono 44100 Hz 16-bit");
  }
  if (!tag(wav, 36, "data")) fail("no data chunk after the format chunk");
  if (u32(wav, 40) != wav.size() - HEADER_SIZE) fail("data size does not match the file");
  if ((wav.size() - HEADER_SIZE) % 2 != 0) fail("odd data size");

  // Example: a 244-byte file carries 200 data bytes, so 100 samples.
  auto samples = std::make_shared<std::vector<int16_t>>((wav.size() - HEADER_SIZE) / 2);
  for (size_t i = 0; i < samples->size(); ++i) {
    (*samples)[i] = static_cast<int16_t>(u16(wav, HEADER_SIZE + 2 * i));
  }
  // Uses new rather than make_shared because the constructor is private.
  return std::shared_ptr<Sound>(new Sound(id, std::move(samples)));
}

void Sound::play() const {
  Mixer& mixer = Mixer::shared();
  if (mixer.outputOpen()) {
    mixer.add(samples_, id_);
    return;
  }
  PlayLog& log = playLogState();
  std::lock_guard<std::mutex> lock(log.mutex);
  // Pre-increment numbers the first play after a clear 1. Once PLAY_LOG_LIMIT entries are kept,
  // each play drops the oldest while the numbers keep rising, so play 4097 is kept and play 1 is
  // gone.
  log.plays.push_back(SoundPlay{id_, ++log.sequence});
  // A program left without an audio device plays into the log for as long as it runs.
  if (log.plays.size() > PLAY_LOG_LIMIT) log.plays.pop_front();
}

std::vector<SoundPlay> Sound::playLog() {
  PlayLog& log = playLogState();
  std::lock_guard<std::mutex> lock(log.mutex);
  // A copy taken under the lock, so plays that arrive later leave it unchanged.
  return std::vector<SoundPlay>(log.plays.begin(), log.plays.end());
}

void Sound::clearPlayLog() {
  PlayLog& log = playLogState();
  std::lock_guard<std::mutex> lock(log.mutex);
  log.plays.clear();
  log.sequence = 0;
}

}  // namespace framework::media
