// Canonical WAV files (44-byte header, PCM mono 44,100 Hz 16-bit) built by hand, for tests of the
// sound decoder and of the built-in sound files.
#pragma once

#include <cstdint>
#include <vector>

namespace testing_support {

inline void putLittleEndian(std::vector<uint8_t>& b, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b.push_back(uint8_t(v >> (8 * i)));
}

inline void putTag(std::vector<uint8_t>& b, const char* tag) {
  for (int i = 0; i < 4; ++i) b.push_back(uint8_t(tag[i]));
}

// The header of a file of that many sample frames.
inline std::vector<uint8_t> canonicalWavHeader(size_t frames) {
  std::vector<uint8_t> b;
  putTag(b, "RIFF");
  putLittleEndian(b, uint32_t(36 + 2 * frames), 4);
  putTag(b, "WAVE");
  putTag(b, "fmt ");
  putLittleEndian(b, 16, 4);
  putLittleEndian(b, 1, 2);
  putLittleEndian(b, 1, 2);
  putLittleEndian(b, 44100, 4);
  putLittleEndian(b, 88200, 4);
  putLittleEndian(b, 2, 2);
  putLittleEndian(b, 16, 2);
  putTag(b, "data");
  putLittleEndian(b, uint32_t(2 * frames), 4);
  return b;
}

inline std::vector<uint8_t> canonicalWav(const std::vector<int16_t>& samples) {
  std::vector<uint8_t> b = canonicalWavHeader(samples.size());
  for (int16_t s : samples) putLittleEndian(b, uint16_t(s), 2);
  return b;
}

}  // namespace testing_support
