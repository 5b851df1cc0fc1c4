/*
 * Tests how WAV bytes are decoded into Sound objects and how play() is routed. Decoding accepts
 * only the canonical PCM mono 44100 Hz 16-bit form and names the sound in each error. While the
 * shared Mixer's output is open, a play is mixed; while it is closed, the play goes into a bounded
 * play log instead. The log and the mixer are process-wide, so each test resets them first and
 * clears the log at the end.
 */
#include "framework/media/Sound.h"

#include <gtest/gtest.h>

#include "framework/media/Mixer.h"
#include "support/Errors.h"
#include "support/Wav.h"
#include "vyx/Bytes.h"

namespace {

using framework::media::Sound;
using testing_support::errorOf;

// Copies the support helper's canonical WAV bytes into the ByteVector type that Sound::fromBytes
// takes.
vyx::ByteVector wav(const std::vector<int16_t>& samples) {
  const auto bytes = testing_support::canonicalWav(samples);
  return vyx::ByteVector(bytes.begin(), bytes.end());
}

TEST(Sound, DecodesCanonicalPcm) {
  auto sound = Sound::fromBytes(wav({0, 1, -1, 32767, -32768}), "x");
  EXPECT_EQ(sound->id(), "x");
  EXPECT_EQ(*sound->samples(), (std::vector<int16_t>{0, 1, -1, 32767, -32768}));
  EXPECT_EQ(Sound::fromBytes(wav({}), "empty")->sampleFrames(), 0u);
}

TEST(Sound, RejectsAnythingButTheCanonicalForm) {
  struct Case {
    size_t at;
    uint8_t value;
    std::string error;
  };
  // Offsets follow the canonical 44-byte WAV header: tags at 0, 8, 12 and 36, the RIFF size at 4,
  // the format fields from 16 to 35 and the data size at 40. Corrupting one byte in a region gives
  // that region's error.
  const Case cases[] = {
      {0, 'X', "not a RIFF WAVE file"},
      {8, 'X', "not a RIFF WAVE file"},
      {4, 0, "RIFF size does not match the file"},
      {12, 'X', "no 16-byte format chunk first"},
      {16, 18, "no 16-byte format chunk first"},
      {20, 3, "not PCM mono 44100 Hz 16-bit"},
      {22, 2, "not PCM mono 44100 Hz 16-bit"},
      {24, 0x22, "not PCM mono 44100 Hz 16-bit"},
      {28, 0, "not PCM mono 44100 Hz 16-bit"},
      {32, 4, "not PCM mono 44100 Hz 16-bit"},
      {34, 8, "not PCM mono 44100 Hz 16-bit"},
      {36, 'X', "no data chunk after the format chunk"},
      {40, 2, "data size does not match the file"},
  };
  for (const Case& c : cases) {
    vyx::ByteVector b = wav({1, 2});
    b[c.at] = c.value;
    EXPECT_EQ(errorOf([&] { Sound::fromBytes(b, "s"); }), "Invalid sound \"s\": " + c.error) << c.at;
  }
  vyx::ByteVector b = wav({1, 2});
  // Three cut lengths: nothing at all, one byte short of the header, and a two-sample file ending
  // right after its first sample. Any error will do.
  for (size_t n : {size_t(0), size_t(43), size_t(46)}) {
    vyx::ByteVector cut(b.begin(), b.begin() + n);
    EXPECT_NE(errorOf([&] { Sound::fromBytes(cut, "s"); }), "(no error)") << n;
  }
  // One sample plus an extra byte, with both size fields raised by one so they still match the
  // file. Only the odd data size remains wrong.
  vyx::ByteVector odd = wav({1});
  odd.push_back(0);
  odd[4] += 1;
  odd[40] += 1;
  EXPECT_EQ(errorOf([&] { Sound::fromBytes(odd, "s"); }), "Invalid sound \"s\": odd data size");
}

TEST(Sound, TheRecordKeepsTheLatestPlaysOnly) {
  framework::media::Mixer::shared().setOutputOpen(false);
  Sound::clearPlayLog();
  auto sound = Sound::fromBytes(wav({1}), "s");
  // Five plays past the limit. Sequences run from 1 to plays, so the oldest entry kept is 6.
  const size_t plays = Sound::PLAY_LOG_LIMIT + 5;
  for (size_t i = 0; i < plays; ++i) sound->play();
  const auto log = Sound::playLog();
  ASSERT_EQ(log.size(), Sound::PLAY_LOG_LIMIT);
  EXPECT_EQ(log.front().sequence, 6u);
  EXPECT_EQ(log.back().sequence, plays);
  Sound::clearPlayLog();
}

TEST(Sound, PlaysGoToTheMixerOnlyWhileAnOutputIsOpen) {
  auto& mixer = framework::media::Mixer::shared();
  mixer.reset();
  Sound::clearPlayLog();
  auto sound = Sound::fromBytes(wav({100, 200}), "s");

  mixer.setOutputOpen(true);
  sound->play();
  sound->play();
  mixer.setOutputOpen(false);
  EXPECT_TRUE(Sound::playLog().empty());
  // The mix starts with LOOKAHEAD samples of delay. After that, the two overlapping plays sum to
  // 200 and 400, and then there is silence.
  const size_t late = framework::media::Limiter::LOOKAHEAD;
  std::vector<int16_t> out(late + 3);
  EXPECT_EQ(mixer.mix(out), 0u);
  EXPECT_EQ(std::vector<int16_t>(out.begin() + long(late), out.end()), (std::vector<int16_t>{200, 400, 0}));

  sound->play();
  // The two mixed plays took no sequence number, so the first logged play after the clear is 1.
  // The mixer is then empty and gives only zeros.
  EXPECT_EQ(Sound::playLog(), (std::vector<framework::media::SoundPlay>{{"s", 1}}));
  EXPECT_EQ(mixer.mix(out), 0u);
  EXPECT_EQ(out, std::vector<int16_t>(late + 3, 0));
  Sound::clearPlayLog();
}

}  // namespace
