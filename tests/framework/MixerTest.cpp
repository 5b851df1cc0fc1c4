#include "framework/media/Mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <thread>

namespace {

using framework::media::Limiter;
using framework::media::Mixer;
using framework::media::VoicePolicy;

constexpr size_t LATE = Limiter::LOOKAHEAD;

Mixer::Samples samples(std::vector<int16_t> v) { return std::make_shared<const std::vector<int16_t>>(std::move(v)); }

// The next n samples of the mix as they were summed: the limiter's delay is mixed past first.
std::vector<int16_t> mixAligned(Mixer& mixer, size_t n) {
  std::vector<int16_t> out(LATE + n);
  mixer.mix(out);
  return std::vector<int16_t>(out.begin() + long(LATE), out.end());
}

TEST(Mixer, SumsUnderTheCeilingPassUnchangedOneLookaheadLate) {
  struct Case {
    std::vector<int16_t> a, b;
    std::vector<int16_t> mixed;
  };
  const Case cases[] = {
      {{1000, -1000, 5}, {234, -34, 0}, {1234, -1034, 5}},
      {{14000, -14000, 29204}, {15204, -15204, 0}, {29204, -29204, 29204}},
      {{7, 7, 7, 7}, {1}, {8, 7, 7, 7}},
  };
  for (const Case& c : cases) {
    Mixer mixer;
    mixer.add(samples(c.a));
    mixer.add(samples(c.b));
    std::vector<int16_t> out(LATE + c.mixed.size(), 99);
    mixer.mix(out);
    EXPECT_EQ(std::vector<int16_t>(out.begin(), out.begin() + long(LATE)), std::vector<int16_t>(LATE, 0));
    EXPECT_EQ(std::vector<int16_t>(out.begin() + long(LATE), out.end()), c.mixed);
  }
}

TEST(Mixer, FinishedVoicesAreDroppedAcrossBuffers) {
  Mixer mixer;
  mixer.add(samples({1, 2, 3, 4, 5}));
  mixer.add(samples({10, 20}));
  std::vector<int16_t> all;
  std::vector<size_t> sounding;
  std::vector<int16_t> out(2);
  for (size_t i = 0; i < LATE / 2 + 4; ++i) {
    sounding.push_back(mixer.mix(out));
    all.insert(all.end(), out.begin(), out.end());
  }
  EXPECT_EQ(std::vector<size_t>(sounding.begin(), sounding.begin() + 4), (std::vector<size_t>{1, 1, 0, 0}));
  EXPECT_EQ(std::vector<int16_t>(all.begin() + long(LATE), all.end()),
            (std::vector<int16_t>{11, 22, 3, 4, 5, 0, 0, 0}));

  mixer.add(samples({}));
  mixer.add(nullptr);
  EXPECT_EQ(mixer.mix(out), 0u);
  mixer.add(samples({9}));
  mixer.reset();
  EXPECT_EQ(mixer.mix(out), 0u);
  EXPECT_EQ(mixAligned(mixer, 2), (std::vector<int16_t>{0, 0}));
}

// One sound of 2,000 samples at 1,000, played at the given sample offsets under a policy; the mix
// read back at some offsets. A voice that gives way fades linearly over GIVE_WAY_SAMPLES.
TEST(Mixer, GainsAndVoiceCaps) {
  struct Case {
    const char* what;
    VoicePolicy policy;
    std::vector<size_t> starts;
    std::map<size_t, int16_t> heard;
  };
  const size_t fade = Mixer::GIVE_WAY_SAMPLES;
  // The level of a voice k samples into giving way, and a sum of levels as heard.
  auto fading = [&](size_t k) { return double(fade - k) / double(fade + 1); };
  auto level = [](double voices) { return int16_t(std::lround(1000 * voices)); };
  const Case cases[] = {
      {"no policy: every voice at gain 1", {}, {0, 0, 0}, {{0, 3000}, {1999, 3000}, {2000, 0}}},
      {"gain", {0.25, 0}, {0, 0, 100}, {{0, 500}, {100, 750}, {2000, 250}, {2100, 0}}},
      {"cap reached by plays in one buffer: the unheard oldest drops", {1.0, 2}, {0, 0, 0}, {{0, 2000}, {1999, 2000}}},
      {"cap 1: the oldest fades out under the newcomer",
       {1.0, 1},
       {0, 500},
       {{499, 1000},
        {500, level(1 + fading(0))},
        {500 + fade / 2, level(1 + fading(fade / 2))},
        {500 + fade, 1000},
        {2499, 1000}}},
      {"cap 2 of three staggered: the first fades at the third",
       {0.5, 2},
       {0, 10, 20},
       {{15, 1000}, {20 + fade, 1000}, {2009, 1000}, {2019, 500}}},
      {"a fading voice does not count",
       {1.0, 1},
       {0, 10, 20},
       {{20 + fade, 1000}, {25, level(1 + fading(15) + fading(5))}}},
  };
  const auto sound = samples(std::vector<int16_t>(2000, 1000));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Mixer mixer;
    mixer.setPolicy("s", c.policy);
    EXPECT_EQ(mixer.policy("s"), c.policy);
    // A voice added after n samples were mixed starts at sum sample n, heard LATE samples later.
    std::vector<int16_t> all;
    auto mixOn = [&](size_t n) {
      std::vector<int16_t> out(n);
      mixer.mix(out);
      all.insert(all.end(), out.begin(), out.end());
    };
    for (size_t start : c.starts) {
      mixOn(start - all.size());
      mixer.add(sound, "s");
    }
    mixOn(3000 + LATE);
    const std::vector<int16_t> heard(all.begin() + long(LATE), all.end());
    for (auto [at, value] : c.heard) EXPECT_EQ(heard.at(at), value) << "at " << at;
  }
  Mixer mixer;
  EXPECT_EQ(mixer.policy("other"), VoicePolicy{});
}

