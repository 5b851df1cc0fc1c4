#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "support/Wav.h"
#include "tools/SoundSynth.h"

namespace {

std::vector<uint8_t> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The checked-in files are exactly what the generator makes, so the descriptions are their source.
TEST(SoundGenerator, ReproducesTheCheckedInFilesByteForByte) {
  struct Row {
    const char* name;
    int32_t frames;
  };
  const Row rows[] = {{"shot", 2416}, {"hit", 7896}, {"coin", 3155}, {"rocket", 31279}, {"explosion", 15609}};
  const auto& sounds = tools::builtinSounds();
  ASSERT_EQ(sounds.size(), std::size(rows));
  for (size_t i = 0; i < sounds.size(); ++i) {
    SCOPED_TRACE(rows[i].name);
    EXPECT_EQ(sounds[i].name, rows[i].name);
    std::vector<int16_t> samples = tools::synthesize(sounds[i]);
    ASSERT_EQ(samples.size(), size_t(rows[i].frames));
    std::vector<uint8_t> wav = tools::encodeWav(samples);
    EXPECT_EQ(wav, testing_support::canonicalWav(samples));
    EXPECT_EQ(wav, readFile(std::string(VYX_SOURCE_DIR) + "/assets/snd/" + rows[i].name + ".wav"));
  }
}

// At most -1 dBFS, silent at both ends, faded over the first and last millisecond, never silent.
TEST(SoundGenerator, PeaksStayUnderTheCeilingAndEndsFadeToSilence) {
  const int32_t ceiling = int32_t(32768 * std::pow(10.0, -1.0 / 20.0));
  const int32_t target = int32_t(std::lround(32767 * std::pow(10.0, tools::PEAK_DBFS / 20.0)));
  for (const auto& sound : tools::builtinSounds()) {
    SCOPED_TRACE(sound.name);
    std::vector<int16_t> s = tools::synthesize(sound);
    int32_t peak = 0;
    for (int16_t v : s) peak = std::max(peak, std::abs(int32_t(v)));
    EXPECT_LE(peak, ceiling);
    EXPECT_GT(peak, ceiling * 3 / 4);
    EXPECT_EQ(s.front(), 0);
    EXPECT_EQ(s.back(), 0);
    for (int32_t i = 0; i < tools::FADE_FRAMES; ++i) {
      int32_t limit = target * i / tools::FADE_FRAMES + 1;
      EXPECT_LE(std::abs(int32_t(s[size_t(i)])), limit) << "fade in at " << i;
      EXPECT_LE(std::abs(int32_t(s[s.size() - 1 - size_t(i)])), limit) << "fade out at " << i;
    }
  }
}

// A DC offset wastes headroom in the mix and thumps where a sound starts and stops: each sound's
// mean stays within 1 % of full scale (the shot's narrow square once sat at -12 %).
TEST(SoundGenerator, NoSoundCarriesADcOffset) {
  for (const auto& sound : tools::builtinSounds()) {
    SCOPED_TRACE(sound.name);
    std::vector<int16_t> s = tools::synthesize(sound);
    double sum = 0;
    for (int16_t v : s) sum += v;
    EXPECT_LT(std::fabs(sum / double(s.size()) / 32768.0), 0.01);
  }
}

}  // namespace