// Forty full-scale coins (a two-note square) at once and then one every 15 ms: the sum would be
// forty times full scale, and yet no sample reaches full scale or passes the ceiling.
TEST(Mixer, ManyCoinVoicesStayWithin16BitsWithoutAClippedSample) {
  std::vector<int16_t> coin(3155);
  for (size_t i = 0; i < coin.size(); ++i) coin[i] = ((i / (i < 1000 ? 22 : 17)) % 2) ? 32767 : -32768;
  const auto voice = samples(coin);
  Mixer mixer;
  std::vector<int16_t> heard;
  std::vector<int16_t> buffer(661);  // 15 ms
  for (int i = 0; i < 40; ++i) mixer.add(voice, "coin");
  for (int i = 0; i < 60; ++i) {
    mixer.add(voice, "coin");
    mixer.mix(buffer);
    heard.insert(heard.end(), buffer.begin(), buffer.end());
  }
  int32_t peak = 0;
  for (int16_t s : heard) peak = std::max(peak, std::abs(int32_t(s)));
  EXPECT_LE(peak, int32_t(std::lround(Limiter::CEILING)));
  EXPECT_GT(peak, int32_t(Limiter::CEILING * 0.9)) << "loud, but limited";
  EXPECT_EQ(std::count_if(heard.begin(), heard.end(), [](int16_t s) { return s >= 32767 || s <= -32767; }), 0);
}

// A quiet level with one loud spike: the gain ramps down in a straight line ahead of the spike,
// meets it at the ceiling, and then recovers; nothing is ever above the ceiling.
TEST(Mixer, TheLimiterMeetsAPeakAtTheCeilingAndRecovers) {
  Limiter limiter;
  std::vector<double> in(20000, 10000.0);
  in[1000] = 58408.0;  // twice the ceiling: it needs gain 0.5
  std::vector<int16_t> out(in.size());
  limiter.process(in, out);
  auto at = [&](size_t i) { return out[i + Limiter::LOOKAHEAD]; };
  EXPECT_EQ(at(1000 - Limiter::LOOKAHEAD - 1), 10000);
  EXPECT_EQ(at(1000), int16_t(std::lround(Limiter::CEILING)));
  for (size_t i = 1000 - Limiter::LOOKAHEAD; i < 1000; ++i) EXPECT_LT(at(i), at(i - 1)) << "ramps down at " << i;
  EXPECT_NEAR(at(1000 - Limiter::LOOKAHEAD / 2), 7500, 100);
  for (size_t i = 1002; i + Limiter::LOOKAHEAD < out.size() && i < 10000; ++i)
    EXPECT_GE(at(i), at(i - 1)) << "recovers at " << i;
  EXPECT_NEAR(at(1000 + 4410), 10000 - 5000 * std::exp(-0.1 / Limiter::RELEASE_SECONDS), 20) << "release, 100 ms on";
  EXPECT_NEAR(at(18000), 10000, 50);
  for (int16_t s : out) EXPECT_LE(s, std::lround(Limiter::CEILING));
  limiter.reset();
  EXPECT_EQ(limiter.gain(), 1.0);
}

// Plays from one thread while another mixes: every play is heard exactly once in full. Run under
// ThreadSanitizer, this also shows the two threads share no unguarded state.
TEST(Mixer, PlaysWhileMixingAreRaceFree) {
  Mixer mixer;
  mixer.setPolicy("one", VoicePolicy{1.0, 0});
  constexpr int PLAYS = 2000;
  auto one = samples({1, 1, 1});
  std::atomic<bool> done{false};
  int64_t heard = 0;
  std::thread audio([&] {
    std::vector<int16_t> out(64);
    for (;;) {
      bool last = done.load();
      size_t sounding = mixer.mix(out);
      for (int16_t s : out) heard += s;
      if (last && sounding == 0) break;
    }
    std::vector<int16_t> tail(LATE);
    mixer.mix(tail);
    for (int16_t s : tail) heard += s;
  });
  for (int i = 0; i < PLAYS; ++i) mixer.add(one, "one");
  done.store(true);
  audio.join();
  EXPECT_EQ(heard, 3 * PLAYS);
}

}  // namespace
